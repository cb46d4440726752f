#include "car_rules.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/carrier_text.h"
#include "core/recorder/serial_number.h"

namespace {

constexpr int kDefaultResistor = 10;

TCarVerdict Refuse(TCarVerdict::Show show, const QString& message)
{
    TCarVerdict v;
    v.ok = false;
    v.show = show;
    v.message = message;
    return v;
}

TCarVerdict Error(const QString& message)
{
    return Refuse(TCarVerdict::Show::Error, message);
}

TCarVerdict Accept(const QString& text = {})
{
    TCarVerdict v;
    v.text = text;
    return v;
}

QString EmptyNumberMessage(CarEdit command)
{
    switch (command) {
    case CarEdit::Create:
        return "E1101: Не задан номер автомобиля: Информация не добавлена!";
    case CarEdit::Change:
        return "E1109: Не задан номер автомобиля: Информация не изменена!";
    case CarEdit::Delete:
        break;
    }
    return "E1106: Не задан номер автомобиля: Информация не удалена!";
}

const char* CodeFor(CarEdit command, const char* create, const char* change)
{
    return command == CarEdit::Create ? create : change;
}

const QString kResistorWarning = "Не указано значение образцового сопротивления!Будет использовано значение 10 Ом.";
const QString kSpeedFactorWarning = "Внимание! Вы выбрали датчик скорости,\r\nно не установили или не корректно "
                                    "установили коэффициент пересчета скорости.\r\nДанные скорости регистрироваться "
                                    "не будут.";
const QString kTachFactorWarning = "Внимание! Вы выбрали датчик оборотов двигателя,\r\nно не установили или не "
                                   "корректно установили коэффициент пересчета оборотов.\r\nДанные оборотов "
                                   "двигателя регистрироваться не будут.";

} // namespace

bool ShowVerdict(Interaction& ui, const TCarVerdict& v)
{
    switch (v.show) {
    case TCarVerdict::Show::Error:
        ui.error(v.message);
        break;
    case TCarVerdict::Show::Warning:
        ui.warning(v.message);
        break;
    case TCarVerdict::Show::WarningCancel:
        ui.warningCancel(v.message);
        break;
    case TCarVerdict::Show::Nothing:
        break;
    }
    return v.ok;
}

TCarVerdict CarNumberVerdict(CarEdit command, const QString& typed)
{
    const QString number = CarrierKey(typed);
    if (number.trimmed().isEmpty())
        return Error(EmptyNumberMessage(command));
    if (command != CarEdit::Create)
        return Accept(number); // names an existing row: a longer text finds none
    // The number goes onto carriers and names the row: refused, never cut, when it breaks the rule.
    const TTextVerdict text = CheckCarrierText(CarrierText::CarNumber, typed);
    if (!text) {
        TCarVerdict v = Refuse(TCarVerdict::Show::WarningCancel, text.message);
        v.focusNumber = true;
        return v;
    }
    return Accept(text.text);
}

TCarVerdict DuplicateVerdict(const QString& number, TCarRefStore::Exists exists)
{
    switch (exists) {
    case TCarRefStore::Exists::Yes: {
        TCarVerdict v = Refuse(TCarVerdict::Show::WarningCancel,
                               QString("Автомобиль гос.номер \"%1\" уже есть в базе данных!").arg(number));
        v.focusNumber = v.selectNumber = true;
        return v;
    }
    case TCarRefStore::Exists::Failed:
        return Error("E1131: Ошибка при контроле данных!");
    case TCarRefStore::Exists::No:
        break;
    }
    return Accept(number);
}

bool RecorderFreeFor(const QString& boundCar, const QString& number)
{
    const QString car = boundCar.trimmed();
    return car.isEmpty() || car == number;
}

QStringList FreeRecorders(const QList<RecorderBinding>& recorders)
{
    QStringList serials;
    for (const RecorderBinding& r : recorders)
        if (RecorderFreeFor(r.carNumber))
            serials << r.serial;
    return serials;
}

TCarVerdict RecorderSerialVerdict(CarEdit command, const QString& typed)
{
    const QString serial = typed.trimmed().toUpper();
    if (serial.isEmpty() || SerialTextIsValid(serial))
        return Accept(serial);
    TCarVerdict v = Error(QString("%1: Указан неверный серийный номер регистратора: Информация не добавлена!")
                              .arg(CodeFor(command, "E1102", "E1110")));
    v.text = serial; // shown upper case all the same
    return v;
}

TCarVerdict RecorderBindingVerdict(CarEdit command, const QString& number, const RecorderLookup& r)
{
    switch (r.status) {
    case RecorderLookup::Failed:
        return Refuse(TCarVerdict::Show::Nothing, {});
    case RecorderLookup::Missing:
        if (command == CarEdit::Create)
            return Accept(); // stored without the binding (UnboundRecorderNote)
        return Error("E1112: Указанного регистратора нет в базе данных!: Информация не добавлена! "
                     "Сначала внесите регистратор в базу данных");
    case RecorderLookup::Found:
        break;
    }
    if (!RecorderFreeFor(r.carNumber, number))
        return Error(QString("%1: Указанный регистратор привязан к другому (%2) автомобилю!: Информация не добавлена!")
                         .arg(CodeFor(command, "E1103", "E1111"), r.carNumber));
    return Accept();
}

std::optional<QString> UnboundRecorderNote(const QString& serial, const RecorderLookup& lookup)
{
    if (serial.isEmpty() || lookup.status != RecorderLookup::Missing)
        return std::nullopt;
    return QString("Регистратор %1 не найден в базе данных и не привязан к автомобилю.").arg(serial);
}

TCarVerdict VoltageVerdict(CarEdit command, std::optional<int> centivolts)
{
    if (!centivolts || *centivolts <= 0)
        return Error(QString("%1: Не указано номинальное бортовое напряжение питания!Информация не добавлена!")
                         .arg(CodeFor(command, "E1127", "E1128")));
    return Accept();
}

int StoredReferenceResistor(int typed)
{
    return typed < 1 ? kDefaultResistor : typed;
}

QStringList CarSaveWarnings(CarEdit command, const CarEquipment& e, int typedResistor)
{
    QStringList factors;
    if (e.speedType != 0 && e.speedK <= 0)
        factors << kSpeedFactorWarning;
    if (e.tachType != 0 && e.tachK <= 0)
        factors << kTachFactorWarning;
    const QStringList resistor = typedResistor < 1 ? QStringList{kResistorWarning} : QStringList{};
    return command == CarEdit::Create ? resistor + factors : factors + resistor;
}
