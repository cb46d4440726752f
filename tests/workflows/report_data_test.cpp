// The data the reports read: the order and its data file, the fuel actions, the movement summary,
// the protocol rows, the period row and the calibration blank's car, on real embedded databases and
// data files of generated trips.
#include "core/fuel/fuel_actions_blob.h"
#include "current_db.h"
#include "reports/fuel_action_rows.h"
#include "reports/movement_summary.h"
#include "reports/protocol_rows.h"
#include "reports/report_sets.h"
#include "reports/report_text.h"
#include "trip_file.h"

#include <QDir>
#include <QFile>
#include <cstring>

namespace {

const QString kTwoDays = "start 2024-03-01 20:00\ntank1 150\ndrive 120 60 12\nidle 10 2\npark 30\n"
                         "refuel 40 3\ndrive 180 50 10\ndrain 15 2\npark 60\n";

class ReportDataTest : public CurrentDbTest {
protected:
    void SetUp() override
    {
        CurrentDbTest::SetUp();
        QDir().mkpath(dataDir());
        header_.SetCarNumber("А123ВС");
        header_.SetCarTank1Vol(250);
        trip_ = tripfile::Decode(kTwoDays);
        file_ = tripfile::WriteDataFile(dataDir(), trip_, header_);
        ASSERT_FALSE(trip_.samples.empty());
        ASSERT_FALSE(file_.isEmpty());
    }
    QString dataDir() const { return dir_.file("Data"); }
    QString fileName() const { return QFileInfo(file_).fileName(); }

    // An order row with the stored file name and fuel-action blob; its number.
    int addOrder(const QString& storedFile, const QByteArray& fuelActions = FuelActionsToBlob({}))
    {
        std::optional<TDbRow> r;
        EXPECT_TRUE(data_->SelectOne(
            "INSERT INTO T_Orders (CarNumber, OrderFileName, FuelActions, AverGSM, EngineActiveTime, "
            "OrderStartDate, PathReal, CarTypeName) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING OrderUID",
            {"А123ВС", storedFile, fuelActions, 7.25, 5400.0, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 123.0,
             "ГАЗ \"Соболь\""},
            r));
        EXPECT_TRUE(data_->Commit());
        return r ? r->integer("OrderUID") : 0;
    }

    std::optional<TReportOrder> load(int number, bool fiscal = false)
    {
        return LoadReportOrder(*data_, number, dataDir(), ui_, fiscal);
    }

    TOrderHeader header_;
    tripfile::Trip trip_;
    QString file_;
};

TEST_F(ReportDataTest, TheOrderAndItsDataFileAreFoundOrTheFailureIsSaid)
{
    struct Case {
        QString stored;
        bool found;
    };
    const Case cases[] = {
        {fileName(), true},                     // a bare name lies in the data directory
        {"D:\\KEM\\Data\\" + fileName(), true}, // a Windows path: its last component
        {file_, true},                          // a full path that exists
        {"missing.kdd", false},
        {"", false},
        {"C:\\KEM\\Data\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ui_.clear();
        const auto order = load(addOrder(c.stored), true);
        ASSERT_EQ(order.has_value(), c.found);
        if (c.found) {
            EXPECT_TRUE(ui_.messages().empty());
            EXPECT_EQ(order->file.Count(), int(trip_.samples.size()));
            EXPECT_EQ(QFileInfo(order->dataFile).canonicalFilePath(), QFileInfo(file_).canonicalFilePath());
        } else {
            ASSERT_EQ(ui_.messages().size(), 1u);
            EXPECT_EQ(ui_.messages()[0].kind, "error");
            EXPECT_EQ(ui_.messages()[0].text, "E1902: Не найден файл протокола!");
        }
    }
    ui_.clear();
    EXPECT_FALSE(load(9999));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].kind, "error");
    EXPECT_EQ(ui_.messages()[0].text, "E1901: Задание не найдено в базе данных!");
}

TEST_F(ReportDataTest, DamagedDataFileIsNotFound)
{
    ASSERT_TRUE(WriteFile(file_, "not a data file"));
    EXPECT_FALSE(load(addOrder(fileName())));
    EXPECT_TRUE(ui_.saw("E1902: Не найден файл протокола!"));
}

TEST_F(ReportDataTest, OrderRowGivesEveryColumnByNameRawAndFormatted)
{
    const auto order = load(addOrder(fileName()));
    ASSERT_TRUE(order);
    const TReportRow f = OrderReportData(*order).fields;
    EXPECT_EQ(f.value("CarNumber"), "А123ВС");
    EXPECT_EQ(f.value("CarTypeName"), "ГАЗ \"Соболь\"");
    EXPECT_EQ(f.value("AverGSM"), "7.25");
    EXPECT_EQ(f.value("PathReal"), "123");
    EXPECT_EQ(f.value("EngineActiveTime"), "5400");
    EXPECT_EQ(f.value("EngineActiveTime_hours"), "1,5");
    EXPECT_EQ(f.value("OrderStartDate"), "2024-03-01 00:00:00");
    EXPECT_TRUE(f.contains("Driver4Name") && f.contains("RegOffCount") && f.contains("OrderDescLong"));
    EXPECT_FALSE(f.contains("FuelGraph")); // pictures are drawn, not printed as bytes
}

TEST_F(ReportDataTest, FuelActionRowsFromTheStoredEvents)
{
    const double day = 45352; // 01.03.2024
    const TFuelActions actions = {
        {day + 0.5, day + 0.51, -1250}, {day + 0.25, day + 0.26, 3000}, {day + 0.3, day + 0.31, 0}};
    QByteArray overclaimed = FuelActionsToBlob(actions);
    const int32_t five = 5;
    std::memcpy(overclaimed.data(), &five, 4);

    const auto rows = FiscalReportData(*load(addOrder(fileName(), FuelActionsToBlob(actions)))).lists.at("FuelActions");
    ASSERT_EQ(rows.size(), 2u); // the event of amount 0 gives no row; earliest first
    EXPECT_EQ(rows[0].value("TypeAction"), "заправка");
    EXPECT_EQ(rows[0].value("VolumeAction"), "30");
    EXPECT_EQ(rows[0].value("StartDateTime"), "2024-03-01 06:00:00");
    EXPECT_EQ(rows[1].value("TypeAction"), "слив");
    EXPECT_EQ(rows[1].value("VolumeAction"), "12.5");
    EXPECT_EQ(rows[1].value("StopDateTime"), "2024-03-01 12:14:24");

    const TReportData none = FiscalReportData(*load(addOrder(fileName(), overclaimed)));
    EXPECT_TRUE(none.lists.at("FuelActions").empty());
    EXPECT_FALSE(none.switches.value("HasFuelActions"));
}

TEST_F(ReportDataTest, MovementSummarySpansWholeDays)
{
    const auto order = load(addOrder(fileName()));
    ASSERT_TRUE(order);
    const TKDDFile& f = order->file;
    ASSERT_NE(f.StartTime().date(), f.EndTime().date()); // the trip runs past midnight
    const TReportSpan span = MovementSpan(f);
    EXPECT_EQ(DateTimeFromDays(span.d0), QDateTime(f.StartTime().date(), QTime(0, 0)));
    EXPECT_EQ(DateTimeFromDays(span.d1), QDateTime(f.EndTime().date(), QTime(23, 59)));

    int64_t metres = 0;
    for (const TKDDSample& s : trip_.samples)
        metres += s.PathStep;
    const TReportRow row = MovementReportData(*order).fields;
    EXPECT_EQ(row.value("SegmentPath"), QString::number(qRound64(metres / 1000.0)));
    EXPECT_GT(metres, 100000);
    EXPECT_EQ(row.value("SegmentBegin"), f.StartTime().date().toString("dd.MM.yyyy") + " 00:00:00");
    EXPECT_EQ(row.value("SegmentEnd"), f.EndTime().date().toString("dd.MM.yyyy") + " 23:59:00");
    EXPECT_EQ(row.value("BeginDate"), ReportDateTimeText(f.StartTime()));
    EXPECT_EQ(row.value("CarNumber"), "А123ВС"); // the order row is there too

    const TReportData protocol = ProtocolReportData(*order);
    EXPECT_EQ(protocol.fields.value("SegmentPath"), "0");
    EXPECT_EQ(protocol.fields.value("SegmentBegin"), "0");
    EXPECT_EQ(protocol.fields.value("EndDate"), ReportDateTimeText(f.EndTime()));
}

// A data file of hand-made samples.
TKDDFile samplesFile(const TKDDData& samples)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
    TKDDFile f;
    EXPECT_TRUE(
        f.LoadImage(BuildDataFileImage(TOrderHeader(), samples, start, start.addSecs(60ll * (samples.size() - 1)))));
    return f;
}

TKDDSample sample(uint32_t flags, uint16_t speed, uint16_t step, int8_t temp, uint16_t rpm = 1500)
{
    TKDDSample s;
    s.Flags = flags;
    s.Speed = speed;
    s.PathStep = step;
    s.Temp = temp;
    s.RPM = rpm;
    return s;
}

TEST(ProtocolRows, FirstSampleAlwaysThenOnlyMovingChangedSamples)
{
    const uint32_t on = sfData | sfNew | sfEngine;
    const TKDDData samples = {
        sample(on | sfSegStart, 0, 0, 40),    // listed: the first, with its ignition event
        sample(on, 0, 0, 41),                 // standing: not listed
        sample(on | sfMoving, 60, 1000, 40),  // same temperature as the last listed: not listed
        sample(on | sfMoving, 60, 1000, -60), // listed: -10 °C
        sample(on | sfMoving, 70, 1100, 41),  // same flags as the last listed: not listed
        sample(on | sfSegEnd, 50, 800, 42),   // listed, with the ignition-off event after it
    };
    const auto rows = ProtocolRows(samplesFile(samples));
    struct Expected {
        QString time, event, speed, temp, probeg;
    };
    const Expected expected[] = {
        {"2024-03-01 08:00:00", kIgnitionOnEvent, "", "", ""},  {"2024-03-01 08:00:00", "", "0", "90", "0"},
        {"2024-03-01 08:03:00", "", "60", "-10", "1000"},       {"2024-03-01 08:05:00", "", "50", "92", "800"},
        {"2024-03-01 08:05:00", kIgnitionOffEvent, "", "", ""},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value("pdDataTime"), expected[i].time);
        EXPECT_EQ(rows[i].value("pdEvent"), expected[i].event);
        EXPECT_EQ(rows[i].value("pdSpeed"), expected[i].speed);
        EXPECT_EQ(rows[i].value("pdTemp"), expected[i].temp);
        EXPECT_EQ(rows[i].value("pdProbeg"), expected[i].probeg);
    }
    EXPECT_EQ(rows[1].value("pdObor"), "1500");
}

TEST(ProtocolRows, StandingCarListsOnlyTheFirstSample)
{
    TKDDData samples(50, sample(sfData | sfNew, 0, 0, 20));
    EXPECT_EQ(ProtocolRows(samplesFile(samples)).size(), 1u);
}

TEST(PeriodReport, RowFromTheStatisticsAndPicturesFromTheSlots)
{
    TPeriodReportInput in;
    in.car.CarNumber = "А123ВС";
    in.car.AInput6Descr = "Температура двигателя";
    in.header.SetDocNum("17");
    in.header.SetPathName("Склад — Магазин");
    in.periodStart = 45352.25;
    in.periodEnd = 45352.75;
    in.calc.EngineActiveTime = 5400;
    in.calc.StartFuelVol1 = 12345;
    in.calc.FuelExpIdle = 250;
    in.calc.FuelExpTotal = 4210;
    in.calc.AverGSM = 12.5;
    in.calc.PathReal = 321;
    in.calc.FuelActions = {{45352.3, 45352.31, -1501}};

    struct Case {
        int upper, lower;
        bool hasData;
        bool shown1, shown2;
        QString title1, title2;
    };
    const Case cases[] = {
        {2, -1, true, true, false, "Объем бака 1 (л) / Время", ""},
        {1, 7, true, true, true, "Скорость (км/час) / Время", "Общий объем топлива (л) / Пройденное расстояние (км)"},
        {-1, 10, true, false, true, "", "Температура двигателя"},
        {2, 1, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upper * 100 + c.lower);
        in.upperKind = c.upper;
        in.lowerKind = c.lower;
        const TReportData d = PeriodReportData(in, c.hasData);
        EXPECT_EQ(d.switches.value(kPeriodPicture1), c.shown1);
        EXPECT_EQ(d.switches.value(kPeriodPicture2), c.shown2);
        EXPECT_EQ(d.fields.value("Chart1Title"), c.title1);
        EXPECT_EQ(d.fields.value("Chart2Title"), c.title2);
    }
    const TReportData d = PeriodReportData(in, true);
    EXPECT_EQ(d.fields.value("CarNumber"), "А123ВС");
    EXPECT_EQ(d.fields.value("DocNum"), "17");
    EXPECT_EQ(d.fields.value("PathName"), "Склад — Магазин");
    EXPECT_EQ(d.fields.value("BeginDateTime"), "2024-03-01 06:00:00");
    EXPECT_EQ(d.fields.value("EngineActiveTime"), "1.5");
    EXPECT_EQ(d.fields.value("StartFuelVol1"), "123.45");
    EXPECT_EQ(d.fields.value("FuelExpIdle"), "250"); // hundredths, as the statistics hold it
    EXPECT_EQ(d.fields.value("FuelExpTotal"), "42.1");
    EXPECT_EQ(d.fields.value("AverGSM"), "12.5");
    EXPECT_EQ(d.fields.value("PathReal"), "321");
    ASSERT_EQ(d.lists.at("FuelActions").size(), 1u);
    EXPECT_EQ(d.lists.at("FuelActions")[0].value("VolumeAction"), "15.01");
}

TEST_F(ReportDataTest, BlankReadsTheCarWithItsRecorder)
{
    sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarGSM) VALUES (?, ?, ?)", {"В777ОР", 80, 12.5});
    sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol) VALUES (?, ?)", {"Е001КХ", 60});
    sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Calibrated) VALUES (?, ?, ?)",
        {"1.11.1111.1-1111111.1", "В777ОР", 1});
    const auto blank = GradBlankData(*data_, "В777ОР", "ГАЗель");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->fields.value("CarTypeName"), "ГАЗель");
    EXPECT_EQ(blank->fields.value("CarNumber"), "В777ОР");
    EXPECT_EQ(blank->fields.value("CarTank1Vol"), "80");
    EXPECT_EQ(blank->fields.value("CarGSM"), "12.5");
    EXPECT_EQ(blank->fields.value("RegSerNum"), "1.11.1111.1-1111111.1");

    EXPECT_FALSE(GradBlankData(*data_, "Е001КХ", "ГАЗель")); // no recorder on the car
    EXPECT_FALSE(GradBlankData(*data_, "Н000НН", "ГАЗель"));
    EXPECT_TRUE(ui_.messages().empty());
}

} // namespace
