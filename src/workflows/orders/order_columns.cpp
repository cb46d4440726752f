#include "order_columns.h"
#include "core/recorder/date_time.h"

#include "core/fuel/fuel_actions_blob.h"
#include "core/recorder/criterion_field.h"
#include "core/settings/program_locale.h"
#include "gif_encoder.h"

#include <cmath>

namespace {

QVariant NullDateTime()
{
    return QVariant(QMetaType(QMetaType::QDateTime));
}

// Values the window shows as dates are stored as their day.
QVariant Day(const QDateTime& t)
{
    return t.isValid() ? QVariant(MidnightOf(t.date())) : NullDateTime();
}

// Values shown with their time to the second.
QVariant Seconds(const QDateTime& t)
{
    if (!t.isValid())
        return NullDateTime();
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second()));
}

QString SerialStored(const QString& serial)
{
    return serial.trimmed().isEmpty() ? kEmptySerialText : serial;
}
QString SerialLoaded(const QString& stored)
{
    return QString(stored).remove(' ') == QLatin1String("...-.") ? QString() : stored;
}

double Litres(int32_t centilitres)
{
    return centilitres / 100.0;
}
int32_t Centilitres(double litres)
{
    return int32_t(std::llround(litres * 100.0));
}
// Halves to even, as stored seconds and whole numbers are read back.
int32_t Whole(double v)
{
    return std::isfinite(v) ? int32_t(std::nearbyint(v)) : 0;
}

QByteArray PictureBytes(const TOrderPicture& p)
{
    const QByteArray gif = p.Gif.isEmpty() ? EncodeGif(p.Image) : p.Gif;
    return gif.isEmpty() ? QByteArray("") : gif; // an empty picture is an empty blob, not NULL
}

void PutHeaderValues(QVariantMap& v, const TOrderHeader& h)
{
    v["CarTank1Vol"] = h.CarTank1Vol();
    v["CarTank2Vol"] = h.CarTank2Vol();
    v["CarMinRPM"] = h.CarMinRPM();
    v["CarMaxRPM"] = h.CarMaxRPM();
    v["CarMaxIdleRPM"] = h.CarMaxIdleRPM();
    v["CarBestRPM"] = h.CarBestRPM();
    v["CarTypGSM"] = double(h.CarGSM());
    v["CarUsePowerForVolume"] = int(h.CarUsePowerForVolume());
    v["CarUPower"] = h.CarUPower();
    v["CarIncCriterion"] = h.CarIncCriterion();
    v["CarDecCriterion"] = h.CarDecCriterion();
}

void PutStatistics(QVariantMap& v, const TProtokolCalcData& c)
{
    v["AverSpeed"] = double(c.AverSpeed);
    v["AverSpeedTotal"] = double(c.AverSpeedTotal);
    v["MaxSpeed"] = double(c.MaxSpeed);
    v["PathReal"] = double(c.PathReal);
    v["PathRol"] = double(c.PathRol);
    v["EngineActiveTime"] = double(c.EngineActiveTime);
    v["EngineIdleTime"] = double(c.EngineIdleTime);
    v["StopTime"] = double(c.StopTime);
    v["TotalTime"] = double(c.TotalTime);
    v["RolTime"] = double(c.RolTime);
    v["StartFuelVol1"] = Litres(c.StartFuelVol1);
    v["StartFuelVol2"] = Litres(c.StartFuelVol2);
    v["EndFuelVol1"] = Litres(c.EndFuelVol1);
    v["EndFuelVol2"] = Litres(c.EndFuelVol2);
    v["FuelExpIdle"] = Litres(c.FuelExpIdle);
    v["FuelExpTotal"] = Litres(c.FuelExpTotal);
    v["FuelExpTotalClean"] = Litres(c.FuelExpTotalClean);
    v["TotalFuelInc"] = Litres(c.TotalFuelInc);
    v["TotalFuelDec"] = Litres(c.TotalFuelDec);
    v["FuelIncCount"] = c.FuelIncCount;
    v["FuelDecCount"] = c.FuelDecCount;
    v["AverGSM"] = double(c.AverGSM);
    v["AverRPM"] = c.AverRPM;
    v["RegOffCount"] = c.RegOffCount;
    v["FuelActions"] = FuelActionsToBlob(c.FuelActions);
}

TProtokolCalcData StatisticsFromRow(const TDbRow& r)
{
    TProtokolCalcData c;
    c.AverSpeed = Whole(r.real("AverSpeed"));
    c.AverSpeedTotal = Whole(r.real("AverSpeedTotal"));
    c.MaxSpeed = Whole(r.real("MaxSpeed"));
    c.PathReal = Whole(r.real("PathReal"));
    c.PathRol = Whole(r.real("PathRol"));
    c.EngineActiveTime = Whole(r.real("EngineActiveTime"));
    c.EngineIdleTime = Whole(r.real("EngineIdleTime"));
    c.StopTime = Whole(r.real("StopTime"));
    c.TotalTime = Whole(r.real("TotalTime"));
    c.RolTime = Whole(r.real("RolTime"));
    c.StartFuelVol1 = Centilitres(r.real("StartFuelVol1"));
    c.StartFuelVol2 = Centilitres(r.real("StartFuelVol2"));
    c.EndFuelVol1 = Centilitres(r.real("EndFuelVol1"));
    c.EndFuelVol2 = Centilitres(r.real("EndFuelVol2"));
    c.FuelExpIdle = Centilitres(r.real("FuelExpIdle"));
    c.FuelExpTotal = Centilitres(r.real("FuelExpTotal"));
    c.FuelExpTotalClean = Centilitres(r.real("FuelExpTotalClean"));
    c.TotalFuelInc = Centilitres(r.real("TotalFuelInc"));
    c.TotalFuelDec = Centilitres(r.real("TotalFuelDec"));
    c.FuelIncCount = r.integer("FuelIncCount");
    c.FuelDecCount = r.integer("FuelDecCount");
    c.AverGSM = r.real("AverGSM");
    c.AverRPM = r.integer("AverRPM");
    c.RegOffCount = r.integer("RegOffCount");
    c.FuelActions = FuelActionsFromBlob(r.bytes("FuelActions"));
    return c;
}

const char* const kPictureColumns[ocChartCount] = {"FuelGraph", "PathGraph", "SpeedGraph", "TachoGraph",
                                                   "DailyMoveTimeGraph"};

} // namespace

QString DescriptionToStored(const QString& text)
{
    if (text.isEmpty())
        return QString("");
    QString out;
    for (const QString& line : text.split('\n'))
        out += line + QStringLiteral("\r\n");
    return out;
}

QString DescriptionFromStored(const QString& stored)
{
    QString s = stored;
    if (s.endsWith(QLatin1String("\r\n")))
        s.chop(2);
    else if (s.endsWith('\n'))
        s.chop(1);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

QVariantMap OrderColumns(const TOrder& order, TOrderWrite write)
{
    const TOrderFields& f = order.Fields();
    QVariantMap v;
    v["Original"] = f.Original ? 1 : 0;
    v["OrderComplete"] = f.OrderComplete ? 1 : 0;
    v["OrderStartDate"] = Day(f.OrderStartDate);
    v["OrderEndDate"] = Day(f.OrderEndDate);
    v["LastEditDate"] = Day(f.LastEditDate);
    v["CreationDate"] = Day(f.CreationDate);
    v["OrderCompleteDate"] = Day(f.OrderCompleteDate);
    v["DocDate"] = Day(f.DocDate);
    v["LastEditName"] = f.LastEditName;
    v["CreatorName"] = f.CreatorName;
    v["OrderCompleteName"] = f.OrderCompleteName;
    v["DocNum"] = f.DocNum;
    v["PathName"] = f.PathName;
    v["CarTypeName"] = f.CarTypeName;
    v["OrderFileName"] = f.OrderFileName;
    v["RecorderInitDate"] = Day(f.CarrierInitDate);
    v["RecorderInitName"] = f.CarrierInitName;
    v["RecorderReadDate"] = Day(f.CarrierReadDate);
    v["RecorderReadName"] = f.CarrierReadName;
    v["StartRecordDate"] = Seconds(f.RegStartRecordDate);
    v["EndRecordDate"] = Seconds(f.RegEndRecordDate);
    v["CarNumber"] = f.CarNumber;
    for (int i = 0; i < 4; ++i)
        v[QString("Driver%1Name").arg(i + 1)] = f.Drivers[size_t(i)];
    v["Path"] = f.Path;
    const QString description = DescriptionToStored(f.OrderDescLong);
    v["OrderDescLong"] = description;
    // The row's car description column takes the order description when the row is made and is
    // emptied by every later save.
    v["CarDescLong"] = write == TOrderWrite::Insert ? description : QString("");
    v["RegSerNum"] = SerialStored(f.RegSerNum);
    v["CarrierSerNum"] = SerialStored(f.CarrierSerNum);
    PutHeaderValues(v, order.OrderHeader);
    PutStatistics(v, order.Calc());
    for (int i = 0; i < ocChartCount; ++i)
        v[kPictureColumns[i]] = PictureBytes(order.Pictures[size_t(i)]);
    v["OrderState"] = order.State();
    v["GUID"] = GuidText(order.OrderGuid);
    // Texts are stored as texts, the empty ones too (a null QString would be bound as NULL).
    for (QVariant& value : v)
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            value = QString("");
    return v;
}

void FillOrderFromRow(TOrder& order, const TDbRow& r)
{
    order.OrderNumber = r.integer("OrderUID");
    order.OrderGuid = QUuid::fromString(r.text("GUID"));
    order.Caption = StoredOrderCaption(r.text("CarNumber"), r.value("OrderStartDate").toDateTime(),
                                       r.value("OrderEndDate").toDateTime());
    TOrderFields f = order.Fields();
    auto date = [&r](const char* c) { return r.value(c).toDateTime(); };
    f.Original = r.integer("Original") == 1;
    f.OrderComplete = r.integer("OrderComplete") == 1;
    f.OrderStartDate = date("OrderStartDate");
    f.OrderEndDate = date("OrderEndDate");
    f.PathName = r.text("PathName");
    f.DocNum = r.text("DocNum");
    f.DocDate = date("DocDate");
    f.CarNumber = r.text("CarNumber");
    f.CreationDate = date("CreationDate");
    f.CreatorName = r.text("CreatorName");
    f.LastEditDate = date("LastEditDate");
    f.LastEditName = r.text("LastEditName");
    f.OrderCompleteDate = date("OrderCompleteDate");
    f.OrderCompleteName = r.text("OrderCompleteName");
    f.OrderFileName = r.text("OrderFileName");
    f.CarTypeName = r.text("CarTypeName");
    for (int i = 0; i < 4; ++i)
        f.Drivers[size_t(i)] = r.text(QString("Driver%1Name").arg(i + 1));
    f.Path = r.integer("Path");
    f.RegSerNum = SerialLoaded(r.text("RegSerNum"));
    f.CarrierSerNum = SerialLoaded(r.text("CarrierSerNum"));
    f.CarrierInitName = r.text("RecorderInitName");
    f.CarrierReadName = r.text("RecorderReadName");
    f.CarrierInitDate = date("RecorderInitDate");
    f.CarrierReadDate = date("RecorderReadDate");
    f.RegStartRecordDate = date("StartRecordDate");
    f.RegEndRecordDate = date("EndRecordDate");
    f.OrderDescLong = DescriptionFromStored(r.text("OrderDescLong"));
    order.SetStoredFields(f);
    for (int i = 0; i < ocChartCount; ++i)
        order.Pictures[size_t(i)] = TOrderPicture{QImage(), r.bytes(kPictureColumns[i])};
    order.SetStoredStatistics(StatisticsFromRow(r));
}

void FillHeaderFromRow(TOrderHeader& h, const TDbRow& r)
{
    auto date = [&r](const char* c) { return r.value(c).toDateTime(); };
    h.SetOrderStartDate(date("OrderStartDate"));
    h.SetOrderEndDate(date("OrderEndDate"));
    h.SetCreationDate(date("CreationDate"));
    h.SetLastEditDate(date("LastEditDate"));
    h.SetRecorderInitDate(date("RecorderInitDate"));
    h.SetDocDate(date("DocDate"));
    h.SetCreatorName(r.text("CreatorName"));
    h.SetLastEditName(r.text("LastEditName"));
    h.SetRecorderInitName(r.text("RecorderInitName"));
    h.SetDocNum(r.text("DocNum"));
    h.SetPath(uint16_t(r.integer("Path")));
    h.SetPathName(r.text("PathName"));
    h.SetCarrierSerNum(r.text("CarrierSerNum"));
    h.SetRegSerNum(r.text("RegSerNum"));
    h.SetCarNumber(r.text("CarNumber"));
    h.SetCarTypeName(r.text("CarTypeName"));
    h.SetCarTank1Vol(uint16_t(r.integer("CarTank1Vol")));
    h.SetCarTank2Vol(uint16_t(r.integer("CarTank2Vol")));
    h.SetCarMinRPM(uint16_t(r.integer("CarMinRPM")));
    h.SetCarMaxRPM(uint16_t(r.integer("CarMaxRPM")));
    h.SetCarMaxIdleRPM(uint16_t(r.integer("CarMaxIdleRPM")));
    h.SetCarBestRPM(uint16_t(r.integer("CarBestRPM")));
    h.SetCarGSM(r.real("CarTypGSM"));
    h.SetCarUPower(r.integer("CarUPower"));
    h.SetCarUsePowerForVolume(uint8_t(r.integer("CarUsePowerForVolume")));
    h.SetCarIncCriterion(CriterionField(r.integer("CarIncCriterion")));
    h.SetCarDecCriterion(CriterionField(r.integer("CarDecCriterion")));
    for (int i = 0; i < hdr::DriverCount; ++i)
        h.SetDriverName(i, r.text(QString("Driver%1Name").arg(i + 1)));
    h.SetGuid(QUuid::fromString(r.text("GUID")));
}

QString StoredOrderCaption(const QString& carNumber, const QDateTime& start, const QDateTime& end)
{
    const QString format = ShortDateFormatTwoDigitYear();
    return QStringLiteral("Задание: \"%1\" %2-%3").arg(carNumber, start.toString(format), end.toString(format));
}
