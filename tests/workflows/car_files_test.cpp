// Car files on real embedded databases: a car with its recorder saved to a .kcr file and added to
// an empty database comes back with the values a car file carries; the save and add refuse what
// they cannot do with their codes, and the window's dialogs offer the right names and filters.
#include "cars/car_files.h"

#include "car_store.h"
#include "current_db.h"
#include "grad_store.h"
#include "recorder_store.h"

#include "core/calibration/grad_blob.h"
#include "core/files/car_file.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

using Answer = Interaction::Answer;
const QString kExportedCar = "А123ВС";
const QString kExportedRecorder = "1.01.0001.9-0000001.2";

const TGrad kTank1{{1000, 10, 24, 1000, 0, 3000}, {2000, 55.5, 24, 2000, 0, 3000}, {3000, 120.25, 24, 3000, 0, 3000}};
const TGrad kTank2{{1500, 5, 24.5, 1500, 0, 2900}, {2500, 40, 24.5, 2500, 0, 2900}};

// Every column a car file carries, as the source database holds it.
QVariantMap CarColumns()
{
    return {{"CarNumber", kExportedCar},
            {"CarGSM", 31.7},
            {"CarTank1Vol", 250},
            {"CarTank2Vol", 0},
            {"CarMinRPM", 600},
            {"CarMaxRPM", 2600},
            {"CarMaxIdleRPM", 900},
            {"CarBestRPM", 1400},
            {"CarDescLong", "Самосвал\r\nс прицепом"},
            {"CarUsePowerForVolume", 1},
            {"CarUPower", 2410},
            {"CarIncCriterion", 15},
            {"CarDecCriterion", 12},
            {"CarSpeedType", 2},
            {"CarSpeedK", 1234.5},
            {"CarTachType", 1},
            {"CarTachK", 0.385},
            {"CarFuelMeasureType", 129},
            {"CarFuelMeasureRObr", 47.5},
            {"CarUsePowerForTemp", 1},
            {"AInputBak2Type", 1},
            {"AInputBak2Descr", "Датчик \"ДУТ-2\""},
            {"AInputBak2R0", 1.25},
            {"AInputBak2T0", 20.5},
            {"AInputBak2RObr", 47},
            {"AInputBak2Param", 0.75},
            {"AInput6Type", 1},
            {"AInput6Descr", "Температура двигателя"},
            {"AInput6Param", 2.5},
            {"DInput3Type", 2},
            {"DInput3Descr", "Насос"},
            {"DInput3Level", 1},
            {"DInput3Param", 10.5},
            {"DInput4Type", 1},
            {"DInput4Descr", "Кран"},
            {"DInput4Level", 2},
            {"DInput4Param", 0.125}};
}

// Nine points, so that only the first eight (by U) travel; halves round to even.
struct TempRow {
    double u, val;
    QVariant uPower;
};
const TempRow kTemperature[] = {{0.125, -20.125, 0.375}, {0.5, -10, 24.1}, {0.75, 0, QVariant()},
                                {1.25, 10.5, 24.2},      {1.5, 25, 24.3},  {2, 40.25, 24.4},
                                {2.5, 60, 24.5},         {3, 85.75, 24.6}, {3.5, 100, 24.7}};

bool Near(double a, double b, double within = 0.006)
{
    return std::fabs(a - b) <= within;
}

class CarFilesTest : public CurrentDbTest {
protected:
    void SetUp() override
    {
        CurrentDbTest::SetUp();
        if (HasFatalFailure())
            return;
        sql("INSERT INTO T_CarTypes (UID, TypeName) VALUES (7, 'КАМАЗ-6520')");
        QVariantMap car = CarColumns();
        car.insert({{"InUse", 0}, {"CarTypeRef", 7}, {"CarrierSerNum", "0.00.0000.0-0000000.0"}});
        ASSERT_TRUE(TCarStore(*data_).insert(car));
        ASSERT_TRUE(TRecorderStore(*data_).insert({{"RegSerNum", kExportedRecorder},
                                                   {"HWVersion", 3},
                                                   {"SWVersion", 5},
                                                   {"InstallDate", QDateTime({2024, 3, 1}, {10, 30})},
                                                   {"CarNumber", kExportedCar},
                                                   {"Calibrated", 1},
                                                   {"CalibrationStartDate", QDateTime({2024, 3, 2}, {})},
                                                   {"CalibrationEndDate", QDateTime({2024, 3, 5}, {})},
                                                   {"Tank1K", GradToBlob(kTank1)},
                                                   {"Tank2K", GradToBlob(kTank2)}}));
        for (const TempRow& p : kTemperature)
            ASSERT_TRUE(TGradStore(*data_).addPoint(kExportedRecorder, 1, {p.u, p.val, p.uPower}));
        ASSERT_TRUE(data_->Commit());
        file = dir_.file("car.kcr");
    }

    // A second database of the current schema with no rows.
    std::unique_ptr<TData> emptyDatabase(Interaction& ui)
    {
        QString error;
        EXPECT_TRUE(CreateDatabase(dir_.file("Empty.fdb"), "SYSDBA", "plumbline", error)) << error.toStdString();
        auto target = std::make_unique<TData>(ui);
        EXPECT_TRUE(target->Open(dir_.file("Empty.fdb")));
        UpgradeSchema(*target);
        return target;
    }

    static TDbRow rowOf(TData& data, const QString& query)
    {
        data.Commit();
        std::optional<TDbRow> r;
        EXPECT_TRUE(data.SelectOne(query, {}, r)) << query.toStdString();
        return r.value_or(TDbRow{});
    }

    QString file;
};

TEST_F(CarFilesTest, RecordHoldsTheCarTheRecorderAndNoOrder)
{
    ASSERT_TRUE(SaveCarToFile(*data_, kExportedCar, file));
    EXPECT_TRUE(ui_.messages().empty());
    TOrderHeader r;
    ASSERT_TRUE(LoadCarFile(file, &r, ui_));
    EXPECT_TRUE(r.IsIntact());
    EXPECT_EQ(r.RecordType(), 2);
    EXPECT_EQ(r.Kind(), uint32_t(kOrderKindTrip));
    EXPECT_EQ(r.RegSerNum(), kExportedRecorder);
    EXPECT_EQ(r.HWVersion(), 0);
    EXPECT_EQ(r.SWVersion(), 0);
    EXPECT_EQ(r.CarTypeName(), "КАМАЗ-6520");
    EXPECT_EQ(r.CarrierSerNum(), "");
    EXPECT_EQ(r.DriverName(0), "");
    EXPECT_FALSE(r.OrderStartDate().isValid());
    EXPECT_FALSE(r.RecorderInitDate().isValid());
    EXPECT_EQ(r.Tank1K(), GradToHeaderTable(kTank1));
    EXPECT_EQ(r.CarUsePowerForTemp(), 1);
    // × 100, halves to even; a missing supply voltage is 0; the ninth point stays behind.
    ASSERT_EQ(r.TempPointCount(), 8);
    EXPECT_EQ(r.TempPoint(0), (TTempPoint{12, -2012, 38}));
    EXPECT_EQ(r.TempPoint(2), (TTempPoint{75, 0, 0}));
    EXPECT_EQ(r.TempPoint(7), (TTempPoint{300, 8575, 2460}));
}

TEST_F(CarFilesTest, RoundTripIntoAnEmptyDatabase)
{
    ASSERT_TRUE(SaveCarToFile(*data_, kExportedCar, file));
    ScriptedInteraction ui;
    std::unique_ptr<TData> target = emptyDatabase(ui);
    ui.queueYes(2);
    ASSERT_EQ(AddCarFromFile(*target, file), TCarFileAdd::Added) << qPrintable(ui.texts().join('\n'));
    EXPECT_EQ(ui.textsOf("yesnocancel").size(), 2);
    EXPECT_TRUE(ui.textsOf("error").isEmpty());

    const TDbRow car = rowOf(*target, "SELECT * FROM T_Cars");
    const QVariantMap expected = CarColumns();
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.value().typeId() == QMetaType::Double)
            EXPECT_TRUE(Near(car.real(it.key()), it.value().toDouble(), 1e-6)) << car.real(it.key());
        else
            EXPECT_EQ(car.value(it.key()).toString(), it.value().toString());
    }
    EXPECT_EQ(car.integer("InUse"), 1);

    const TDbRow recorder = rowOf(*target, "SELECT * FROM T_Registrators");
    EXPECT_EQ(recorder.text("RegSerNum"), kExportedRecorder);
    EXPECT_EQ(recorder.text("CarNumber"), kExportedCar);
    EXPECT_EQ(recorder.integer("Calibrated"), 1);
    EXPECT_EQ(recorder.value("InstallDate").toDateTime(), QDateTime({2024, 3, 1}, {10, 30}));
    EXPECT_EQ(recorder.value("CalibrationEndDate").toDateTime(), QDateTime({2024, 3, 5}, {}));
    for (const auto& [column, table] : {std::pair{"Tank1K", kTank1}, std::pair{"Tank2K", kTank2}}) {
        const TGrad stored = GradFromBlob(recorder.bytes(column));
        ASSERT_EQ(stored.size(), table.size()) << column;
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(stored[i].U, table[i].U) << column << i;
            EXPECT_EQ(stored[i].VAL, table[i].VAL) << column << i;
            EXPECT_EQ(stored[i].U_REF, table[i].U_REF) << column << i;
        }
    }

    std::vector<TGradRow> points;
    ASSERT_TRUE(TGradStore(*target).points(kExportedRecorder, 1, points));
    ASSERT_EQ(points.size(), 8u);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(points[i].u, kTemperature[i].u)) << points[i].u;
        EXPECT_TRUE(Near(points[i].val, kTemperature[i].val)) << points[i].val;
        EXPECT_TRUE(Near(points[i].uPower.toDouble(), kTemperature[i].uPower.toDouble()))
            << points[i].uPower.toDouble();
    }
}

TEST_F(CarFilesTest, SaveRefusesWithItsCode)
{
    sql("INSERT INTO T_Cars (CarNumber) VALUES ('Б2')");
    struct Case {
        const char* name;
        QString car, path, statement, error;
    };
    const Case cases[] = {
        {"a car without a recorder",
         "Б2",
         "b2.kcr",
         {},
         "E1132: Не найдена информация об автомобиле или регистраторе!"},
        {"an unknown car", "НЕТ", "none.kcr", {}, "E1132: Не найдена информация об автомобиле или регистраторе!"},
        {"a file that cannot be written",
         kExportedCar,
         "missing/dir/car.kcr",
         {},
         "E1134: Ошибка записи информации об автомобиле в файл!"},
        {"a database that fails", kExportedCar, "failed.kcr", "DROP TABLE T_GRAD",
         "E1133: Ошибка формирования информации об автомобиле, типе автомобиля или регистраторе!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.statement.isEmpty())
            sql(c.statement);
        ui_.clear();
        EXPECT_FALSE(SaveCarToFile(*data_, c.car, dir_.file(c.path)));
        EXPECT_EQ(ui_.textsOf("error"), QStringList{c.error});
        EXPECT_FALSE(QFileInfo::exists(dir_.file(c.path)));
    }
}

TEST_F(CarFilesTest, AddStopsWithItsCode)
{
    ASSERT_TRUE(SaveCarToFile(*data_, kExportedCar, file));
    TOrderHeader nameless;
    nameless.SetRecordType(hdr::RecordTypeValue);
    nameless.SetRegSerNum(kExportedRecorder);
    nameless.Seal();
    ASSERT_TRUE(SaveCarFile(nameless, dir_.file("nameless.kcr")));

    struct Case {
        const char* name;
        QString statement, path;
        std::vector<Answer> answers;
        TCarFileAdd result;
        QStringList errors;
        int questions;
    };
    const QString e0005 = "E0005: Данный регистратор \"" + kExportedRecorder + "\" уже установлен в автомобиль \"Б2\"!";
    const Case cases[] = {
        {"car and recorder known and bound", {}, file, {}, TCarFileAdd::Added, {}, 0},
        {"the recorder is in another car",
         "UPDATE T_Registrators SET CarNumber = 'Б2'",
         file,
         {},
         TCarFileAdd::RecorderFailed,
         {e0005, "E1136: Ошибка добавления регистратора в базу данных!"},
         0},
        {"the car is cancelled",
         "DELETE FROM T_Cars",
         file,
         {Answer::Cancel},
         TCarFileAdd::CarFailed,
         {"E1135: Ошибка добавления автомобиля в базу данных!"},
         1},
        {"a record without a car number, whatever the answers",
         {},
         dir_.file("nameless.kcr"),
         {Answer::Yes, Answer::Yes},
         TCarFileAdd::CarFailed,
         {"E1135: Ошибка добавления автомобиля в базу данных!"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.statement.isEmpty())
            sql(c.statement);
        ui_.clear();
        for (Answer a : c.answers)
            ui_.queueAnswer(a);
        EXPECT_EQ(AddCarFromFile(*data_, c.path), c.result);
        EXPECT_EQ(ui_.textsOf("error"), c.errors);
        EXPECT_EQ(ui_.textsOf("yesnocancel").size(), c.questions);
    }
    EXPECT_EQ(rowOf(*data_, "SELECT COUNT(*) AS N FROM T_Cars").integer("N"), 0);
}

// Records what the dialogs were offered.
class DialogUser : public ScriptedInteraction {
public:
    QString chooseSaveFile(const QString& c, const QString& d, const QString& f) override
    {
        offered = d;
        filter = f;
        return ScriptedInteraction::chooseSaveFile(c, d, f);
    }
    QString chooseOpenFile(const QString& c, const QString& d, const QString& f) override
    {
        offered = d;
        filter = f;
        return ScriptedInteraction::chooseOpenFile(c, d, f);
    }
    QString offered, filter;
};

TEST_F(CarFilesTest, DialogsOfferANewNameInTheWorkingDirectory)
{
    DialogUser user;
    TData data(user);
    ASSERT_TRUE(data.Open(dir_.file("Kem_M.fdb")));
    const QString work = dir_.file("work/");
    ASSERT_TRUE(QDir().mkpath(work));

    EXPECT_FALSE(RunSaveCarFileCommand(data, kExportedCar, work)); // cancelled: nothing written, nothing said
    EXPECT_EQ(user.offered, work + QDate::currentDate().toString("yyMMdd") + "_А123ВС__.kcr");
    EXPECT_EQ(user.filter, "Описания авто (*.kcr *.KCR);;Все файлы (*)");
    EXPECT_TRUE(QDir(work).isEmpty());
    EXPECT_EQ(user.messages().size(), 1u);

    user.queueFile(user.offered);
    EXPECT_TRUE(RunSaveCarFileCommand(data, kExportedCar, work));
    EXPECT_TRUE(QFileInfo::exists(user.offered));
    // The next save of the day is offered the next name.
    EXPECT_FALSE(RunSaveCarFileCommand(data, kExportedCar, work));
    EXPECT_EQ(user.offered, work + QDate::currentDate().toString("yyMMdd") + "_А123ВС___000.kcr");

    EXPECT_EQ(RunAddCarFileCommand(data, work), TCarFileAdd::NotRead);
    EXPECT_EQ(user.offered, work);
    EXPECT_EQ(user.filter, "Описания авто (*.kcr *.KCR);;Все фалы (*)");
}

} // namespace
