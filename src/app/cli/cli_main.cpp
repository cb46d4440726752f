#include "cli_interaction.h"
#include "cli_registry.h"

#include "core/files/whole_file.h"
#include "core/settings/program_locale.h"
#include "gui/charts/chart_picture.h"

#include <QApplication>
#include <QJsonDocument>
#include <cerrno>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Entry {
    const char* usage;
    CliHandler handler;
    QStringList valued;
};
std::map<QString, Entry>& registry()
{
    static std::map<QString, Entry> commands;
    return commands;
}

int usage()
{
    std::fprintf(stderr, "usage: kemsys-cli COMMAND [ARGS]\n");
    for (const auto& [name, e] : registry())
        std::fprintf(stderr, "  %s\n", e.usage);
    return 2;
}
} // namespace

CliCommand::CliCommand(const char* name, const char* usage, CliHandler handler, QStringList valuedOptions)
{
    registry()[QString::fromUtf8(name)] = {usage, handler, std::move(valuedOptions)};
}

QString CliArgs::option(const QString& name) const
{
    for (int i = 0; i < all.size(); ++i) {
        if (all[i] == name && i + 1 < all.size())
            return all[i + 1];
        if (all[i].startsWith(name + '='))
            return all[i].mid(name.size() + 1);
    }
    return {};
}

void PrintJson(const QJsonObject& object)
{
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int CliFail(const QString& text)
{
    std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
    return 1;
}

int CliUsage(const CliArgs& args)
{
    std::fprintf(stderr, "usage: kemsys-cli %s\n", args.usage.toUtf8().constData());
    return 2;
}

bool CliWriteFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (wholefile::Replace(path, bytes, &reason))
        return true;
    CliFail("cannot write " + path + ": " + reason);
    return false;
}

int main(int argc, char** argv)
{
    // The order workflows and the reports draw chart pictures, which needs a widget application
    // (the charts are widgets); the tool has no windows and may run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (cron, CI, ssh) Qt would warn on stderr, which scripts read, that it makes
    // its own runtime directory: make it quietly, as Qt would.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = "/tmp/runtime-" + QByteArray::number(getuid());
        if (::mkdir(dir.constData(), 0700) == 0 || errno == EEXIST)
            qputenv("XDG_RUNTIME_DIR", dir);
    }
    QApplication app(argc, argv);
    // The texts the tool prints (period rows, captions) are the workstation's, whatever the locale.
    UseProgramLocale();
    InstallOrderPicturePainter();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    // A subcommand may have two words ("device state"); the longest registered match wins.
    QString name = args[0];
    int used = 1;
    if (args.size() > 1 && registry().count(args[0] + ' ' + args[1])) {
        name = args[0] + ' ' + args[1];
        used = 2;
    }
    auto it = registry().find(name);
    if (it == registry().end())
        return usage();

    CliArgs cli;
    cli.all = args.mid(used);
    cli.usage = QString::fromUtf8(it->second.usage);
    // Options that take a value are written "--name VALUE" or "--name=VALUE"; the value is not positional.
    for (int i = 0; i < cli.all.size(); ++i) {
        const QString& a = cli.all[i];
        if (a.startsWith("--")) {
            if (it->second.valued.contains(a) && i + 1 < cli.all.size())
                ++i;
            continue;
        }
        cli.positional << a;
    }
    CliInteraction ui(cli.has("--yes"), cli.has("--no"));
    return it->second.handler(cli, ui);
}
