// The calibration window's tables below the window: loading a car's stored tables or a recorder's
// fresh points, editing, the questions before unsaved edits are lost, and saving into the row of
// the recorder installed in the car.
#include "calibration/grad_editor.h"
#include "core/calibration/grad_blob.h"
#include "core/calibration/grad_table.h"
#include "current_db.h"
#include "decode_tables_loader.h"

#include "trip/calibration_run.h"

#include <QDate>
#include <QFile>

namespace {

TGrad Table(std::initializer_list<std::pair<double, double>> codeAndLitres, double supply = 27.5)
{
    TGrad t;
    for (auto [u, val] : codeAndLitres)
        t.push_back({u, val, supply, u, 0, 3000});
    return t;
}

class GradEditorTest : public CurrentDbTest {
protected:
    void SetUp() override
    {
        CurrentDbTest::SetUp();
        addCar("A001AA", 2);
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Calibrated) VALUES ('R1', 'A001AA', 0)");
    }
    void addCar(const QString& number, int tank2Vol)
    {
        sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarTank2Vol, CarUPower, CarUsePowerForVolume, "
            "CarFuelMeasureType, CarFuelMeasureRObr) VALUES (?, 200, ?, 2400, 0, 0, 100)",
            {number, tank2Vol * 100});
    }
    void storeTables(const QByteArray& t1, const QByteArray& t2)
    {
        sql("UPDATE T_Registrators SET Tank1K = ?, Tank2K = ? WHERE RegSerNum = 'R1'", {t1, t2});
    }
    std::vector<ScriptedInteraction::Message> shown() const
    {
        std::vector<ScriptedInteraction::Message> out;
        for (const auto& m : ui_.messages())
            if (m.kind != "plain")
                out.push_back(m);
        return out;
    }
    void expectOnly(const QString& kind, const QString& text)
    {
        const auto m = shown();
        ASSERT_EQ(m.size(), 1u) << (m.empty() ? "" : m.front().text.toStdString());
        EXPECT_EQ(m[0].kind, kind);
        EXPECT_EQ(m[0].text, text);
    }
};

TEST_F(GradEditorTest, StoredTablesLoadAndSaveBackIntoTheRecorderRow)
{
    storeTables(GradToBlob(Table({{1000, 10}, {2000, 20}, {3000, 30}})),
                GradToBlob(Table({{500, 5}, {900, 9}, {1300, 13}})));
    TGradEditor e(*data_, ui_);
    ASSERT_TRUE(e.loadForCar("A001AA"));
    EXPECT_EQ(e.caption(), "Градуировка датчиков автомобиля \"A001AA\"");
    ASSERT_EQ(e.rowCount(), 3);
    EXPECT_TRUE(e.setValue(2, 1, 9.385));
    EXPECT_TRUE(e.modified());
    ASSERT_TRUE(e.save());
    expectOnly("information", "Градуировка сохранена.");
    EXPECT_FALSE(e.modified());

    const TDbRow r = row("SELECT * FROM T_Registrators WHERE RegSerNum = 'R1'");
    EXPECT_EQ(r.integer("Calibrated"), 1);
    EXPECT_EQ(r.value("CalibrationEndDate").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(GradFromBlob(r.bytes("Tank1K")).size(), 3u);
    // The typed value is stored as typed, not as its two-decimal display.
    EXPECT_EQ(double(GradFromBlob(r.bytes("Tank2K"))[1].VAL), 9.385);
}

TEST_F(GradEditorTest, LoadingStoredTablesOfEveryShape)
{
    const QByteArray three = GradToBlob(Table({{1000, 10}, {2000, 20}, {3000, 30}}));
    const QByteArray two = GradToBlob(Table({{1000, 10}, {2000, 20}}));
    struct Case {
        const char* name;
        QByteArray tank1, tank2;
        size_t rows1, rows2;
        QStringList warnings;
    } cases[] = {
        {"both equal", three, three, 3, 3, {}},
        {"123-byte tank 1 blob is empty", three.left(123), QByteArray(), 0, 0, {}},
        {"counts differ", three, two, 3, 2, {"E1606: Нарушена целостность данных градуировки!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.clear();
        storeTables(c.tank1, c.tank2);
        TGradEditor e(*data_, ui_);
        EXPECT_TRUE(e.loadForCar("A001AA"));
        EXPECT_EQ(e.table(1).size(), c.rows1);
        EXPECT_EQ(e.table(2).size(), c.rows2);
        QStringList warnings;
        for (const auto& m : shown())
            warnings << m.kind + ":" + m.text;
        QStringList expected;
        for (const QString& w : c.warnings)
            expected << "warning:" + w;
        EXPECT_EQ(warnings, expected);
    }
}

TEST_F(GradEditorTest, EditingPastTheShorterTableLeavesItAlone)
{
    storeTables(GradToBlob(Table({{1000, 10}, {2000, 20}, {3000, 30}})), GradToBlob(Table({{500, 5}, {900, 9}})));
    TGradEditor e(*data_, ui_);
    e.loadForCar("A001AA");
    EXPECT_FALSE(e.setValue(2, 2, 50));
    EXPECT_FALSE(e.clearValue(2, 2));
    EXPECT_EQ(e.cellText(2, 2), "");
    EXPECT_EQ(e.table(2).size(), 2u);
    e.removeRow(2);
    EXPECT_EQ(e.table(1).size(), 2u);
    EXPECT_EQ(e.table(2).size(), 2u);
}

TEST_F(GradEditorTest, UnknownCarIsAFailedLoad)
{
    TGradEditor e(*data_, ui_);
    EXPECT_FALSE(e.loadForCar("X999XX"));
    expectOnly("warning", "E1601: Градуировка отсутствует или некорректна!");
    ui_.clear();
    EXPECT_FALSE(e.loadFromRecorder("X999XX", Table({{1, 0}, {2, 0}}), {}, Table({{1, 0}, {2, 0}})));
    expectOnly("warning", "E1602: Градуировка отсутствует или некорректна!");
    EXPECT_FALSE(e.saveAllowed());
}

TEST_F(GradEditorTest, SaveFailuresKeepTheEditsAndNeverClaimSuccess)
{
    TGradEditor e(*data_, ui_);
    e.loadForCar("A001AA");
    EXPECT_FALSE(e.save());
    expectOnly("warning", "E1603: Нет данных для сохранения!");

    e.loadFromRecorder("A001AA", Table({{1, 0}, {2, 0}}), {}, Table({{1, 0}, {2, 0}}));
    e.setValue(1, 0, 12);
    // The recorder was unbound from the car meanwhile: the update finds no row.
    sql("UPDATE T_Registrators SET CarNumber = '' WHERE RegSerNum = 'R1'");
    ui_.clear();
    int reloads = 0;
    e.afterSave = [&reloads] { ++reloads; };
    EXPECT_FALSE(e.save());
    expectOnly("error", "E1604: Ошибка при сохранении градуировки! Попробуйте повторить операцию");
    EXPECT_TRUE(e.modified());
    EXPECT_EQ(reloads, 1);
}

TEST_F(GradEditorTest, CarWithoutSecondTankSavesAnEmptyTank2)
{
    addCar("B002BB", 0);
    const QByteArray two = GradToBlob(Table({{1000, 10}, {2000, 20}}));
    sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Tank1K, Tank2K) VALUES ('R2', 'B002BB', ?, ?)", {two, two});
    TGradEditor e(*data_, ui_);
    ASSERT_TRUE(e.loadForCar("B002BB"));
    EXPECT_FALSE(e.secondTank());
    EXPECT_TRUE(e.table(2).empty());
    ASSERT_TRUE(e.save());
    const TDbRow r = row("SELECT Tank2K FROM T_Registrators WHERE RegSerNum = 'R2'");
    EXPECT_EQ(r.bytes("Tank2K"), QByteArray(4, '\0'));
}

TEST_F(GradEditorTest, MismatchedRecorderPointsChangeNothing)
{
    storeTables(GradToBlob(Table({{1000, 10}, {2000, 20}})), GradToBlob(Table({{500, 5}, {900, 9}})));
    addCar("B002BB", 1);
    TGradEditor e(*data_, ui_);
    e.loadForCar("A001AA");
    e.setValue(1, 0, 11);
    ui_.clear();
    EXPECT_FALSE(e.loadFromRecorder("B002BB", Table({{1, 0}, {2, 0}, {3, 0}}), {}, Table({{1, 0}, {2, 0}})));
    expectOnly("warning", "E1607: Нарушена целостность градуировки!");
    EXPECT_EQ(e.carNumber(), "A001AA");
    EXPECT_EQ(e.table(1)[0].VAL, 11);
    EXPECT_TRUE(e.modified());
}

TEST_F(GradEditorTest, UnsavedEditsAskBeforeTheyAreReplaced)
{
    struct Case {
        Interaction::Answer answer;
        bool mayReplace;
        bool stored;
    } cases[] = {
        {Interaction::Answer::Yes, true, true},
        {Interaction::Answer::No, true, false},
        {Interaction::Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        storeTables(GradToBlob(Table({{1000, 10}, {2000, 20}})), GradToBlob(Table({{500, 5}, {900, 9}})));
        ui_.clear();
        TGradEditor e(*data_, ui_);
        EXPECT_TRUE(e.confirmReplace()); // nothing to lose yet
        e.loadForCar("A001AA");
        e.setValue(1, 1, 77);
        ui_.queueAnswer(c.answer);
        EXPECT_EQ(e.confirmReplace(), c.mayReplace);
        ASSERT_FALSE(ui_.messages().empty());
        EXPECT_EQ(ui_.messages()[0].kind, "yesnocancel");
        EXPECT_EQ(ui_.messages()[0].icon, "warning");
        EXPECT_EQ(ui_.messages()[0].text, "Данные градуировки не сохранены! Сохранить?");
        const TDbRow r = row("SELECT Tank1K FROM T_Registrators WHERE RegSerNum = 'R1'");
        EXPECT_EQ(GradFromBlob(r.bytes("Tank1K"))[1].VAL == 77, c.stored);
    }
}

TEST_F(GradEditorTest, ClosingWithYesClosesOnlyAfterASuccessfulSave)
{
    TGradEditor e(*data_, ui_);
    e.loadFromRecorder("A001AA", Table({{1, 0}, {2, 0}}), {}, Table({{1, 0}, {2, 0}}));
    e.setValue(1, 0, 5);
    sql("DELETE FROM T_Registrators");
    ui_.clear();
    ui_.queueYes();
    EXPECT_FALSE(e.confirmClose());
    EXPECT_EQ(ui_.messages()[0].kind, "yesnocancel");
    EXPECT_EQ(ui_.messages()[0].text, "Данные изменены. Сохранить перед закрытием?");
    ui_.queueNo();
    EXPECT_TRUE(e.confirmClose());
}

// The recorded calibration run of a two-tank car reaches the window with its derived values; the
// point recorded at 8.9 V paints its whole row.
TEST_F(GradEditorTest, RecordedRunShowsDerivedValuesAndMarksLowSupply)
{
    QFile f(KEM_TEST_DATA "/scenarios/two-tank.calib");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TCalibrationScenario run;
    QString error;
    ASSERT_TRUE(ParseCalibrationScenario(QString::fromUtf8(f.readAll()), run, error)) << error.toStdString();
    TGrad t1, t2;
    const long double ref = 8.0L * 65535 / 40;
    for (const auto& p : run.Points) {
        t1.push_back({static_cast<long double>(p.Tank1), 0, p.Supply, 0, 0, ref});
        t2.push_back({static_cast<long double>(p.Tank2), 0, p.Supply, 0, 0, ref});
    }
    TGradEditor e(*data_, ui_);
    ASSERT_TRUE(e.loadFromRecorder("A001AA", t1, {}, t2));
    ASSERT_EQ(e.rowCount(), 10);
    EXPECT_FALSE(e.modified());
    EXPECT_NEAR(double(e.table(1)[0].U_REDUCED), 800 * 24.0 / 27.6, 1e-9);
    for (int row = 0; row < 10; ++row)
        for (int tank : {1, 2})
            EXPECT_EQ(e.cellMark(tank, row) == TGradEditor::CellMark::LowPower, row == 7) << row;
    EXPECT_EQ(e.cellText(1, 0), "0,00");
}

// Volumes typed for a recorder's points and saved are the tables the next decoding of the car uses.
TEST_F(GradEditorTest, SavedTablesAreTheOnesTheNextDecodingUses)
{
    TGradEditor e(*data_, ui_);
    ASSERT_TRUE(e.loadFromRecorder("A001AA", Table({{1000, 0}, {2000, 0}, {3000, 0}}), {},
                                   Table({{500, 0}, {900, 0}, {1300, 0}})));
    for (int row = 0; row < 3; ++row) {
        e.setValue(1, row, 50.0 * (row + 1));
        e.setValue(2, row, 10.0 * (row + 1));
    }
    e.clearValue(2, 2);
    ASSERT_TRUE(e.save());

    TCarData car;
    car.CarNumber = "A001AA";
    car.CarTank2Vol = 100;
    TDecodeTables tables;
    ASSERT_TRUE(LoadDecodeTables(*data_, car, TOrderHeader{}, ui_, tables));
    EXPECT_EQ(double(GradValueByVoltage(2500, &tables.Tank1, TGradKeyField::U, false)), 125.0);
    ASSERT_EQ(tables.Tank2.size(), 2u); // the cleared point takes no part
    EXPECT_EQ(double(GradValueByVoltage(700, &tables.Tank2, TGradKeyField::U, false)), 15.0);
}

TEST_F(GradEditorTest, PointsBreakingTheDirectionAreMarked)
{
    storeTables(GradToBlob(Table({{1000, 10}, {2000, 20}, {1500, 25}, {3000, 30}})),
                GradToBlob(Table({{1000, 10}, {2000, 20}, {1500, 25}, {3000, 30}})));
    TGradEditor e(*data_, ui_);
    e.loadForCar("A001AA");
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(e.cellMark(1, row) == TGradEditor::CellMark::Direction, row == 2) << row;
}

TEST_F(GradEditorTest, SheetRoundTripAndRefusals)
{
    storeTables(GradToBlob(Table({{1000, 10}, {2000, 20}})), GradToBlob(Table({{500, 5}, {900, 9}})));
    TGradEditor e(*data_, ui_);
    e.loadForCar("A001AA");
    const QString sheet = dir_.file("tank1.csv");
    ASSERT_TRUE(e.exportCsv(1, sheet));

    auto write = [this](const QByteArray& text) {
        const QString path = dir_.file("in.csv");
        EXPECT_TRUE(WriteFile(path, text));
        return path;
    };
    struct Case {
        const char* name;
        QByteArray text;
        QString kind, message;
    } cases[] = {
        {"not a number", "VAL,U,U_POWER,U_REF\n1,2,3,4\n5,x,7,8\n", "error",
         "Файл \"%1\", строка 3: столбец U: \"x\" не является числом. Градуировка не изменена."},
        {"missing header", "1,2,3,4\n", "error",
         "Файл \"%1\", строка 1: ожидается заголовок VAL,U,U_POWER,U_REF. Градуировка не изменена."},
        {"three points against two", "VAL,U,U_POWER,U_REF\n1,2,3,4\n5,6,7,8\n9,10,11,12\n", "warning",
         "E1607: Нарушена целостность градуировки!"},
        {"absurd litres", "VAL,U,U_POWER,U_REF\n0,2,3,4\n1e300,6,7,8\n", "error",
         "Файл \"%1\", строка 3: 1e300 л больше, чем вмещает любой бак (65535 л). Градуировка не изменена."},
        {"every code equal", "VAL,U,U_POWER,U_REF\n0,2,3,4\n10,2,7,8\n", "error",
         "Файл \"%1\", строка 3: у всех точек один и тот же код U (2). Градуировка не изменена."},
        {"no litres", "VAL,U,U_POWER,U_REF\n,2,3,4\n,6,7,8\n", "error",
         "Файл \"%1\", строка 3: ни у одной точки нет значения VAL (литров). Градуировка не изменена."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.clear();
        const QString path = write(c.text);
        EXPECT_FALSE(e.importCsv(1, path));
        expectOnly(c.kind, QString(c.message).replace("%1", path));
        EXPECT_EQ(e.table(1)[1].VAL, 20);
        EXPECT_FALSE(e.modified());
    }
    ASSERT_TRUE(e.importCsv(2, sheet));
    EXPECT_TRUE(e.modified());
    ASSERT_EQ(e.table(2).size(), 2u);
    EXPECT_EQ(e.table(2)[1].U, 2000);
    EXPECT_EQ(e.table(2)[1].VAL, 20);
    EXPECT_NEAR(double(e.table(2)[1].U_REDUCED), 2000 * 24.0 / 27.5, 1e-9);
}

} // namespace
