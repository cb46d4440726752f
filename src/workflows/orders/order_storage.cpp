#include "order_storage.h"

#include "order_columns.h"

#include "car_store.h"
#include "data.h"
#include "order_store.h"
#include "recorder_store.h"

#include "core/files/kdd_file.h"
#include "core/files/work_dirs.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/criterion_field.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kAskNoCar = QStringLiteral("Не указан госномер автомобиля. Все равно сохранить?");
const QString kAskUnknownCar =
    QStringLiteral("В базе данных отсутствует автомобиль\r\nс указаным госномером. Все равно сохранить?");
const QString kAskNoRecorder =
    QStringLiteral("В базе данных отсутствует информация о регистраторе на данном автомобиле\r\nВсе равно сохранить?");
const QString kE1702 = QStringLiteral("E1702: Ошибка сохранения протокола!");
const QString kE1703 = QStringLiteral("E1703: Ошибка выполнения операции с базой данных!");
const TOpCodes kSaveCodes{QStringLiteral("E1704: Ошибка при сохранении! Попробуйте повторить операцию"),
                          QStringLiteral("E1705: Ошибка при сохранении! Попробуйте повторить операцию")};
const QString kE1706 =
    QStringLiteral("E1706: Ошибка при внесении задания в базу данных! Попробуйте повторить операцию");
const QString kE1701 = QStringLiteral("E1701: Указанного задания нет в базе данных!");

// A read order keeps its samples in a further data file at every save. A save that then stores
// nothing removes its file again (no row would name it) and the order names its previous file.
class TSaveDataFile {
public:
    explicit TSaveDataFile(TOrder& order) : order_(order), previous_(order.Fields().OrderFileName) {}
    TSaveDataFile(const TSaveDataFile&) = delete;
    TSaveDataFile& operator=(const TSaveDataFile&) = delete;
    ~TSaveDataFile()
    {
        if (written_.isEmpty())
            return;
        QFile::remove(written_);
        TOrderFields f = order_.Fields();
        f.OrderFileName = previous_;
        order_.SetStoredFields(f);
    }

    bool write(const QString& dataPath, Interaction& ui)
    {
        if (!MakeWorkDirectory(dataPath, &ui)) {
            ui.error(kE1702);
            return false;
        }
        bool ok = false;
        try {
            ok = SaveDataFile(dataPath, order_.OrderHeader, order_.Samples, nullptr, order_.SeriesStart,
                              order_.SeriesEnd, &written_);
        } catch (const std::exception&) {
            ok = false; // the samples would be lost with the window: the save fails instead
        }
        if (!ok) {
            written_.clear();
            ui.error(kE1702);
            return false;
        }
        order_.Edit([this](TOrderFields& f) { f.OrderFileName = QFileInfo(written_).fileName(); });
        return true;
    }
    // The row names the file now: it stays.
    void keep() { written_.clear(); }

private:
    TOrder& order_;
    const QString previous_;
    QString written_;
};

enum class TCheck { Ok, Refused, DbError };

// The car and its recorder as the database knows them, before the order is issued.
TCheck TakeCarAndRecorder(TOrder& order, TData& data)
{
    const QString car = order.Fields().CarNumber;
    order.OrderHeader = TOrderHeader{};
    std::optional<TDbRow> carRow, recorderRow;
    TCarStore cars(data);
    if (!cars.find(car, carRow))
        return TCheck::DbError;
    if (!carRow) {
        if (!data.ui().askYesNo(kAskUnknownCar))
            return TCheck::Refused;
    } else {
        TCarData c;
        FillCarFromRow(c, carRow->values());
        StoreCarInHeader(c, order.OrderHeader);
        order.OrderHeader.SetCarTypeName(order.Fields().CarTypeName); // as the window shows it
    }
    TRecorderStore recorders(data);
    if (!recorders.findByCar(car, recorderRow))
        return TCheck::DbError;
    if (!recorderRow)
        return data.ui().askYesNo(kAskNoRecorder) ? TCheck::Ok : TCheck::Refused;
    const QString serial = recorderRow->text("RegSerNum").trimmed();
    order.Edit([&serial](TOrderFields& f) { f.RegSerNum = serial; });
    return TCheck::Ok;
}

// The dates a stored order must keep in order; the row holds their days.
bool DatesInOrder(const TOrderFields& f, Interaction& ui)
{
    if (f.OrderEndDate.date() < f.OrderStartDate.date()) {
        ui.warning(QStringLiteral("Неверно задан интервал отчетного периода!"));
        return false;
    }
    if (f.LastEditDate.date() < f.CreationDate.date()) {
        ui.warning(QStringLiteral("Дата последнего редактирования меньше даты создания задания!"));
        return false;
    }
    if (f.OrderCompleteDate.date() < f.CreationDate.date()) {
        ui.warning(QStringLiteral("Дата выполнения задания меньше даты создания!"));
        return false;
    }
    return true;
}

// Writes the row; for a new order, the number the database gave it (0 when none).
bool WriteRow(TOrder& order, TData& data, int& newNumber)
{
    TOrderStore store(data);
    newNumber = 0;
    if (order.IsNewOrder)
        return data.RunOperation(kSaveCodes,
                                 [&] { return store.insert(OrderColumns(order, TOrderWrite::Insert), newNumber); });
    // An update that finds no row (deleted meanwhile) has stored nothing: it fails.
    return data.RunOperation(
        kSaveCodes, [&] { return store.updateExisting(order.OrderNumber, OrderColumns(order, TOrderWrite::Update)); });
}

// After an insert: the number the insert itself returned names the row. Looking the row up again
// could fail after the insert had committed, and the next save would insert the order twice.
bool TakeNewNumber(TOrder& order, TData& data, bool inserted, int newNumber)
{
    if (!inserted || newNumber <= 0) {
        data.ui().error(kE1706);
        return false;
    }
    order.OrderNumber = newNumber;
    return true;
}

} // namespace

bool SaveOrder(TOrder& order, TOrderStorage& storage)
{
    TData& data = storage.Data;
    Interaction& ui = data.ui();
    if (order.Fields().CarNumber.isEmpty() && !ui.askYesNo(kAskNoCar))
        return false;
    const int state = order.State();
    TSaveDataFile dataFile(order);
    if ((state == osCompleted || state == osRead) && !order.Samples.empty() && !dataFile.write(storage.DataPath, ui))
        return false;
    if (state == osCreated || state == osIssued) {
        const TCheck check = TakeCarAndRecorder(order, data);
        if (check == TCheck::DbError)
            ui.error(kE1703);
        if (check != TCheck::Ok)
            return false;
    }
    if (order.Modified())
        order.Edit([](TOrderFields& f) { f.LastEditDate = QDateTime::currentDateTime(); });
    if (!DatesInOrder(order.Fields(), ui))
        return false;

    const bool wasModified = order.Modified();
    const bool wasNew = order.IsNewOrder;
    int newNumber = 0;
    bool ok = WriteRow(order, data, newNumber);
    if (ok)
        dataFile.keep();
    if (wasNew)
        ok = TakeNewNumber(order, data, ok, newNumber);
    if (wasNew)
        order.IsNewOrder = !ok;
    if (wasModified)
        order.SetModified(!ok);
    return ok;
}

bool LoadOrder(TOrder& order, int orderNumber, TOrderStorage& storage)
{
    TData& data = storage.Data;
    order.Clear(QDateTime::currentDateTime());
    order.IsNewOrder = false;
    order.OrderNumber = orderNumber;
    std::optional<TDbRow> row;
    TOrderStore store(data);
    if (!store.find(orderNumber, row) || !row) {
        data.ui().error(kE1701);
        return false;
    }
    FillOrderFromRow(order, *row);
    FillHeaderFromRow(order.OrderHeader, *row);
    std::optional<TDbRow> carRow;
    if (TCarStore(data).find(order.OrderHeader.CarNumber(), carRow) && carRow) {
        TCarData c;
        FillCarFromRow(c, carRow->values());
        TOrderHeader& h = order.OrderHeader;
        h.SetCarSpeedType(uint8_t(c.CarSpeedType));
        h.SetCarSpeedK(c.CarSpeedK);
        h.SetCarTachType(uint8_t(c.CarTachType));
        h.SetCarTachK(c.CarTachK);
        h.SetCarFuelMeasureType(uint8_t(c.CarFuelMeasureType));
        h.SetCarIncCriterion(CriterionField(c.CarIncCriterion));
        h.SetCarDecCriterion(CriterionField(c.CarDecCriterion));
    }
    order.OrderCar = TCarData{};
    FillCarFromHeader(order.OrderCar, order.OrderHeader);
    order.SeriesStart = order.Fields().RegStartRecordDate;
    order.SeriesEnd = order.Fields().RegEndRecordDate;
    order.SetStoredStatistics(order.Calc()); // the second tank follows the stored car
    order.SetOrderState(row->integer("OrderState"));
    order.SetModified(false);
    return true;
}
