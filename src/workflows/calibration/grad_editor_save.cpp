#include "grad_editor.h"

#include "core/calibration/grad_blob.h"
#include "core/interfaces/interaction.h"
#include "data.h"
#include "stores/recorder_store.h"

#include <QDate>

bool TGradEditor::save()
{
    if (tank1_.empty()) {
        ui_.warning("E1603: Нет данных для сохранения!");
        return false;
    }
    const QByteArray t1 = GradToBlob(tank1_);
    const QByteArray t2 = GradToBlob(tank2_);
    const TOpCodes codes{"E1604: Ошибка при сохранении градуировки! Попробуйте повторить операцию",
                         "E1605: Ошибка при сохранении градуировки! Попробуйте повторить операцию"};
    const bool saved = data_.RunOperation(codes, [&] {
        int rows = 0;
        // No recorder bound to the car (or unbound meanwhile): nothing was stored, so no success.
        return TRecorderStore(data_).saveTankTables(carNumber_, t1, t2, QDate::currentDate(), rows) && rows == 1;
    });
    if (saved) {
        modified_ = false;
        ui_.information("Градуировка сохранена.");
    }
    if (afterSave)
        afterSave();
    return saved;
}

namespace {

// Yes saves first, No discards, Cancel keeps the tables.
bool SaveOrDiscard(Interaction::Answer answer, const std::function<bool()>& save)
{
    if (answer == Interaction::Answer::Yes)
        return save();
    return answer == Interaction::Answer::No;
}

} // namespace

bool TGradEditor::confirmReplace()
{
    return !modified_ || SaveOrDiscard(ui_.askYesNoCancel("Данные градуировки не сохранены! Сохранить?", {},
                                                          Interaction::QuestionIcon::Warning),
                                       [this] { return save(); });
}

bool TGradEditor::confirmClose()
{
    return !modified_ ||
           SaveOrDiscard(ui_.askYesNoCancel("Данные изменены. Сохранить перед закрытием?"), [this] { return save(); });
}
