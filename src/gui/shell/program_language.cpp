#include "program_language.h"

#include "core/settings/program_locale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <optional>
#include <utility>

namespace {

const char* const kLocaleVariable = "LC_ALL";
// What the desktop set, given back once Qt has read the Russian locale.
std::optional<QByteArray> desktopLocale;
bool presented = false;

// Qt's Russian translation lacks the kinds of the file dialog's "Тип" column.
class FileKindTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const std::pair<const char*, const char*> kTexts[] = {
            {"Drive", "Диск"}, {"Folder", "Папка"}, {"Shortcut", "Ярлык"}, {"Unknown", "Неизвестный"}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        for (const auto& [english, russian] : kTexts)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf8(russian);
        return {};
    }
};

} // namespace

void PresentRussianDesktop()
{
    presented = true;
    if (qEnvironmentVariableIsSet(kLocaleVariable))
        desktopLocale = qgetenv(kLocaleVariable);
    qputenv(kLocaleVariable, "ru_RU.UTF-8");
}

void InstallProgramLanguage(QApplication& app)
{
    UseProgramLocale();
    if (presented) {
        // Qt reads the desktop's locale once, on first use: read it now, then restore.
        (void)QLocale::system();
        if (desktopLocale)
            qputenv(kLocaleVariable, *desktopLocale);
        else
            qunsetenv(kLocaleVariable);
    }
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
    app.installTranslator(new FileKindTranslator(&app));
}
