// What the device request makes known to the database: the carrier, and for a protocol file the
// header's car and recorder.
#include "device_request.h"

#include "carrier_store.h"
#include "data.h"
#include "refdata/record_import.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/cp1251.h"
#include "core/recorder/serial_number.h"

bool CheckCarrier(TData& data, const QString& serialText)
{
    Interaction& ui = data.ui();
    if (TextToSerial(serialText, true) == 0)
        return ui.askYesNo(QStringLiteral("Серийный номер носителя отсутствует или поврежден. Все равно продолжить?"),
                           {}, Interaction::QuestionIcon::Warning);
    TCarrierStore carriers(data);
    std::optional<TDbRow> row;
    if (!carriers.find(serialText, row))
        return true;
    if (row)
        return true;
    if (!ui.askYesNo(QStringLiteral("Носитель не найден в базе данных! Добавить?"), {},
                     Interaction::QuestionIcon::Warning))
        return true;
    const TOpCodes codes{
        QStringLiteral("E1304: Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию"),
        QStringLiteral("E1305: Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию")};
    return data.RunOperation(codes, [&] {
        return carriers.insert({{"SerNum", UpperCp1251(serialText)}, {"InitDate", TodayAtMidnight()}, {"InUse", 1}});
    });
}

bool EnsureCarFromHeader(TData& data, const TOrderHeader& header)
{
    return AddCarFromRecord(data, header, HeaderImport());
}

bool EnsureRecorderFromHeader(TData& data, const TOrderHeader& header)
{
    return AddRecorderFromRecord(data, header, HeaderImport());
}
