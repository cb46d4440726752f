#include "calibration_order.h"

#include "car_store.h"
#include "data.h"
#include "recorder_store.h"

#include "core/interfaces/interaction.h"

namespace {

// The recorder waits for its calibration from today; the carrier, when one was read, belongs to
// the car. A statement that finds no row fails the operation.
bool RecordCalibrationOrder(TData& data, const QString& carNumber, const QString& recorderSerial,
                            const QString& carrierSerial)
{
    const TOpCodes codes{QStringLiteral("E1115: Ошибка при обновлении базы данных! Попробуйте повторить операцию"),
                         QStringLiteral("E1116: Ошибка при обновлении базы данных! Попробуйте повторить операцию")};
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    return data.RunOperation(codes, [&] {
        if (!TRecorderStore(data).updateExisting({recorderSerial.trimmed()},
                                                 {{"Calibrated", 0}, {"CalibrationStartDate", today}}))
            return false;
        return carrierSerial.isEmpty() ||
               TCarStore(data).updateExisting({carNumber}, {{"CarrierSerNum", carrierSerial}});
    });
}

} // namespace

bool RunCalibrationOrder(TCalibrationOrderContext& context, const QString& carNumber, const QString& recorderSerial,
                         const QString& carTypeName)
{
    Interaction& ui = context.Data.ui();
    if (!ui.askYesNo(QStringLiteral("Выдать задание на градуировку датчиков?")))
        return false;
    if (context.ShowIssueDate)
        context.ShowIssueDate(QDate::currentDate());
    QString carrierSerial;
    if (!WriteCalibrationOrder(context, carNumber, recorderSerial, carrierSerial)) {
        ui.error(QStringLiteral("E1117: Ошибка выдачи задания!"));
        return false;
    }
    if (!RecordCalibrationOrder(context.Data, carNumber, recorderSerial, carrierSerial))
        return false;
    if (ui.askYesNo(QStringLiteral("Задание на градуировку выдано. Печатать бланк градуировки?"), {},
                    Interaction::QuestionIcon::Information) &&
        context.PrintBlank)
        context.PrintBlank(carNumber, carTypeName);
    return true;
}
