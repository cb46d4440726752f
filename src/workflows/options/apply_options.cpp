#include "apply_options.h"

#include "core/interfaces/interaction.h"
#include "core/settings/weight_text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The typed directory made absolute, with one trailing separator dropped.
QString directoryOf(const QString& text)
{
    QString dir = text.trimmed();
    if (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    if (dir.isEmpty())
        return {};
    return QDir::cleanPath(QDir(dir).absolutePath());
}

bool checkWorkDir(const QString& dir, Interaction& ui)
{
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.isDir()) {
        ui.warning(options_text::kNoWorkDir);
        return false;
    }
    if (!info.isWritable()) {
        ui.warning(options_text::kWorkDirReadOnly);
        return false;
    }
    return true;
}

// A missing directory is created when the user agrees; false stops the "Ok".
bool ensureDirectory(const QString& path, const QString& question, const QString& failure, Interaction& ui)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!ui.askYesNo(question))
        return false;
    if (QDir().mkdir(path))
        return true;
    ui.error(failure);
    return false;
}

void takeControls(TConfig& c, const OptionsInput& in)
{
    for (const auto& [cell, text] : in.editedWeights) {
        const auto [i, j] = cell;
        if (i < 0 || i >= 7 || j < 0 || j >= 7)
            continue;
        if (const auto w = ParseWeight(text))
            c.AvgFilterK[i][j] = *w; // not a number: unchanged
    }
    c.UseFilter1 = in.useFilter1;
    c.UseFilter2 = in.useFilter2;
    c.UseFilterAvg = in.useFilterAvg;
    c.SkipPauses = in.skipPauses;
    c.ApplyFilter = in.applyFilter;
    c.ShowButtonCaptions = in.showButtonCaptions;
    c.SaveProt = in.saveProt;
    c.SaveProtGrad = in.saveProtGrad;
    c.PeriodSaveProt = in.periodSaveProt;
    c.UseDiffInADC = in.useDiffInADC;
}

} // namespace

OptionsInput OptionsInputFrom(const TConfig& c)
{
    OptionsInput in;
    in.workDir = c.WorkDataPath;
    in.port = c.COMPort;
    in.applyFilter = c.ApplyFilter;
    in.showButtonCaptions = c.ShowButtonCaptions;
    in.saveProt = c.SaveProt;
    in.saveProtGrad = c.SaveProtGrad;
    in.periodSaveProt = c.PeriodSaveProt;
    in.useDiffInADC = c.UseDiffInADC;
    in.useFilter1 = c.UseFilter1;
    in.useFilter2 = c.UseFilter2;
    in.useFilterAvg = c.UseFilterAvg;
    in.skipPauses = c.SkipPauses;
    return in;
}

OptionsOutcome ApplyOptions(TConfig& config, const OptionsInput& input, const OptionsServices& services,
                            Interaction& ui, const ConfigLocation& location)
{
    const QString dir = directoryOf(input.workDir);
    if (!checkWorkDir(dir, ui))
        return OptionsOutcome::FocusDirectory;

    TConfig next = config;
    SetWorkDataPath(next, dir.endsWith('/') ? dir : dir + '/');
    takeControls(next, input);
    if (!ensureDirectory(next.DataPath, options_text::kAskData, options_text::kNoData, ui))
        return OptionsOutcome::Stay;
    if (!ensureDirectory(next.ProtPath, options_text::kAskProt, options_text::kNoProt, ui))
        return OptionsOutcome::Stay;

    // An absent port (adapter unplugged) leaves the list empty: the configured one is kept.
    const QString port = input.port.trimmed();
    const bool portChanged = !port.isEmpty() && port != config.COMPort;
    if (portChanged)
        next.COMPort = port;

    if (services.reopenDatabase) {
        if (services.reopenDatabase(next) != 0) {
            // A failed open has closed the connection: the program goes on with the database it had.
            services.reopenDatabase(config);
            ui.error(options_text::kReopenFailed);
            return OptionsOutcome::FocusDirectory;
        }
    }
    config = next;
    SaveConfig(config, location);
    if (portChanged && services.changePort)
        services.changePort(config.COMPort);
    return OptionsOutcome::Applied;
}
