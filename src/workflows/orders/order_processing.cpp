#include "order_processing.h"

#include "order_chart_pictures.h"

#include "car_store.h"
#include "data.h"
#include "decode_tables_loader.h"

#include "core/decoding/decode_order.h"
#include "core/files/kdd_file.h"
#include "core/fuel/calc_statistics.h"
#include "core/fuel/fuel_events.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"

namespace {

struct TSourceMessages {
    QString events, statistics, dataFile;
};

const TSourceMessages& MessagesOf(TReadSource source)
{
    static const TSourceMessages carrier{QStringLiteral("E1757: Ошибка обработки протокола!"),
                                         QStringLiteral("E1730: Ошибка анализа протокола!"),
                                         QStringLiteral("E1731: Ошибка сохранения протокола!")};
    static const TSourceMessages file{QStringLiteral("E1755: Ошибка обработки протокола!"),
                                      QStringLiteral("E1752: Ошибка анализа протокола!"),
                                      QStringLiteral("E1753: Ошибка сохранения протокола!")};
    return source == TReadSource::Carrier ? carrier : file;
}

// The extra inputs of the header follow the stored car; their parameters stay as recorded.
void ExtraInputsToHeader(const TCarData& c, TOrderHeader& h)
{
    h.SetAInputBak2Type(c.AInputBak2Type);
    h.SetAInputBak2Descr(c.AInputBak2Descr);
    h.SetAInputBak2R0(c.AInputBak2R0);
    h.SetAInputBak2T0(c.AInputBak2T0);
    h.SetAInputBak2Param(c.AInputBak2Param);
    h.SetAInputBak2RObr(c.AInputBak2RObr);
    h.SetAInput6Type(c.AInput6Type);
    h.SetAInput6Descr(c.AInput6Descr);
    h.SetDInput3Type(c.DInput3Type);
    h.SetDInput3Descr(c.DInput3Descr);
    h.SetDInput3Level(c.DInput3Level);
    h.SetDInput4Type(c.DInput4Type);
    h.SetDInput4Descr(c.DInput4Descr);
    h.SetDInput4Level(c.DInput4Level);
}

// The decoding tables: the recorder's, else the header's (the decoding goes on either way).
TDecodeTables TablesFor(const TOrder& order, TData& data)
{
    TDecodeTables tables;
    if (!LoadDecodeTables(data, order.OrderCar, order.OrderHeader, data.ui(), tables))
        tables = DecodeTablesFromHeader(order.OrderCar, order.OrderHeader);
    return tables;
}

// The data file image of the read; false when it could not be made.
bool MakeDataStream(TOrder& order, const QString& dataPath)
{
    order.DataStream.clear();
    QByteArray stream;
    try {
        if (!SaveDataFile(dataPath, order.OrderHeader, order.Samples, &stream, order.SeriesStart, order.SeriesEnd,
                          nullptr))
            return false;
    } catch (const std::exception&) {
        return true; // an exception here is passed over, as a missing image
    }
    order.DataStream = stream;
    return true;
}

} // namespace

TCalcCar OrderCalcCar(const TOrder& order)
{
    TCalcCar car = CalcCarFrom(order.OrderCar);
    car.CarBestRPM = order.OrderHeader.CarBestRPM();
    return car;
}

bool TakeOrderCar(TOrder& order, TData& data, TReadSource source)
{
    std::optional<TDbRow> row;
    if (!TCarStore(data).find(order.OrderCar.CarNumber, row))
        return false;
    TOrderHeader& h = order.OrderHeader;
    TCarData& car = order.OrderCar;
    if (!row) {
        const QString number = car.CarNumber;
        FillCarFromHeader(car, h);
        car.CarNumber = number;
        car.InUse = true;
        return true;
    }
    // The tank tables stay: decoding takes the recorder's.
    const QByteArray tank1 = car.Tank1K, tank2 = car.Tank2K;
    FillCarFromRow(car, row->values());
    car.Tank1K = tank1;
    car.Tank2K = tank2;
    ExtraInputsToHeader(car, h);
    if (source == TReadSource::File) {
        h.SetCarSpeedType(uint8_t(car.CarSpeedType));
        h.SetCarSpeedK(car.CarSpeedK);
        h.SetCarTachType(uint8_t(car.CarTachType));
        h.SetCarTachK(car.CarTachK);
    }
    return true;
}

int ProcessOrder(TOrderContext& context, TReadSource source)
{
    TOrder& order = context.Order;
    Interaction& ui = context.Ui();
    const TSourceMessages& messages = MessagesOf(source);
    order.OrderHeader.SetCarTank1Vol(uint16_t(order.OrderCar.CarTank1Vol));
    order.OrderHeader.SetCarTank2Vol(uint16_t(order.OrderCar.CarTank2Vol));

    const TDecodeTables tables = TablesFor(order, context.Data());
    std::optional<TDecodeResult> decoded =
        DecodeProtocol(order.Records, &order.OrderCar, tables, order.OrderHeader.CarUsePowerForTemp() != 0,
                       context.Settings.Decode);
    if (!decoded)
        decoded.emplace(); // nothing decoded: an empty series at time 0, which the next step refuses
    order.Samples = std::move(decoded->Samples);
    order.SeriesStart = DateTimeFromDays(decoded->StartTime);
    order.SeriesEnd = DateTimeFromDays(decoded->EndTime);

    const TCalcCar car = OrderCalcCar(order);
    if (!MarkFuelEvents(order.Samples, car, context.Settings.Filter)) {
        ui.error(messages.events);
        return 3;
    }
    TProtokolCalcData calc;
    double from = 0, to = 0;
    if (!CalcStatistics(order.Samples, car, calc, from, to, decoded->StartTime)) {
        ui.error(messages.statistics);
        return 3;
    }
    order.SetStatistics(calc, car);
    DrawOrderPictures(order, car);
    if (!MakeDataStream(order, context.Storage.DataPath)) {
        ui.error(messages.dataFile);
        return 3;
    }
    order.Edit([&order](TOrderFields& f) {
        f.RegStartRecordDate = order.SeriesStart;
        f.RegEndRecordDate = order.SeriesEnd;
    });
    order.SetOrderState(osRead);
    return 0;
}
