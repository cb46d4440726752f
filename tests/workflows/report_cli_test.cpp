// kemsys-cli report: every report as a PDF from a stored order (or a car), whose text holds the
// figures as they are stored.
#include "cli_run.h"
#include "core/fuel/fuel_actions_blob.h"
#include "db_fixture.h"
#include "trip_file.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kTrip = "start 2024-03-01 20:00\ntank1 150\ndrive 120 60 12\nidle 10 2\npark 30\n"
                      "refuel 40 3\ndrive 180 50 10\ndrain 15 2\npark 60\n";

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportCliTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        TOrderHeader header;
        header.SetCarNumber("А123ВС");
        header.SetCarTank1Vol(250);
        const QString file = tripfile::WriteDataFile(dir.path(), tripfile::Decode(kTrip), header);
        ASSERT_FALSE(file.isEmpty());
        TData& db = open(path);
        const double day = 45352;
        const TFuelActions actions = {{day + 0.9, day + 0.91, 4000}, {day + 1.2, day + 1.21, -1250}};
        std::optional<TDbRow> r;
        ASSERT_TRUE(
            db.SelectOne("INSERT INTO T_Orders (CarNumber, CarTypeName, OrderFileName, FuelActions, AverGSM, PathReal, "
                         "FuelExpTotal, EngineActiveTime, DocNum, PathName, OrderStartDate, OrderEndDate) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING OrderUID",
                         {"А123ВС", "ГАЗель", file, FuelActionsToBlob(actions), 7.25, 321.0, 42.13, 5400.0, "П-17",
                          "Склад — \"Магазин\"", QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                          QDateTime(QDate(2024, 3, 2), QTime(0, 0))},
                         r));
        order_ = QString::number(r->integer("OrderUID"));
        ASSERT_TRUE(db.Exec("INSERT INTO T_CarTypes (UID, TypeName) VALUES (3, 'ГАЗель')"));
        ASSERT_TRUE(db.Exec("INSERT INTO T_Cars (CarNumber, CarTypeRef, CarTank1Vol, CarTank2Vol) "
                            "VALUES ('А123ВС', 3, 250, 90)"));
        ASSERT_TRUE(
            db.Exec("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES ('1.11.1111.1-1111111.1', 'А123ВС')"));
        ASSERT_TRUE(db.Commit());
        db.Close();
    }
    CliRun report(const QString& kind, const QString& what, const QString& pdf)
    {
        return RunCli({"report", kind, what, "--db", path, "--pdf", pdf});
    }
    QString order_;
};

TEST_F(ReportCliTest, EveryReportIsAPdfWithTheStoredFigures)
{
    struct Case {
        QString kind;
        QStringList texts;
    };
    const Case cases[] = {
        {"fiscal",
         {"Отчет по заданию", "А123ВС", "ГАЗель", "П-17", "Склад — \"Магазин\"", "7,25", "321", "42,13", "1,5",
          "заправка", "40,0", "слив", "12,5"}},
        {"movement", {"Отчет о движении автомобиля", "А123ВС", "Пройдено за отрезок"}},
        {"protocol", {"Протокол движения", "А123ВС", "СОБЫТИЕ: включение зажигания"}},
        {"blank", {"Бланк градуировки", "А123ВС", "ГАЗель", "1.11.1111.1-1111111.1", "250", "90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // KEM_REPORT_DIR keeps the PDFs for a look (pdftoppm -png -r 60).
        const QString pdf = qEnvironmentVariableIsSet("KEM_REPORT_DIR")
                                ? qEnvironmentVariable("KEM_REPORT_DIR") + '/' + c.kind + ".pdf"
                                : dir.file(c.kind + ".pdf");
        const CliRun r = report(c.kind, c.kind == "blank" ? "а123вс" : order_, pdf);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.json().value("pdf").toString(), pdf);
        EXPECT_GE(r.json().value("pages").toInt(), 1);
        const QString text = pdfText(pdf);
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.left(3000).toStdString();
    }
}

TEST_F(ReportCliTest, FailuresAreSaidAndExitOne)
{
    struct Case {
        QStringList args;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {{"report", "fiscal", "999"}, 1, "error: E1901: Задание не найдено в базе данных!"},
        {{"report", "movement", "999"}, 1, "error: E1901: Задание не найдено в базе данных!"},
        {{"report", "blank", "Н000НН"}, 1, "error: no blank"},
        {{"report", "fiscal", "x"}, 2, "usage:"},
        {{"report", "protocol", "1"}, 2, "usage:"}, // no --pdf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args = c.args;
        args << "--db" << path;
        if (c.exitCode == 1)
            args << "--pdf" << dir.file("x.pdf");
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.said))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file("x.pdf")));
}

} // namespace
