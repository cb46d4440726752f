// kemsys-cli calibration show / import on a database: the stored tables and temperature points as
// JSON, a sheet imported into the recorder's row, a malformed sheet refused with its line.
#include "cli_run.h"
#include "core/calibration/grad_blob.h"
#include "current_db.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace {

class CliCalibrationTest : public CurrentDbTest {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(CliPath()))
            GTEST_SKIP() << "kemsys-cli is not built";
        CurrentDbTest::SetUp();
        const QByteArray table = GradToBlob({{1000, 10, 27.5, 0, 0, 3000}, {2000, 20, 27.5, 0, 0, 3000}});
        sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarTank2Vol, CarUPower) VALUES ('А123ВС', 200, 100, 2400)");
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Tank1K, Tank2K) VALUES ('R1', 'А123ВС', ?, ?)",
            {table, table});
        sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL) VALUES ('R1', 1, 2.5, 90)");
        data_->Close();
        location = dir_.file("Kem_M.fdb");
    }
    QString sheet(const QByteArray& text)
    {
        const QString path = dir_.file("tank.csv");
        EXPECT_TRUE(WriteFile(path, text));
        return path;
    }
    QString location;
};

TEST_F(CliCalibrationTest, ShowPrintsBothTablesAndTheTemperaturePoints)
{
    const CliRun run = RunCli({"calibration", "show", "а123вс", "--db", location});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    EXPECT_EQ(o["car"].toString(), "А123ВС");
    EXPECT_EQ(o["recorder"].toString(), "R1");
    ASSERT_EQ(o["tank2"].toArray().size(), 2);
    EXPECT_EQ(o["tank1"].toArray()[1].toObject()["VAL"].toDouble(), 20);
    const QJsonObject t = o["temperature"].toArray()[0].toObject();
    EXPECT_EQ(t["U"].toDouble(), 2.5);
    EXPECT_TRUE(t["U_POWER"].isNull());
}

TEST_F(CliCalibrationTest, ImportStoresTheSheetOrRefusesItWhole)
{
    CliRun bad = RunCli(
        {"calibration", "import", "А123ВС", "--tank", "2", sheet("VAL,U,U_POWER,U_REF\n1,2,3\n"), "--db", location});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("строка 2")) << bad.err.toStdString();

    const CliRun run = RunCli({"calibration", "import", "А123ВС", "--tank", "2",
                               sheet("VAL,U,U_POWER,U_REF\n5.5,1100,24,3000\n15.25,2100,24,3000\n"), "--db", location});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(data_->Open(location));
    const TDbRow r = row("SELECT Tank1K, Tank2K, Calibrated FROM T_Registrators");
    EXPECT_EQ(r.integer("Calibrated"), 1);
    const TGrad t2 = GradFromBlob(r.bytes("Tank2K"));
    ASSERT_EQ(t2.size(), 2u);
    EXPECT_EQ(double(t2[1].VAL), 15.25);
    EXPECT_EQ(double(t2[1].U_REDUCED), 2100.0); // reduced from 24 V to the car's 24.00 V
    EXPECT_EQ(double(GradFromBlob(r.bytes("Tank1K"))[1].VAL), 20);
}

} // namespace
