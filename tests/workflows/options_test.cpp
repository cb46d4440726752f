// "Ok" of the options dialog: the checks, the directories, the database reopened from the new
// working directory, and the settings stored (record and INI file) only when everything succeeded.
#include "core/settings/ini_file.h"
#include "data.h"
#include "db_create.h"
#include "db_open.h"
#include "options/apply_options.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        location.programDir = dir.path();
        location.defaultWorkDir = dir.path();
        location.iniPath = dir.file("kemsys.INI");
        SetDefaults(config, location);
        work = dir.file("work");
        for (const char* sub : {"work/Data", "work/Prot"})
            QDir().mkpath(dir.file(sub));
        input = OptionsInputFrom(config);
        input.workDir = work;
        services.reopenDatabase = [this](const TConfig& c) {
            reopened << c.WorkDataPath;
            return reopenResult;
        };
        services.changePort = [this](const QString& port) { portsGiven << port; };
    }

    OptionsOutcome ok() { return ApplyOptions(config, input, services, ui, location); }
    bool iniWritten() const { return QFile::exists(location.iniPath); }
    // Read afresh from the file: QSettings caches a file and may miss a rewrite of the same size
    // within the same second.
    QString stored(const QString& section, const QString& key) const
    {
        return IniFile(location.iniPath).value(section, key).value_or(QString());
    }

    TestDir dir;
    ConfigLocation location;
    TConfig config;
    QString work;
    OptionsInput input;
    OptionsServices services;
    ScriptedInteraction ui;
    int reopenResult = 0;
    QStringList reopened;
    QStringList portsGiven;
};

TEST_F(OptionsTest, WorkingDirectoryIsStoredWithOneTrailingSeparator)
{
    for (const QString& typed : {work, work + "/", "  " + work + "/ "}) {
        input.workDir = typed;
        ASSERT_EQ(ok(), OptionsOutcome::Applied) << typed.toStdString();
        EXPECT_EQ(config.WorkDataPath, work + "/");
        EXPECT_EQ(config.DataPath, work + "/Data");
        EXPECT_EQ(config.ProtPath, work + "/Prot");
    }
    EXPECT_TRUE(iniWritten());
    EXPECT_EQ(stored("COMMON", "WorkDataPath"), work + "/");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OptionsTest, MissingWorkingDirectoryIsAWarningAndChangesNothing)
{
    const TConfig before = config;
    input.workDir = dir.file("nowhere");
    input.saveProt = !config.SaveProt;
    EXPECT_EQ(ok(), OptionsOutcome::FocusDirectory);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "warning");
    EXPECT_EQ(ui.messages()[0].text, "Указанный рабочий каталог не существует!");
    EXPECT_EQ(config.WorkDataPath, before.WorkDataPath);
    EXPECT_EQ(config.SaveProt, before.SaveProt);
    EXPECT_FALSE(iniWritten());
    EXPECT_TRUE(reopened.isEmpty());
}

TEST_F(OptionsTest, DeclinedDataDirectoryKeepsTheDialogOpenAndSavesNothing)
{
    QDir(dir.file("work/Data")).removeRecursively();
    const QString oldDataPath = config.DataPath;
    input.applyFilter = !config.ApplyFilter;
    ui.queueNo();
    EXPECT_EQ(ok(), OptionsOutcome::Stay);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "yesno");
    EXPECT_EQ(ui.messages()[0].text,
              "Каталог хранения файлов данных (\\DATA) не существует в рабочем каталоге! Создать его?");
    // The record is left as it was: no new DataPath beside the old database.
    EXPECT_EQ(config.DataPath, oldDataPath);
    EXPECT_NE(config.ApplyFilter, input.applyFilter);
    EXPECT_FALSE(iniWritten());
    EXPECT_FALSE(QDir(dir.file("work/Data")).exists());
}

TEST_F(OptionsTest, MissingDirectoriesAreCreatedWhenTheUserAgrees)
{
    QDir(dir.file("work/Data")).removeRecursively();
    QDir(dir.file("work/Prot")).removeRecursively();
    ui.queueYes(2);
    EXPECT_EQ(ok(), OptionsOutcome::Applied);
    EXPECT_EQ(
        ui.textsOf("yesno"),
        (QStringList{"Каталог хранения файлов данных (\\DATA) не существует в рабочем каталоге! Создать его?",
                     "Каталог хранения файлов протоколов (\\PROT) не существует в рабочем каталоге! Создать его?"}));
    EXPECT_TRUE(QDir(dir.file("work/Data")).exists());
    EXPECT_TRUE(QDir(dir.file("work/Prot")).exists());
}

TEST_F(OptionsTest, DirectoryThatCannotBeCreatedIsAnError)
{
    const struct {
        const char* blocked;
        int yes;
        const char* error;
    } cases[] = {{"work/Data", 1, "Не могу создать каталог хранения файлов данных (\\DATA)!"},
                 {"work/Prot", 1, "Не могу создать каталог хранения файлов протоколов (\\PROT)!"}};
    for (const auto& c : cases) {
        QDir(dir.file(c.blocked)).removeRecursively();
        // a file of that name: the directory cannot be made
        ASSERT_TRUE(WriteFile(dir.file(c.blocked), {}));
        ui.clear();
        ui.queueYes(c.yes);
        EXPECT_EQ(ok(), OptionsOutcome::Stay);
        EXPECT_EQ(ui.textsOf("error"), QStringList{QString::fromUtf8(c.error)});
        EXPECT_FALSE(iniWritten());
        QFile::remove(dir.file(c.blocked));
        QDir().mkpath(dir.file(c.blocked));
    }
}

TEST_F(OptionsTest, FailedReopenRestoresTheOldDatabaseAndStoresNothing)
{
    const QString oldWork = config.WorkDataPath;
    for (int result : {-1, -2}) {
        reopenResult = result;
        reopened.clear();
        ui.clear();
        input.port = "COM5";
        EXPECT_EQ(ok(), OptionsOutcome::FocusDirectory);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, "error");
        EXPECT_EQ(ui.messages()[0].text, "E0001: Ошибка открытия базы данных KEM_M.fdb!");
        EXPECT_EQ(reopened, (QStringList{work + "/", oldWork})); // the new one, then the old one again
        EXPECT_EQ(config.WorkDataPath, oldWork);
        EXPECT_EQ(config.COMPort, "COM1");
        EXPECT_TRUE(portsGiven.isEmpty());
        EXPECT_FALSE(iniWritten());
    }
}

TEST_F(OptionsTest, OnlyEditedWeightsAreReadBackAtFullPrecision)
{
    config.AvgFilterK[0][1] = 0.125; // shown as 0,12; not edited
    config.AvgFilterK[6][6] = 0.333333333333;
    input.editedWeights = {{{0, 2}, "0,375"}, {{0, 3}, "abc"}, {{0, 4}, ""}, {{5, 5}, "1.5"}};
    ASSERT_EQ(ok(), OptionsOutcome::Applied);
    EXPECT_EQ(config.AvgFilterK[0][1], 0.125);
    EXPECT_EQ(config.AvgFilterK[6][6], 0.333333333333);
    EXPECT_EQ(config.AvgFilterK[0][2], 0.375);
    EXPECT_EQ(config.AvgFilterK[0][3], 0.1); // not a number: unchanged
    EXPECT_EQ(config.AvgFilterK[0][4], 0.05);
    EXPECT_EQ(config.AvgFilterK[5][5], 1.5);
    EXPECT_EQ(stored("FILTER", "AvgFilterK0.1"), "0.125");
    EXPECT_EQ(stored("FILTER", "AvgFilterK6.6"), "0.333333333333");
}

TEST_F(OptionsTest, PortReachesTheManagerOnlyWhenChangedAndAsGiven)
{
    const struct {
        const char* configured;
        const char* typed;
        const char* stored;
        bool handedOver;
    } cases[] = {
        {"COM1", "COM1", "COM1", false},
        {"COM1", "COM2", "COM2", true},
        {"COM3", "", "COM3", false}, // the configured adapter is unplugged: the list shows nothing
        {"COM1", "/dev/pts/7", "/dev/pts/7", true},
        {"/dev/ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0", false},
    };
    for (const auto& c : cases) {
        config.COMPort = c.configured;
        input.port = c.typed;
        portsGiven.clear();
        ASSERT_EQ(ok(), OptionsOutcome::Applied) << c.typed;
        EXPECT_EQ(config.COMPort, c.stored) << c.typed;
        EXPECT_EQ(portsGiven, c.handedOver ? QStringList{c.stored} : QStringList{}) << c.typed;
        EXPECT_EQ(stored("COMMON", "COMPort"), c.stored);
    }
}

TEST_F(OptionsTest, ControlsAreStoredInTheRecordAndTheIniFile)
{
    input.applyFilter = false;
    input.showButtonCaptions = false;
    input.saveProt = false;
    input.saveProtGrad = false;
    input.periodSaveProt = 30;
    input.useDiffInADC = false;
    input.useFilter1 = true;
    input.useFilter2 = false;
    input.useFilterAvg = false;
    input.skipPauses = true;
    ASSERT_EQ(ok(), OptionsOutcome::Applied);
    TConfig loaded;
    SetDefaults(loaded, location);
    LoadConfig(loaded, location);
    for (const TConfig* c : {&config, &loaded}) {
        EXPECT_FALSE(c->ApplyFilter);
        EXPECT_FALSE(c->ShowButtonCaptions);
        EXPECT_FALSE(c->SaveProt);
        EXPECT_FALSE(c->SaveProtGrad);
        EXPECT_EQ(c->PeriodSaveProt, 30);
        EXPECT_FALSE(c->UseDiffInADC);
        EXPECT_TRUE(c->UseFilter1);
        EXPECT_FALSE(c->UseFilter2);
        EXPECT_FALSE(c->UseFilterAvg);
        EXPECT_TRUE(c->SkipPauses);
    }
}

// A real database module: the new working directory's database is open when "Ok" returns.
TEST_F(OptionsTest, NewWorkingDirectoryTakesEffectAtOnce)
{
    QString error;
    for (const QString& d : {config.WorkDataPath, work + "/"}) {
        ASSERT_TRUE(QDir().mkpath(d + "DB"));
        ASSERT_TRUE(CreateDatabase(d + DatabaseFileName, "SYSDBA", "plumbline", error)) << error.toStdString();
    }
    SilentInteraction silent;
    TData data(silent);
    ASSERT_EQ(ReopenDatabase(data, config), 0);
    services.reopenDatabase = [&data](const TConfig& c) { return ReopenDatabase(data, c); };

    ASSERT_EQ(ok(), OptionsOutcome::Applied);
    EXPECT_TRUE(data.IsConnected());
    EXPECT_EQ(data.Location(), work + "/" + DatabaseFileName);

    // A directory without a database: the message, and the database in use stays open.
    const QString empty = dir.file("empty");
    for (const char* sub : {"empty/Data", "empty/Prot"})
        QDir().mkpath(dir.file(sub));
    input.workDir = empty;
    EXPECT_EQ(ok(), OptionsOutcome::FocusDirectory);
    EXPECT_TRUE(data.IsConnected());
    EXPECT_EQ(data.Location(), work + "/" + DatabaseFileName);
    EXPECT_EQ(config.WorkDataPath, work + "/");
}

} // namespace
