#include "record_import.h"

#include "car_store.h"
#include "data.h"
#include "grad_store.h"
#include "recorder_store.h"

#include "core/interfaces/interaction.h"

#include <QMetaType>

namespace {

QString Added(const char* code)
{
    return QString::fromUtf8(code) +
           QStringLiteral(": Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию");
}

// Characters below code 33 (blanks, control characters, zero bytes) cut at both ends.
QString TrimBelow33(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from].unicode() < 33)
        ++from;
    while (to > from && text[to - 1].unicode() < 33)
        --to;
    return text.mid(from, to - from);
}

// A zero date of the record is no date.
QVariant DateOrNull(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
}

double Real(long double v)
{
    return double(v);
}

QVariantMap CarColumns(const TOrderHeader& r, const TRecordImport& how)
{
    QVariantMap c{{"CarNumber", r.CarNumber()},
                  {"InUse", 1},
                  {"CarGSM", Real(r.CarGSM())},
                  {"CarTank1Vol", r.CarTank1Vol()},
                  {"CarTank2Vol", r.CarTank2Vol()},
                  {"CarMinRPM", r.CarMinRPM()},
                  {"CarMaxRPM", r.CarMaxRPM()},
                  {"CarMaxIdleRPM", r.CarMaxIdleRPM()},
                  {"CarBestRPM", r.CarBestRPM()},
                  {"CarDescLong", how.trimDescription ? TrimBelow33(r.CarDescLong()) : r.CarDescLong()},
                  {"CarUsePowerForVolume", r.CarUsePowerForVolume()},
                  {"CarUPower", r.CarUPower()},
                  {"CarIncCriterion", r.CarIncCriterion()},
                  {"CarDecCriterion", r.CarDecCriterion()},
                  {"CarSpeedType", r.CarSpeedType()},
                  {"CarSpeedK", Real(r.CarSpeedK())},
                  {"CarTachType", r.CarTachType()},
                  {"CarTachK", Real(r.CarTachK())},
                  {"CarFuelMeasureType", r.CarFuelMeasureType()},
                  {"CarFuelMeasureRObr", Real(r.CarFuelMeasureRObr())}};
    if (!how.withExtraInputs)
        return c;
    c.insert({{"AInputBak2Type", r.AInputBak2Type()},
              {"AInputBak2Descr", r.AInputBak2Descr()},
              {"AInputBak2R0", Real(r.AInputBak2R0())},
              {"AInputBak2T0", Real(r.AInputBak2T0())},
              {"AInputBak2RObr", Real(r.AInputBak2RObr())},
              {"AInputBak2Param", Real(r.AInputBak2Param())},
              {"AInput6Type", r.AInput6Type()},
              {"AInput6Descr", r.AInput6Descr()},
              {"DInput3Type", r.DInput3Type()},
              {"DInput3Descr", r.DInput3Descr()},
              {"DInput3Level", r.DInput3Level()},
              {"DInput4Type", r.DInput4Type()},
              {"DInput4Descr", r.DInput4Descr()},
              {"DInput4Level", r.DInput4Level()},
              {"AInput6Param", Real(r.AInput6Param())},
              {"DInput3Param", Real(r.DInput3Param())},
              {"DInput4Param", Real(r.DInput4Param())},
              // The car file carries the temperature sensor's supply-voltage switch with the inputs.
              {"CarUsePowerForTemp", r.CarUsePowerForTemp()}});
    return c;
}

// A tank table field holds a table when its point count is not 0.
bool HoldsTable(const QByteArray& field)
{
    return field.size() >= 4 && (field[0] | field[1] | field[2] | field[3]) != 0;
}

// What binding the recorder to the record's car writes. A new row takes the record's tables as they
// are; a rebind takes only what the record holds, so that a calibration run's header (which carries
// none) never wipes the recorder's tables.
QVariantMap RecorderColumns(const TOrderHeader& r, bool newRow)
{
    QVariantMap c{{"InstallDate", DateOrNull(r.InstallDate())},
                  {"CarNumber", r.CarNumber()},
                  {"Calibrated", r.Calibrated()},
                  {"CalibrationStartDate", DateOrNull(r.CalibrationStartDate())},
                  {"CalibrationEndDate", DateOrNull(r.CalibrationEndDate())}};
    const bool calibrationRun = r.Kind() == kOrderKindCalibration;
    if (newRow) {
        c.insert({{"RegSerNum", r.RegSerNum()}, {"HWVersion", r.HWVersion()}, {"SWVersion", r.SWVersion()}});
        c.insert({{"Tank1K", r.Tank1K()}, {"Tank2K", r.Tank2K()}});
        return c;
    }
    if (!calibrationRun && HoldsTable(r.Tank1K()))
        c.insert("Tank1K", r.Tank1K());
    if (!calibrationRun && HoldsTable(r.Tank2K()))
        c.insert("Tank2K", r.Tank2K());
    return c;
}

// The record's temperature points replace the recorder's; a record without any leaves them.
bool CopyTemperature(TData& data, const TOrderHeader& r)
{
    const std::vector<TTempPoint> points = r.TempPoints();
    if (points.empty() || r.Kind() == kOrderKindCalibration)
        return true;
    TGradStore grads(data);
    if (!grads.removePoints(r.RegSerNum(), 1))
        return false;
    for (const TTempPoint& p : points)
        if (!grads.addPoint(r.RegSerNum(), 1, {p.U / 100.0, p.Val / 100.0, p.UPower / 100.0}))
            return false;
    return true;
}

// A Yes/No/Cancel question before adding or binding: nothing when Yes, else the operation's result
// (No goes on without the change, Cancel stops).
std::optional<bool> Declined(Interaction& ui, const QString& question)
{
    switch (ui.askYesNoCancel(question, {}, Interaction::QuestionIcon::Warning)) {
    case Interaction::Answer::Yes:
        return std::nullopt;
    case Interaction::Answer::No:
        return true;
    case Interaction::Answer::Cancel:
        break;
    }
    return false;
}

QString Quoted(const char* before, const QString& value, const char* after)
{
    return QString::fromUtf8(before) + '"' + value + '"' + QString::fromUtf8(after);
}

} // namespace

const TRecordImport& CarFileImport()
{
    static const TRecordImport how{
        true,           true,
        true,           Added("E0003"),
        Added("E0004"), Added("E0008"),
        Added("E0009"), QStringLiteral("E0005: Данный регистратор \"%1\" уже установлен в автомобиль \"%2\"!"),
        Added("E0006"), Added("E0007")};
    return how;
}

const TRecordImport& HeaderImport()
{
    static const TRecordImport how{
        false,
        false,
        false,
        Added("E1321"),
        Added("E1322"),
        Added("E1319"),
        Added("E1320"),
        QStringLiteral("E1323: Данный регистратор \"%1\" уже установлен в автомобиль \"%2\"!"),
        Added("E1324"),
        Added("E1325"),
        true};
    return how;
}

bool AddCarFromRecord(TData& data, const TOrderHeader& record, const TRecordImport& how)
{
    const QString number = record.CarNumber();
    TCarStore cars(data);
    std::optional<TDbRow> row;
    if (!cars.find(number, row))
        return false;
    if (row)
        return true;
    if (const auto declined = Declined(
            data.ui(), Quoted("Данный автомобиль ", number, " не найден в базе данных! Добавить в базу данных?")))
        return *declined;
    bool inserted = false;
    const bool done = data.RunOperation({how.carInsertFailed, how.carCommitFailed},
                                        [&] { return inserted = cars.insert(CarColumns(record, how)); });
    return done || (inserted && how.goOnAfterCarCommitFailed);
}

bool AddRecorderFromRecord(TData& data, const TOrderHeader& record, const TRecordImport& how)
{
    const QString serial = record.RegSerNum();
    const QString car = record.CarNumber();
    if (serial.trimmed().isEmpty())
        return true;
    TRecorderStore recorders(data);
    std::optional<TDbRow> row;
    if (!recorders.find(serial, row))
        return false;
    auto temperature = [&] { return !how.withTemperature || CopyTemperature(data, record); };
    if (!row) {
        if (const auto declined = Declined(
                data.ui(), Quoted("Данный регистратор ", serial, " не найден в базе данных! Добавить в базу данных?")))
            return *declined;
        return data.RunOperation({how.recorderInsertFailed, how.recorderInsertEndFailed},
                                 [&] { return recorders.insert(RecorderColumns(record, true)) && temperature(); });
    }
    const QString installedIn = row->text("CarNumber").trimmed();
    if (installedIn == car.trimmed())
        return true;
    if (!installedIn.isEmpty()) {
        data.ui().error(how.recorderBoundElsewhere.arg(serial, installedIn));
        return false;
    }
    const QString ask = Quoted("Данный регистратор ", serial, " не привязан к автомобилю ") +
                        Quoted("", car, "! Изменить привязку регистратора?");
    if (const auto declined = Declined(data.ui(), ask))
        return *declined;
    return data.RunOperation({how.recorderUpdateFailed, how.recorderUpdateEndFailed},
                             [&] { return recorders.update(serial, RecorderColumns(record, false)) && temperature(); });
}
