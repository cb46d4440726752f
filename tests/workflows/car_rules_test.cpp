// The rules of the cars window without widgets: every verdict of the number, recorder, voltage and
// warning checks with its kind, code and text, for create and change alike.
#include "cars/car_rules.h"

#include "scripted_interaction.h"

#include "core/recorder/serial_number.h"

#include <gtest/gtest.h>

namespace {

using Show = TCarVerdict::Show;

const QString kValid = SerialToText(SerialFromBody(0x1234567));
const QString kLowerValid = kValid.toLower();

struct VerdictCase {
    const char* label;
    TCarVerdict verdict;
    bool ok;
    Show show;
    QString message;
    QString text;
    bool focus = false;
};

void ExpectVerdict(const VerdictCase& c)
{
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.verdict.ok, c.ok);
    EXPECT_EQ(int(c.verdict.show), int(c.show));
    EXPECT_EQ(c.verdict.message, c.message);
    EXPECT_EQ(c.verdict.text, c.text);
    EXPECT_EQ(c.verdict.focusNumber, c.focus);
}

RecorderLookup Found(const QString& car)
{
    return {RecorderLookup::Found, car};
}

TEST(CarRules, NumberVerdictsCarryEachCommandsCodes)
{
    const VerdictCase cases[] = {
        {"create empty",
         CarNumberVerdict(CarEdit::Create, "   "),
         false,
         Show::Error,
         "E1101: Не задан номер автомобиля: Информация не добавлена!",
         {}},
        {"change empty",
         CarNumberVerdict(CarEdit::Change, ""),
         false,
         Show::Error,
         "E1109: Не задан номер автомобиля: Информация не изменена!",
         {}},
        {"delete empty",
         CarNumberVerdict(CarEdit::Delete, " "),
         false,
         Show::Error,
         "E1106: Не задан номер автомобиля: Информация не удалена!",
         {}},
        {"create lower case", CarNumberVerdict(CarEdit::Create, " а123вс "), true, Show::Nothing, {}, "А123ВС"},
        {"change lower case", CarNumberVerdict(CarEdit::Change, " а123вс "), true, Show::Nothing, {}, "А123ВС"},
        {"delete lower case", CarNumberVerdict(CarEdit::Delete, "а123вс"), true, Show::Nothing, {}, "А123ВС"},
        // A new number that the carrier cannot hold is refused, never cut; a change names an existing row.
        {"create too long",
         CarNumberVerdict(CarEdit::Create, "А123ВС777777"),
         false,
         Show::WarningCancel,
         "Госномер автомобиля длиннее 8 символов",
         {},
         true},
        {"change too long", CarNumberVerdict(CarEdit::Change, "а123вс777777"), true, Show::Nothing, {}, "А123ВС777777"},
        {"create with a tab",
         CarNumberVerdict(CarEdit::Create, "А1\t23"),
         false,
         Show::WarningCancel,
         "Госномер автомобиля: управляющие символы (табуляция, перевод строки) недопустимы",
         {},
         true},
        {"duplicate",
         DuplicateVerdict("А123ВС", TCarRefStore::Exists::Yes),
         false,
         Show::WarningCancel,
         "Автомобиль гос.номер \"А123ВС\" уже есть в базе данных!",
         {},
         true},
        {"duplicate check failed",
         DuplicateVerdict("А123ВС", TCarRefStore::Exists::Failed),
         false,
         Show::Error,
         "E1131: Ошибка при контроле данных!",
         {}},
        {"no duplicate", DuplicateVerdict("А123ВС", TCarRefStore::Exists::No), true, Show::Nothing, {}, "А123ВС"},
    };
    for (const VerdictCase& c : cases)
        ExpectVerdict(c);
    EXPECT_TRUE(DuplicateVerdict("А1", TCarRefStore::Exists::Yes).selectNumber);
}

TEST(CarRules, RecorderVerdictsCarryEachCommandsCodes)
{
    const QString bound = "%1: Указанный регистратор привязан к другому (В777ВВ) автомобилю!: Информация не добавлена!";
    const VerdictCase cases[] = {
        {"no recorder", RecorderSerialVerdict(CarEdit::Create, "  "), true, Show::Nothing, {}, {}},
        {"lower case serial", RecorderSerialVerdict(CarEdit::Change, kLowerValid), true, Show::Nothing, {}, kValid},
        {"create invalid", RecorderSerialVerdict(CarEdit::Create, "1.00.0000.0-0000000.0"), false, Show::Error,
         "E1102: Указан неверный серийный номер регистратора: Информация не добавлена!", "1.00.0000.0-0000000.0"},
        {"change invalid", RecorderSerialVerdict(CarEdit::Change, "x"), false, Show::Error,
         "E1110: Указан неверный серийный номер регистратора: Информация не добавлена!", "X"},
        {"create, bound elsewhere",
         RecorderBindingVerdict(CarEdit::Create, "А123ВС", Found("В777ВВ")),
         false,
         Show::Error,
         bound.arg("E1103"),
         {}},
        {"change, bound elsewhere",
         RecorderBindingVerdict(CarEdit::Change, "А123ВС", Found("В777ВВ")),
         false,
         Show::Error,
         bound.arg("E1111"),
         {}},
        {"bound to this car",
         RecorderBindingVerdict(CarEdit::Change, "А123ВС", Found("А123ВС")),
         true,
         Show::Nothing,
         {},
         {}},
        {"free", RecorderBindingVerdict(CarEdit::Change, "А123ВС", Found("")), true, Show::Nothing, {}, {}},
        {"change, unknown",
         RecorderBindingVerdict(CarEdit::Change, "А123ВС", {RecorderLookup::Missing, {}}),
         false,
         Show::Error,
         "E1112: Указанного регистратора нет в базе данных!: Информация не добавлена! Сначала внесите регистратор "
         "в базу данных",
         {}},
        {"create, unknown",
         RecorderBindingVerdict(CarEdit::Create, "А123ВС", {RecorderLookup::Missing, {}}),
         true,
         Show::Nothing,
         {},
         {}},
        // A failed look-up stops without a word.
        {"look-up failed",
         RecorderBindingVerdict(CarEdit::Create, "А123ВС", {RecorderLookup::Failed, {}}),
         false,
         Show::Nothing,
         {},
         {}},
    };
    for (const VerdictCase& c : cases)
        ExpectVerdict(c);
    EXPECT_EQ(UnboundRecorderNote(kValid, {RecorderLookup::Missing, {}}),
              "Регистратор " + kValid + " не найден в базе данных и не привязан к автомобилю.");
    EXPECT_FALSE(UnboundRecorderNote(kValid, Found("")));
    EXPECT_FALSE(UnboundRecorderNote({}, {RecorderLookup::Missing, {}}));
}

// The list of the recorder field and the binding check answer "is this recorder free" alike.
TEST(CarRules, FreeRecordersAreThoseBoundToNoCar)
{
    const QList<RecorderBinding> recorders{{"1", ""}, {"2", "А123ВС"}, {"3", "  "}, {"4", "В777ВВ"}};
    EXPECT_EQ(FreeRecorders(recorders), QStringList({"1", "3"}));
    for (const RecorderBinding& r : recorders)
        EXPECT_EQ(RecorderFreeFor(r.carNumber), FreeRecorders(recorders).contains(r.serial)) << r.serial.toStdString();
    EXPECT_TRUE(RecorderFreeFor("А123ВС", "А123ВС"));
    EXPECT_FALSE(RecorderFreeFor("А123ВС", "В777ВВ"));
}

TEST(CarRules, VoltageAndResistor)
{
    const QString missing = "%1: Не указано номинальное бортовое напряжение питания!Информация не добавлена!";
    const VerdictCase cases[] = {
        {"create, no number",
         VoltageVerdict(CarEdit::Create, std::nullopt),
         false,
         Show::Error,
         missing.arg("E1127"),
         {}},
        {"change, zero", VoltageVerdict(CarEdit::Change, 0), false, Show::Error, missing.arg("E1128"), {}},
        {"create, negative", VoltageVerdict(CarEdit::Create, -1200), false, Show::Error, missing.arg("E1127"), {}},
        {"change, 12 V", VoltageVerdict(CarEdit::Change, 1200), true, Show::Nothing, {}, {}},
    };
    for (const VerdictCase& c : cases)
        ExpectVerdict(c);
    EXPECT_EQ(StoredReferenceResistor(0), 10);
    EXPECT_EQ(StoredReferenceResistor(1), 1);
    EXPECT_EQ(StoredReferenceResistor(150), 150);
}

// The warnings do not stop a save; create warns of the resistor first, change of the factors first.
TEST(CarRules, SaveWarningsInEachCommandsOrder)
{
    const QString resistor = "Не указано значение образцового сопротивления!Будет использовано значение 10 Ом.";
    const QString speed = "Внимание! Вы выбрали датчик скорости,\r\nно не установили или не корректно установили "
                          "коэффициент пересчета скорости.\r\nДанные скорости регистрироваться не будут.";
    const QString tach = "Внимание! Вы выбрали датчик оборотов двигателя,\r\nно не установили или не корректно "
                         "установили коэффициент пересчета оборотов.\r\nДанные оборотов двигателя "
                         "регистрироваться не будут.";
    CarEquipment none;
    CarEquipment noFactors;
    noFactors.speedType = 1;
    noFactors.tachType = 2;
    CarEquipment factors = noFactors;
    factors.speedK = 0.5;
    factors.tachK = 2;
    const struct {
        const char* label;
        CarEdit command;
        CarEquipment equipment;
        int resistor;
        QStringList warnings;
    } cases[] = {
        {"nothing to say", CarEdit::Create, none, 100, {}},
        {"sensors with factors", CarEdit::Change, factors, 100, {}},
        {"create, all", CarEdit::Create, noFactors, 0, {resistor, speed, tach}},
        {"change, all", CarEdit::Change, noFactors, 0, {speed, tach, resistor}},
        {"resistor only", CarEdit::Change, none, 0, {resistor}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CarSaveWarnings(c.command, c.equipment, c.resistor), c.warnings) << c.label;
}

TEST(CarRules, ShownVerdictsHaveTheirKindAndButton)
{
    ScriptedInteraction ui;
    EXPECT_FALSE(ShowVerdict(ui, CarNumberVerdict(CarEdit::Create, "")));
    EXPECT_FALSE(ShowVerdict(ui, DuplicateVerdict("А1", TCarRefStore::Exists::Yes)));
    EXPECT_FALSE(ShowVerdict(ui, RecorderBindingVerdict(CarEdit::Create, "А1", {RecorderLookup::Failed, {}})));
    EXPECT_TRUE(ShowVerdict(ui, CarNumberVerdict(CarEdit::Create, "А1")));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].kind, "error");
    EXPECT_EQ(ui.messages()[0].button, "cancel");
    EXPECT_EQ(ui.messages()[1].kind, "warning");
    EXPECT_EQ(ui.messages()[1].button, "cancel");
}

} // namespace
