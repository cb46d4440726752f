// kemsys-cli car export / car import: a car file written from one database and read into another,
// with the import's questions answered by --yes, --no or neither, and the wrong calls refused.
#include "cli_run.h"
#include "core/calibration/grad_blob.h"
#include "current_db.h"

#include <QFileInfo>

namespace {

const QString kRecorder = "1.01.0001.9-0000001.2";

class CliCarTest : public CurrentDbTest {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(CliPath()))
            GTEST_SKIP() << "kemsys-cli is not built";
        CurrentDbTest::SetUp();
        sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarUPower) VALUES ('А123ВС', 200, 2400)");
        sql("INSERT INTO T_Cars (CarNumber) VALUES ('Б2')");
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Tank1K) VALUES (?, 'А123ВС', ?)",
            {kRecorder, GradToBlob({{1000, 10, 24, 0, 0, 3000}, {2000, 20, 24, 0, 0, 3000}})});
        sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL, U_POWER) VALUES (?, 1, 2.5, 90, 24)", {kRecorder});
        data_->Close();
        source = dir_.file("Kem_M.fdb");
        file = dir_.file("car.kcr");
    }

    // A new empty database for each import.
    QString emptyDatabase()
    {
        const QString location = dir_.file(QString("Empty%1.fdb").arg(++databases));
        QString error;
        EXPECT_TRUE(CreateDatabase(location, "SYSDBA", "plumbline", error)) << error.toStdString();
        return location;
    }
    int count(const QString& location, const QString& table)
    {
        TData target(ui_);
        EXPECT_TRUE(target.Open(location));
        std::optional<TDbRow> r;
        EXPECT_TRUE(target.SelectOne("SELECT COUNT(*) AS N FROM " + table, {}, r));
        return r ? r->integer("N") : -1;
    }

    QString source, file;
    int databases = 0;
};

TEST_F(CliCarTest, ExportedCarIsImportedIntoAnotherDatabase)
{
    const CliRun exported = RunCli({"car", "export", "а123вс", "--db", source, "--out", file});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.json()["car"].toString(), "А123ВС");
    EXPECT_EQ(exported.json()["recorder"].toString(), kRecorder);
    EXPECT_EQ(exported.json()["tank1Points"].toInt(), 2);
    EXPECT_EQ(exported.json()["temperaturePoints"].toInt(), 1);
    EXPECT_EQ(exported.json()["file"].toString(), file);

    const QString target = emptyDatabase();
    const CliRun imported = RunCli({"car", "import", file, "--db", target, "--yes"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.json()["carStored"].toBool());
    EXPECT_TRUE(imported.json()["recorderBound"].toBool());
    EXPECT_TRUE(imported.err.contains("question: Данный автомобиль \"А123ВС\" не найден в базе данных! Добавить в "
                                      "базу данных? -> yes"))
        << imported.err.toStdString();
    EXPECT_EQ(count(target, "T_Cars"), 1);
    EXPECT_EQ(count(target, "T_GRAD"), 1);
}

TEST_F(CliCarTest, ImportAnswersItsQuestionsByTheFlags)
{
    ASSERT_EQ(RunCli({"car", "export", "А123ВС", "--db", source, "--out", file}).exitCode, 0);
    struct Case {
        const char* name;
        QStringList flags;
        int exitCode;
        bool carStored;
        QByteArray said;
    };
    const Case cases[] = {
        {"--no leaves both out", {"--no"}, 0, false, "не найден в базе данных! Добавить в базу данных? -> no"},
        {"without an answer the first question cancels",
         {},
         1,
         false,
         "error: E1135: Ошибка добавления автомобиля в базу данных!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = emptyDatabase();
        const CliRun run = RunCli(QStringList{"car", "import", file, "--db", target} + c.flags);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.json()["carStored"].toBool(), c.carStored);
        EXPECT_FALSE(run.json()["recorderBound"].toBool());
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_EQ(count(target, "T_Cars"), 0);
        EXPECT_EQ(count(target, "T_Registrators"), 0);
    }
}

TEST_F(CliCarTest, WrongCallsAndRefusals)
{
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        QByteArray said;
    };
    const Case cases[] = {
        {"export without --out", {"car", "export", "А123ВС", "--db", source}, 2, "usage: kemsys-cli car export"},
        {"import with both answers",
         {"car", "import", file, "--db", source, "--yes", "--no"},
         2,
         "usage: kemsys-cli car import"},
        {"a car without a recorder",
         {"car", "export", "Б2", "--db", source, "--out", file},
         1,
         "error: E1132: Не найдена информация об автомобиле или регистраторе!"},
        {"no such file", {"car", "import", dir_.file("none.kcr"), "--db", source}, 1, "error: no such file"},
        {"not a car file", {"car", "import", source, "--db", source}, 1, "error: E: Ошибка при чтении данных!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
