// An installed program (bin/ beside share/kemsys/) keeps its settings and data under the user's
// XDG directories even when it may write to its own directory (root, or a scratch install).
#include "core/settings/config.h"
#include "temp_dir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct EnvVar {
    EnvVar(const char* name, const QString& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~EnvVar() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    const char* name_;
    QByteArray old_;
    bool had_;
};

TEST(InstalledLayout, SettingsDataAndReportsLiveUnderXdgDirectories)
{
    TestDir root;
    ASSERT_TRUE(QDir().mkpath(root.file("usr/bin")));
    ASSERT_TRUE(QDir().mkpath(root.file("usr/share/kemsys")));
    const EnvVar config("XDG_CONFIG_HOME", root.file("home/.config"));
    const EnvVar data("XDG_DATA_HOME", root.file("home/.local/share"));

    const QString bin = root.file("usr/bin");
    EXPECT_EQ(InstalledDataDir(bin), QDir::cleanPath(root.file("usr/share/kemsys")) + "/");
    const ConfigLocation loc = ResolveConfigLocation(bin);
    EXPECT_EQ(loc.iniPath, root.file("home/.config/kemsys/kemsys.INI"));
    EXPECT_EQ(loc.defaultWorkDir, root.file("home/.local/share/kemsys/"));
    TConfig c;
    SetDefaults(c, loc);
    EXPECT_EQ(c.ReportsPath, root.file("home/.local/share/kemsys/Reports"));
    EXPECT_EQ(c.DataPath, root.file("home/.local/share/kemsys/Data"));
}

TEST(InstalledLayout, ABuildTreeProgramKeepsItsOwnDirectory)
{
    TestDir root;
    ASSERT_TRUE(QDir().mkpath(root.file("build/bin")));
    const QString bin = root.file("build/bin/");
    EXPECT_TRUE(InstalledDataDir(bin).isEmpty());
    const ConfigLocation loc = ResolveConfigLocation(bin);
    EXPECT_EQ(loc.iniPath, bin + "kemsys.INI");
    EXPECT_EQ(loc.defaultWorkDir, bin);
}

} // namespace
