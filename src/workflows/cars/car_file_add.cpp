#include "car_files.h"

#include "data.h"

#include "core/files/car_file.h"
#include "core/interfaces/interaction.h"
#include "db/refdata/record_import.h"

TCarFileAdd AddCarFromFile(TData& data, const QString& path, TOrderHeader* record)
{
    Interaction& ui = data.ui();
    TOrderHeader read;
    if (!LoadCarFile(path, &read, ui))
        return TCarFileAdd::NotRead;
    if (record)
        *record = read;
    // A record without a car number would store a car that no window can select or change.
    if (read.CarNumber().trimmed().isEmpty() || !AddCarFromRecord(data, read)) {
        ui.error(QStringLiteral("E1135: Ошибка добавления автомобиля в базу данных!"));
        return TCarFileAdd::CarFailed;
    }
    if (!AddRecorderFromRecord(data, read)) {
        ui.error(QStringLiteral("E1136: Ошибка добавления регистратора в базу данных!"));
        return TCarFileAdd::RecorderFailed;
    }
    return TCarFileAdd::Added;
}

TCarFileAdd RunAddCarFileCommand(TData& data, const QString& workDir)
{
    const QString path = data.ui().chooseOpenFile(carfiles::kOpenCaption, workDir, carfiles::kOpenFilter);
    if (path.isEmpty())
        return TCarFileAdd::NotRead;
    return AddCarFromFile(data, path);
}
