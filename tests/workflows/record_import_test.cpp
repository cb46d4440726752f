// Cars and recorders taken over from a car description record or a carrier header: the questions,
// the values stored (at full precision, with NULL for dates the record does not hold), and a
// recorder that is rebound without losing the calibration it already has.
#include "refdata/record_import.h"

#include "car_store.h"
#include "db_fixture.h"
#include "grad_store.h"
#include "recorder_store.h"
#include "schema_upgrade.h"

#include <gtest/gtest.h>

namespace {

using Answer = Interaction::Answer;
const QString kImportedRecorder = "1.01.0001.9-0000001.2";
const QString kImportedCar = "К001КК";

QByteArray Table(char fill)
{
    QByteArray t(hdr::TankTableSize, fill);
    t[0] = 3; // a point count: the field holds a table
    t[1] = t[2] = t[3] = 0;
    return t;
}

TOrderHeader Record()
{
    TOrderHeader r;
    r.SetRecordType(hdr::RecordTypeValue);
    r.SetCarNumber(kImportedCar);
    r.SetRegSerNum(kImportedRecorder);
    r.SetCarTank1Vol(300);
    r.SetCarGSM(0.385L);
    r.SetCarSpeedK(0.001L);
    r.SetCarTachK(12.25L);
    r.SetCarFuelMeasureRObr(47.5L);
    r.SetAInputBak2R0(1.05L);
    r.SetDInput3Descr("Насос \"НШ\"");
    r.SetCarDescLong("  самосвал\t");
    r.SetTank1K(Table(1));
    r.SetTank2K(Table(2));
    r.SetTempPoints({{150, -2000, 2400}, {320, 9000, 2410}});
    r.Seal();
    return r;
}

class RecordImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        UpgradeSchema(open(path));
        ui.clear();
    }
    std::optional<TDbRow> car()
    {
        std::optional<TDbRow> row;
        EXPECT_TRUE(TCarStore(*data).find(kImportedCar, row));
        return row;
    }
    std::optional<TDbRow> recorder()
    {
        std::optional<TDbRow> row;
        EXPECT_TRUE(TRecorderStore(*data).find(kImportedRecorder, row));
        return row;
    }
    std::vector<TGradRow> temperature()
    {
        std::vector<TGradRow> points;
        EXPECT_TRUE(TGradStore(*data).points(kImportedRecorder, 1, points));
        return points;
    }
    void seedRecorder(const QString& carNumber, const QByteArray& tank1)
    {
        ASSERT_TRUE(data->RunOperation({"E", "E"}, [&] {
            return TRecorderStore(*data).insert({{"RegSerNum", kImportedRecorder},
                                                 {"CarNumber", carNumber.isNull() ? QVariant() : QVariant(carNumber)},
                                                 {"Tank1K", tank1},
                                                 {"Tank2K", tank1}}) &&
                   TGradStore(*data).addPoint(kImportedRecorder, 1, {1.5, 20.0, 24.0});
        }));
    }
};

} // namespace

TEST_F(RecordImportTest, NewCarKeepsEveryRealAtFullPrecision)
{
    ui.queueYes();
    ASSERT_TRUE(AddCarFromRecord(*data, Record()));
    EXPECT_EQ(ui.textsOf("yesnocancel"),
              QStringList{"Данный автомобиль \"К001КК\" не найден в базе данных! Добавить в базу данных?"});
    EXPECT_EQ(ui.messages().front().icon, "warning");
    const std::optional<TDbRow> row = car();
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->real("CarGSM"), 0.385);
    EXPECT_DOUBLE_EQ(row->real("CarSpeedK"), 0.001);
    EXPECT_DOUBLE_EQ(row->real("CarTachK"), 12.25);
    EXPECT_DOUBLE_EQ(row->real("CarFuelMeasureRObr"), 47.5);
    EXPECT_FLOAT_EQ(float(row->real("AInputBak2R0")), 1.05f); // a single-precision column
    EXPECT_EQ(row->integer("CarTank1Vol"), 300);
    EXPECT_EQ(row->integer("InUse"), 1);
    EXPECT_EQ(row->text("DInput3Descr"), "Насос \"НШ\"");
    EXPECT_EQ(row->text("CarDescLong"), "самосвал");
    EXPECT_TRUE(row->isNull("CarTypeRef"));
}

TEST_F(RecordImportTest, CarQuestionAnswers)
{
    struct Case {
        Answer answer;
        bool result, added;
    };
    for (const Case& c : {Case{Answer::No, true, false}, Case{Answer::Cancel, false, false}}) {
        ui.queueAnswer(c.answer);
        EXPECT_EQ(AddCarFromRecord(*data, Record()), c.result);
        EXPECT_EQ(car().has_value(), c.added);
    }
    // A known car is not asked about again.
    ui.queueYes();
    ASSERT_TRUE(AddCarFromRecord(*data, Record()));
    ui.clear();
    EXPECT_TRUE(AddCarFromRecord(*data, Record()));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecordImportTest, NewRecorderTakesTablesTemperatureAndNullDates)
{
    ui.queueYes();
    ASSERT_TRUE(AddRecorderFromRecord(*data, Record()));
    EXPECT_EQ(
        ui.textsOf("yesnocancel"),
        QStringList{"Данный регистратор \"1.01.0001.9-0000001.2\" не найден в базе данных! Добавить в базу данных?"});
    const std::optional<TDbRow> row = recorder();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("CarNumber"), kImportedCar);
    EXPECT_EQ(row->bytes("Tank1K"), Table(1));
    EXPECT_EQ(row->bytes("Tank2K"), Table(2));
    EXPECT_TRUE(row->isNull("InstallDate"));
    EXPECT_TRUE(row->isNull("CalibrationStartDate"));
    const std::vector<TGradRow> points = temperature();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].u, 1.5);
    EXPECT_DOUBLE_EQ(points[0].val, -20.0);
    EXPECT_DOUBLE_EQ(points[0].uPower.toDouble(), 24.0);
    EXPECT_DOUBLE_EQ(points[1].val, 90.0);
}

TEST_F(RecordImportTest, RecorderBoundElsewhereIsAnErrorOfItsCaller)
{
    seedRecorder("Т999ТТ", Table(7));
    struct Case {
        const TRecordImport& how;
        QString message;
    };
    const Case cases[] = {
        {CarFileImport(),
         "E0005: Данный регистратор \"1.01.0001.9-0000001.2\" уже установлен в автомобиль \"Т999ТТ\"!"},
        {HeaderImport(),
         "E1323: Данный регистратор \"1.01.0001.9-0000001.2\" уже установлен в автомобиль \"Т999ТТ\"!"}};
    for (const Case& c : cases) {
        ui.clear();
        EXPECT_FALSE(AddRecorderFromRecord(*data, Record(), c.how));
        EXPECT_EQ(ui.textsOf("error"), QStringList{c.message});
        EXPECT_EQ(recorder()->text("CarNumber"), "Т999ТТ");
    }
}

// Rebinding a free recorder: the record's tables replace the recorder's only when it holds them,
// and a calibration run's header (which holds none) never touches them.
TEST_F(RecordImportTest, RebindKeepsCalibrationTheRecordDoesNotHold)
{
    struct Case {
        const char* name;
        bool calibrationRun;
        bool recordHasTables;
        QByteArray expectedTank1;
        size_t expectedTemperaturePoints;
    };
    const Case cases[] = {
        {"an order header with tables", false, true, Table(1), 2},
        {"a header without tables", false, false, Table(7), 1},
        {"a calibration run", true, true, Table(7), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(data->RunOperation({"E", "E"}, [&] {
            return TRecorderStore(*data).remove(kImportedRecorder) &&
                   TGradStore(*data).removeRecorder(kImportedRecorder);
        }));
        seedRecorder(QString(), Table(7));
        TOrderHeader r = Record();
        if (!c.recordHasTables) {
            r.SetTank1K({});
            r.SetTank2K({});
            r.SetTempPoints({});
        }
        if (c.calibrationRun)
            r.SetKind(kOrderKindCalibration);
        ui.clear();
        ui.queueYes();
        ASSERT_TRUE(AddRecorderFromRecord(*data, r));
        EXPECT_EQ(ui.textsOf("yesnocancel"),
                  QStringList{"Данный регистратор \"1.01.0001.9-0000001.2\" не привязан к автомобилю \"К001КК\"! "
                              "Изменить привязку регистратора?"});
        const std::optional<TDbRow> row = recorder();
        EXPECT_EQ(row->text("CarNumber"), kImportedCar);
        EXPECT_EQ(row->bytes("Tank1K"), c.expectedTank1);
        EXPECT_EQ(temperature().size(), c.expectedTemperaturePoints);
    }
}
