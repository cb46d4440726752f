#include "calibration_order.h"
#include "core/recorder/date_time.h"

#include "car_store.h"
#include "data.h"
#include "recorder_store.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/serial_number.h"

#include <QDebug>

namespace {

// The recorder waits for its calibration from today; the carrier, when one was read, belongs to
// the car. A statement that finds no row fails the operation.
bool RecordCalibrationOrder(TData& data, const QString& carNumber, const QString& recorderSerial,
                            const QString& carrierSerial)
{
    const TOpCodes codes{QStringLiteral("E1115: Ошибка при обновлении базы данных! Попробуйте повторить операцию"),
                         QStringLiteral("E1116: Ошибка при обновлении базы данных! Попробуйте повторить операцию")};
    const QDateTime today = MidnightOf(QDate::currentDate());
    return data.RunOperation(codes, [&] {
        if (!TRecorderStore(data).updateExisting({recorderSerial.trimmed()},
                                                 {{"Calibrated", 0}, {"CalibrationStartDate", today}}))
            return false;
        return carrierSerial.isEmpty() ||
               TCarStore(data).updateExisting({carNumber}, {{"CarrierSerNum", carrierSerial}});
    });
}

// The order is recorded in the car's and the recorder's rows afterwards: without them the carrier
// is not touched. A recorder field that is no serial number is left to the writing, which says so.
bool CarAndRecorderKnown(TData& data, const QString& carNumber, const QString& recorderSerial)
{
    Interaction& ui = data.ui();
    std::optional<TDbRow> car, recorder;
    const QString serial = recorderSerial.trimmed();
    const bool checkRecorder = TextToSerial(serial) != 0;
    if (!TCarStore(data).find(carNumber, car) || (checkRecorder && !TRecorderStore(data).find(serial, recorder))) {
        ui.error(QStringLiteral("E1115: Ошибка при обновлении базы данных! Попробуйте повторить операцию"));
        return false;
    }
    if (!car) {
        ui.error(QStringLiteral("Автомобиль \"%1\" не найден в базе данных!").arg(carNumber));
        return false;
    }
    if (checkRecorder && !recorder) {
        ui.error(QStringLiteral("Регистратор \"%1\" не найден в базе данных!").arg(serial));
        return false;
    }
    return true;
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
    if (!CarAndRecorderKnown(context.Data, carNumber, recorderSerial) ||
        !WriteCalibrationOrder(context, carNumber, recorderSerial, carrierSerial)) {
        ui.error(QStringLiteral("E1117: Ошибка выдачи задания!"));
        return false;
    }
    if (!RecordCalibrationOrder(context.Data, carNumber, recorderSerial, carrierSerial))
        return false;
    if (!ui.askYesNo(QStringLiteral("Задание на градуировку выдано. Печатать бланк градуировки?"), {},
                     Interaction::QuestionIcon::Information))
        return true;
    if (context.PrintBlank)
        context.PrintBlank(carNumber, carTypeName);
    else // a program built without the reports: the answer Yes must not vanish without a trace
        qCritical("calibration order: no blank printer installed, the calibration blank is not printed");
    return true;
}
