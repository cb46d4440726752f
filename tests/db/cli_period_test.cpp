// kemsys-cli period and export fuel on a fixture database: the same rows, footer and file as the
// windows give.
#include "cli_run.h"
#include "core/recorder/cp1251.h"
#include "db_fixture.h"
#include "order_rows_fixture.h"
#include "small_fs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace {

class CliPeriodTest : public DbTest {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(CliPath()))
            GTEST_SKIP() << "kemsys-cli is not built";
        DbTest::SetUp();
        open(path);
        OrderRow a;
        a.orderStart = At("05.03.2024");
        a.orderEnd = At("10.03.2024");
        a.recordStart = At("05.03.2024 08:00");
        a.recordEnd = At("09.03.2024 18:00");
        a.car = "А123ВС";
        a.pathReal = 123.6;
        a.fuel = 12.5;
        a.gsm = 10.125;
        a.pathName = "Маршрут; 1";
        OrderRow b = a;
        b.car = "В777ОР";
        b.orderStart = At("06.03.2024");
        b.recordStart = At("06.03.2024 08:00");
        b.pathReal = 50;
        b.fuel = 7;
        b.gsm = 5;
        b.pathName = "";
        InsertOrders(*data, {a, b});
        data->Close();
    }
};

TEST_F(CliPeriodTest, PeriodPrintsRowsAndFooterAndWritesTheCsv)
{
    const QString csv = dir.file("period.csv");
    const CliRun run = RunCli({"period", "--db", path, "--from", "01.03.2024", "--to", "31.03.2024", "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    const QJsonArray rows = o.value("rows").toArray();
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject first = rows[0].toObject();
    EXPECT_EQ(first.value("period").toString(), "05.03.2024-09.03.2024");
    EXPECT_EQ(first.value("carNumber").toString(), "А123ВС");
    EXPECT_EQ(first.value("pathReal").toInt(), 124);
    EXPECT_EQ(first.value("fuelExpTotal").toInt(), 13);
    EXPECT_DOUBLE_EQ(first.value("averGSM").toDouble(), 10.125);
    EXPECT_EQ(first.value("pathName").toString(), "Маршрут; 1");
    const QJsonObject footer = o.value("footer").toObject();
    EXPECT_EQ(footer.value("caption").toString(), "ИТОГО:");
    EXPECT_EQ(footer.value("pathReal").toInt(), 174);
    EXPECT_EQ(footer.value("fuelExpTotal").toInt(), 20);

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(f.readAll());
    EXPECT_EQ(written, "Период;Гос.номер;Пробег, км;Расход, л;Ср.расход, л/км;Маршрут\r\n"
                       "05.03.2024-09.03.2024;А123ВС;124;13;10.12;\"Маршрут; 1\"\r\n"
                       "06.03.2024-09.03.2024;В777ОР;50;7;5;\r\n"
                       "ИТОГО:;;174;20;7.56;\r\n")
        << qPrintable(written);

    const CliRun oneCar =
        RunCli({"period", "--db", path, "--from", "01.03.2024", "--to", "31.03.2024", "--car", "777"});
    ASSERT_EQ(oneCar.exitCode, 0) << oneCar.err.toStdString();
    EXPECT_EQ(oneCar.json().value("rows").toArray().size(), 1);
}

TEST_F(CliPeriodTest, ExportFuelWritesExactlyTheFile)
{
    const QString out = dir.file("Fuel.txt");
    const CliRun run =
        RunCli({"export", "fuel", "--db", path, "--from", "10.03.2024", "--to", "10.03.2024", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ToCp1251("@@@\r\nНАЧ05032024;\r\nКОН10032024;\r\n12.5;\r\nА123ВС;\r\n@@@\r\n"
                                    "НАЧ06032024;\r\nКОН10032024;\r\n7;\r\nВ777ОР;\r\n@@@\r\n"));
}

// A full disk: both commands fail, and a file written before stays as it was.
TEST_F(CliPeriodTest, FullDiskFailsAndKeepsThePreviousFile)
{
    SmallFs fs;
    SKIP_WITHOUT_SMALL_FS(fs);
    const QString out = fs.file("out.txt");
    ASSERT_TRUE(WriteFile(out, "previous\r\n"));
    ASSERT_TRUE(fs.fill());
    const QStringList commands[] = {
        {"period", "--db", path, "--from", "01.03.2024", "--to", "31.03.2024", "--csv", out},
        {"export", "fuel", "--db", path, "--from", "10.03.2024", "--to", "10.03.2024", "--out", out},
    };
    for (const QStringList& args : commands) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(out.toUtf8())) << run.err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("previous\r\n"));
    }
    EXPECT_EQ(QDir(fs.path()).entryList(QDir::Files), QStringList{"out.txt"});
}

TEST_F(CliPeriodTest, BadArgumentsFail)
{
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"period", "--db", "", "--from", "01.03.2024", "--to", "31.03.2024"}, "--db"},
        {{"period", "--db", "x", "--from", "2024-03-01", "--to", "31.03.2024"}, "dd.mm.yyyy"},
        {{"period", "--db", "x", "--from", "02.03.2024", "--to", "01.03.2024"}, "Задан некорректный диапазон времени!"},
        {{"export", "fuel", "--db", "x", "--from", "01.03.2024", "--to", "31.03.2024"}, "--out"},
        {{"export", "fuel", "--db", "/no/such.fdb", "--from", "01.03.2024", "--to", "31.03.2024", "--out", "x"},
         "cannot open"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
}

} // namespace
