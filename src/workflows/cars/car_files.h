#pragma once
// Car files: the cars window's "В файл..." (a car with its recorder, tank tables and temperature
// points saved to a .kcr file) and "Из файла..." (the car and its recorder added from one), and
// kemsys-cli's car export and car import. Messages go through the database module's Interaction.
#include "core/recorder/order_header.h"

#include <QString>

class TData;

namespace carfiles {
inline const QString kSaveCaption = QStringLiteral("Сохранить описание автомобиля");
inline const QString kOpenCaption = QStringLiteral("Открыть описание автомобиля");
inline const QString kSaveFilter = QStringLiteral("Описания авто (*.kcr *.KCR);;Все файлы (*)");
inline const QString kOpenFilter = QStringLiteral("Описания авто (*.kcr *.KCR);;Все фалы (*)");
inline const QString kExtension = QStringLiteral(".kcr");
} // namespace carfiles

// Writes the car and the recorder installed in it to a car file at path. False after E1132 (no
// such car, or no recorder in it), E1133 (a database error) or E1134 (the file was not written).
// record (when given) receives the car description record written.
bool SaveCarToFile(TData& data, const QString& carNumber, const QString& path, TOrderHeader* record = nullptr);

enum class TCarFileAdd {
    NotRead,        // the loader said why
    CarFailed,      // declined (Cancel) or not stored: E1135
    RecorderFailed, // the car is settled, the recorder is not: E1136
    Added           // car and recorder known (or left out on the user's No)
};

// Reads a car file and makes its car and recorder known to the database, asking before each is
// added or rebound. record (when given) receives the file's car description record.
TCarFileAdd AddCarFromFile(TData& data, const QString& path, TOrderHeader* record = nullptr);

// The window's commands: the file dialog first (cancel ends), then the work above. workDir is
// where the dialogs start; the save dialog offers a new name for the car there.
bool RunSaveCarFileCommand(TData& data, const QString& carNumber, const QString& workDir);
TCarFileAdd RunAddCarFileCommand(TData& data, const QString& workDir);
