#include "grad_editor.h"

#include "core/calibration/grad_csv.h"
#include "core/calibration/grad_recorder.h"
#include "core/files/whole_file.h"
#include "core/interfaces/interaction.h"

#include <QFile>

bool TGradEditor::exportCsv(int tank, const QString& path) const
{
    if (!wholefile::Replace(path, GradToCsv(table(tank)))) {
        ui_.error("Не удалось записать файл \"" + path + "\"!");
        return false;
    }
    return true;
}

bool TGradEditor::importCsv(int tank, const QString& path)
{
    if (!editable_ || (tank == 2 && !secondTank()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui_.error("Не удалось прочитать файл \"" + path + "\"!");
        return false;
    }
    const TGradCsv sheet = GradFromCsv(file.readAll());
    if (!sheet.ok()) {
        ui_.error(QString("Файл \"%1\", строка %2: %3. Градуировка не изменена.")
                      .arg(path)
                      .arg(sheet.errorLine)
                      .arg(sheet.error));
        return false;
    }
    // Both tanks are recorded together, so their tables hold the same number of points.
    const TGrad& other = table(tank == 1 ? 2 : 1);
    if (secondTank() && !other.empty() && other.size() != sheet.points.size()) {
        ui_.warning("E1607: Нарушена целостность градуировки!");
        return false;
    }
    const bool first = tank == 1;
    tableRef(tank) = RecorderGradPoints(sheet.points, first ? coefficients_.k1 : coefficients_.k2,
                                        first ? coefficients_.d1 : coefficients_.d2, car_.uPower, car_.rObr);
    modified_ = true;
    return true;
}
