#pragma once
// "Ok" of the options dialog: checks the working directory, offers to create the data and protocol
// directories, reopens the database from the (possibly new) working directory and only then stores
// the settings in the record and the INI file and passes a changed port to the communication
// manager. Any check that stops leaves the record and the INI file as they were.
#include "core/settings/config.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>

class Interaction;

// What the dialog's controls hold.
struct OptionsInput {
    QString workDir; // the directory field's text
    QString port;    // the port list's text; empty keeps the configured port
    bool applyFilter = true;
    bool showButtonCaptions = true;
    bool saveProt = true;
    bool saveProtGrad = true;
    int periodSaveProt = 7;
    bool useDiffInADC = true;
    bool useFilter1 = false;
    bool useFilter2 = true;
    bool useFilterAvg = true;
    bool skipPauses = false;
    // The weight cells the user edited, (row, column) -> text; the others keep their stored value.
    std::map<std::pair<int, int>, QString> editedWeights;
};

// The input as the record gives it (what the dialog shows when it opens).
OptionsInput OptionsInputFrom(const TConfig& config);

struct OptionsServices {
    // ReopenDatabase with these settings: 0 connected, -1 failed (connection closed), -2 no file.
    std::function<int(const TConfig&)> reopenDatabase;
    // Hands a changed port to the communication manager; empty when there is none.
    std::function<void(const QString&)> changePort;
};

enum class OptionsOutcome {
    Applied,        // settings stored; the dialog closes
    FocusDirectory, // the dialog stays open with the directory field focused
    Stay,           // the dialog stays open
};

OptionsOutcome ApplyOptions(TConfig& config, const OptionsInput& input, const OptionsServices& services,
                            Interaction& ui, const ConfigLocation& location = AppConfigLocation());

// The texts of the dialog's checks.
namespace options_text {
inline const QString kNoWorkDir = QStringLiteral("Указанный рабочий каталог не существует!");
inline const QString kWorkDirReadOnly = QStringLiteral("Нет доступа на запись в рабочий каталог!");
inline const QString kAskData =
    QStringLiteral("Каталог хранения файлов данных (\\DATA) не существует в рабочем каталоге! Создать его?");
inline const QString kNoData = QStringLiteral("Не могу создать каталог хранения файлов данных (\\DATA)!");
inline const QString kAskProt =
    QStringLiteral("Каталог хранения файлов протоколов (\\PROT) не существует в рабочем каталоге! Создать его?");
inline const QString kNoProt = QStringLiteral("Не могу создать каталог хранения файлов протоколов (\\PROT)!");
inline const QString kReopenFailed = QStringLiteral("E0001: Ошибка открытия базы данных KEM_M.fdb!");
} // namespace options_text
