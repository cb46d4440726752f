#include "recorder_store.h"
#include "core/recorder/date_time.h"

#include <QDateTime>

bool TRecorderStore::findByCar(const QString& carNumber, std::optional<TDbRow>& row)
{
    std::vector<TDbRow> rows;
    row.reset();
    if (!select({{"CarNumber", carNumber}}, rows, "RegSerNum"))
        return false;
    if (!rows.empty())
        row = rows.front();
    return true;
}

bool TRecorderStore::saveTankTables(const QString& carNumber, const QByteArray& tank1, const QByteArray& tank2,
                                    const QDate& day, int& changedRows)
{
    return data().ExecCounted("UPDATE T_Registrators SET Calibrated = 1, CalibrationEndDate = ?, Tank1K = ?, "
                              "Tank2K = ? WHERE CarNumber = ?",
                              {MidnightOf(day), tank1, tank2, carNumber}, changedRows);
}
