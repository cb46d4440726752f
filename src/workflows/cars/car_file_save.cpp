#include "car_files.h"

#include "car_record.h"
#include "data.h"

#include "core/files/car_file.h"
#include "core/files/file_name.h"
#include "core/interfaces/interaction.h"

bool SaveCarToFile(TData& data, const QString& carNumber, const QString& path, TOrderHeader* saved)
{
    Interaction& ui = data.ui();
    TOrderHeader record;
    switch (FillCarRecord(data, carNumber, record)) {
    case THeaderFill::NoCarOrRecorder:
        ui.error(QStringLiteral("E1132: Не найдена информация об автомобиле или регистраторе!"));
        return false;
    case THeaderFill::DatabaseError:
        ui.error(
            QStringLiteral("E1133: Ошибка формирования информации об автомобиле, типе автомобиля или регистраторе!"));
        return false;
    case THeaderFill::Filled:
        break;
    }
    record.Seal();
    if (saved)
        *saved = record;
    if (!SaveCarFile(record, path)) {
        ui.error(QStringLiteral("E1134: Ошибка записи информации об автомобиле в файл!"));
        return false;
    }
    return true;
}

bool RunSaveCarFileCommand(TData& data, const QString& carNumber, const QString& workDir)
{
    QString offered = MakeFileName(carNumber, workDir, carfiles::kExtension, QDate::currentDate());
    if (offered.isEmpty()) // every name of the day is taken: the user names the file
        offered = workDir;
    const QString path = data.ui().chooseSaveFile(carfiles::kSaveCaption, offered, carfiles::kSaveFilter);
    return !path.isEmpty() && SaveCarToFile(data, carNumber, path);
}
