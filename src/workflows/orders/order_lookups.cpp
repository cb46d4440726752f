#include "order_lookups.h"

#include "order.h"

#include "car_store.h"
#include "car_type_store.h"
#include "data.h"
#include "recorder_store.h"

namespace {
QString CarTypeNameOf(TData& data, const QString& car)
{
    std::optional<TDbRow> carRow, typeRow;
    if (!TCarStore(data).find(car, carRow) || !carRow)
        return {};
    if (!TCarTypeStore(data).find(carRow->integer("CarTypeRef"), typeRow) || !typeRow)
        return {};
    return typeRow->text("TypeName");
}
} // namespace

QStringList OrderCarNumbers(TData& data)
{
    std::vector<TDbRow> rows;
    QStringList numbers;
    if (!data.Select("SELECT CarNumber FROM T_Cars", {}, rows))
        return numbers;
    for (const TDbRow& r : rows)
        if (!r.isNull("CarNumber"))
            numbers << r.text("CarNumber");
    return numbers;
}

QStringList OrderDriverNames(TData& data)
{
    std::vector<TDbRow> rows;
    QStringList names;
    if (!data.Select("SELECT * FROM T_Drivers", {}, rows))
        return names;
    for (const TDbRow& r : rows) {
        QString name;
        for (const char* part : {"DriverSName", "DriverName", "DriverFName"})
            if (!r.isNull(part))
                name += r.text(part) + ' ';
        names << name.trimmed();
    }
    return names;
}

TTextVerdict ChangeOrderCarNumber(TOrder& order, const QString& text, TData& data)
{
    TTextVerdict verdict = order.EditTyped([&text](TOrderFields& f) { f.CarNumber = text; });
    if (!verdict)
        return verdict;
    order.SetModified(true);
    const QString car = order.Fields().CarNumber;
    if (car.isEmpty())
        return verdict;
    std::optional<TDbRow> recorder;
    const QString serial =
        TRecorderStore(data).findByCar(car, recorder) && recorder ? recorder->text("RegSerNum") : QString();
    const QString type = CarTypeNameOf(data, car);
    order.Edit([&serial, &type](TOrderFields& f) {
        f.RegSerNum = serial;
        f.CarTypeName = type;
    });
    return verdict;
}
