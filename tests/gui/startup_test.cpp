#include "core/settings/app_state.h"
#include "core/settings/config.h"
#include "scripted_interaction.h"
#include "shell/about_window.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "temp_dir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Settings of the sequence go to a temporary directory, not beside the test program.
class StartSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigLocation loc;
        loc.programDir = dir.path();
        loc.defaultWorkDir = dir.path();
        loc.iniPath = dir.file("kemsys.INI");
        SetAppConfigLocation(loc);
    }

    StartupServices recordingServices()
    {
        StartupServices s;
        s.createReportModule = [this] { steps << "report"; };
        s.openDatabase = [this] { steps << "database"; };
        s.startLink = [this](TfrmMain&, const QString& port) { steps << "link " + port; };
        s.cleanOldProtocols = [this] { steps << "clean"; };
        s.attachWindows = [this](TfrmMain&) { steps << "windows"; };
        return s;
    }

    static bool mainWindowVisible()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmMain*>(w) && w->isVisible())
                return true;
        return false;
    }

    TestDir dir;
    QStringList steps;
    ScriptedInteraction ui;
};

} // namespace

TEST_F(StartSequence, FailingDatabaseShowsTheMessageAndNoMainWindow)
{
    StartupServices s = recordingServices();
    s.openDatabase = [this] {
        steps << "database";
        throw std::runtime_error("cannot attach");
    };
    bool mainShown = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { mainShown = mainShown || mainWindowVisible(); });
    probe.start(10);

    const auto main = RunStartSequence({}, ui, s, 0);

    EXPECT_EQ(main, nullptr);
    EXPECT_FALSE(mainShown);
    EXPECT_FALSE(mainWindowVisible());
    EXPECT_EQ(steps, QStringList({"report", "database"})); // nothing after the database runs
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QString("Внутренняя ошибка или не найден сервер базы данных FireBird!"));
    EXPECT_EQ(ui.messages()[0].caption, QString("Ошибка!"));
}

TEST_F(StartSequence, RunsTheModulesInOrderWithSettingsAndSwitchesLoaded)
{
    const auto main = RunStartSequence({"/dev/ttyUSB0", "/g"}, ui, recordingServices(), 0);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isVisible()); // the caller shows it and runs the loop
    EXPECT_EQ(steps, QStringList({"report", "database", "link COM1", "clean", "windows"}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(QFile::exists(dir.file("kemsys.INI")));
    EXPECT_FALSE(AppState().DebugMode);
    EXPECT_TRUE(AppState().ShowCalibrationValues);
    EXPECT_FALSE(main->action("actionDebug")->isEnabled());
}

TEST_F(StartSequence, PortOptionReachesTheLinkAndDebugSwitchTheMainWindow)
{
    const auto main = RunStartSequence({"/d", "--port=/dev/pts/9"}, ui, recordingServices(), 0);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(steps.contains("link /dev/pts/9"));
    EXPECT_TRUE(main->action("actionDebug")->isEnabled());
    EXPECT_EQ(AppConfig().COMPort, "COM1");
}

TEST_F(StartSequence, SplashStaysUpAndPaintedForTheMinimumTime)
{
    StartupServices s = recordingServices();
    int splashSeenDuringWait = 0;
    s.cleanOldProtocols = [&] {
        // Runs just before the wait: events delivered during the wait prove it is not a busy wait.
        QTimer::singleShot(100, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TfrmAbout*>(w) && w->isVisible())
                    ++splashSeenDuringWait;
        });
    };
    QElapsedTimer t;
    t.start();
    const auto main = RunStartSequence({}, ui, s, 400);
    EXPECT_GE(t.elapsed(), 400);
    EXPECT_EQ(splashSeenDuringWait, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmAbout*>(w)) {
            EXPECT_FALSE(w->isVisible());
        }
}

// A second copy on the same working directory says so, brings the first copy forward and ends
// before anything else of the start sequence runs; another directory is another workstation.
TEST_F(StartSequence, SecondCopyOnTheSameWorkingDirectoryEndsBeforeTheDatabase)
{
    const auto first = RunStartSequence({}, ui, recordingServices(), 0);
    ASSERT_NE(first, nullptr);
    first->showMinimized();
    ASSERT_TRUE(first->isMinimized());

    struct Case {
        const char* name;
        bool sameDirectory;
    };
    for (const Case c : {Case{"same working directory", true}, Case{"another working directory", false}}) {
        SCOPED_TRACE(c.name);
        TestDir otherDir;
        if (!c.sameDirectory) {
            ConfigLocation loc;
            loc.programDir = otherDir.path();
            loc.defaultWorkDir = otherDir.path();
            loc.iniPath = otherDir.file("kemsys.INI");
            SetAppConfigLocation(loc);
        }
        steps.clear();
        ui.clear();
        const auto second = RunStartSequence({}, ui, recordingServices(), 0);
        if (c.sameDirectory) {
            EXPECT_EQ(second, nullptr);
            EXPECT_TRUE(steps.isEmpty()) << steps.join('|').toStdString();
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].kind, "warning");
            EXPECT_EQ(ui.messages()[0].text, QString("Программа уже запущена."));
            QTRY_VERIFY_WITH_TIMEOUT(!first->isMinimized(), 5000);
        } else {
            EXPECT_NE(second, nullptr);
            EXPECT_TRUE(steps.contains("database"));
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

TEST_F(StartSequence, WorkingDirectoryIsFreeAgainWhenTheFirstCopyEnds)
{
    auto first = RunStartSequence({}, ui, recordingServices(), 0);
    ASSERT_NE(first, nullptr);
    first.reset();
    const auto again = RunStartSequence({}, ui, recordingServices(), 0);
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(ui.messages().empty());
}

// A fresh working directory gets its data and protocol directories at start-up; where one cannot
// be made (a file of that name is in the way) the user is told which, and the start goes on.
TEST_F(StartSequence, MakesTheDataAndProtocolDirectoriesOrSaysWhichFailed)
{
    {
        const auto main = RunStartSequence({}, ui, recordingServices(), 0);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(QFileInfo(dir.file("Data")).isDir());
        EXPECT_TRUE(QFileInfo(dir.file("Prot")).isDir());
        EXPECT_TRUE(ui.messages().empty());
    }
    TestDir blocked;
    ConfigLocation loc;
    loc.programDir = blocked.path();
    loc.defaultWorkDir = blocked.path();
    loc.iniPath = blocked.file("kemsys.INI");
    SetAppConfigLocation(loc);
    QFile blocker(blocked.file("Prot"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui.clear();
    const auto main = RunStartSequence({}, ui, recordingServices(), 0);
    EXPECT_NE(main, nullptr);
    EXPECT_TRUE(QFileInfo(blocked.file("Data")).isDir());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "error");
    EXPECT_EQ(ui.messages()[0].text, QString("Не удалось создать каталог \"%1\"!").arg(blocked.file("Prot")));
}
