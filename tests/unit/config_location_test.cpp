// Where the settings and the data of a run go: the INI file beside the program when its directory
// is writable, else under $XDG_CONFIG_HOME (or ~/.config); the default working directory likewise
// the program's directory or $XDG_DATA_HOME/kemsys/ (or ~/.local/share/kemsys/). Permissions count
// as they do for a user, also when the tests run as root.
#include "core/settings/config.h"
#include "temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the program would use for its settings and data, resolved for a program in programDir.
struct Resolved {
    QString iniPath;
    bool iniWritable = false;
    QString defaultWorkDir;
    QString workDataPath, dataPath, protPath, reportsPath; // the defaults of the settings
};

Resolved resolve(const QString& programDir)
{
    const ConfigLocation loc = ResolveConfigLocation(programDir);
    TConfig c;
    SetDefaults(c, loc);
    return {loc.iniPath, loc.iniWritable, loc.defaultWorkDir, c.WorkDataPath, c.DataPath, c.ProtPath, c.ReportsPath};
}

// Root may write anywhere: resolve in a child that runs as an ordinary user instead.
Resolved resolveAsUser(const QString& programDir)
{
    if (geteuid() != 0)
        return resolve(programDir);
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const Resolved r = resolve(programDir);
        const QByteArray out = QStringList{r.iniPath,        r.iniWritable ? "1" : "0",
                                           r.defaultWorkDir, r.workDataPath,
                                           r.dataPath,       r.protPath,
                                           r.reportsPath}
                                   .join('\n')
                                   .toUtf8();
        const bool written = ::write(fds[1], out.constData(), size_t(out.size())) == out.size();
        _exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    QByteArray in;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const QStringList f = QString::fromUtf8(in).split('\n');
    if (f.size() != 7)
        return {};
    return {f[0], f[1] == "1", f[2], f[3], f[4], f[5], f[6]};
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

TEST(ConfigLocation, SettingsAndDataGoBesideTheProgramOrUnderTheUsersDirectories)
{
    struct Case {
        const char* name;
        bool programDirWritable;
        bool iniBesideProgram;
        bool xdgSet; // XDG_CONFIG_HOME / XDG_DATA_HOME set, else under HOME
        bool configDirWritable;
        const char* iniDir; // under base: where the INI file is used
        bool iniWritable;
        const char* workDir;    // under base: the default working directory
        const char* reportsDir; // under base: the default ReportsPath's directory
    };
    const Case cases[] = {
        {"writable program directory", true, false, true, true, "program/", true, "program/", "program/"},
        {"writable program directory with its INI", true, true, true, true, "program/", true, "program/", "program/"},
        {"read-only program directory", false, false, true, true, "config/kemsys/", true, "data/kemsys/",
         "data/kemsys/"},
        {"read-only program directory, no XDG variables", false, false, false, true, "home/.config/kemsys/", true,
         "home/.local/share/kemsys/", "home/.local/share/kemsys/"},
        {"read-only program directory that holds an INI", false, true, true, true, "program/", false, "data/kemsys/",
         "data/kemsys/"},
        {"read-only program and configuration directories", false, false, true, false, "config/kemsys/", false,
         "data/kemsys/", "data/kemsys/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDir base;
        const QString b = base.path();
        for (const char* d : {"program", "config", "data", "home"})
            ASSERT_TRUE(QDir().mkpath(b + d));
        using P = QFileDevice;
        const auto open = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadOther | P::WriteOther | P::ExeOther |
                          P::ReadGroup | P::WriteGroup | P::ExeGroup;
        if (c.iniBesideProgram) {
            QFile ini(b + "program/kemsys.INI");
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.setPermissions(open); // the user's own file
        }
        const auto readOnly = P::ReadOwner | P::ExeOwner | P::ReadOther | P::ExeOther | P::ReadGroup | P::ExeGroup;
        for (const char* d : {"", "data", "home"})
            QFile::setPermissions(b + d, open);
        QFile::setPermissions(b + "program", c.programDirWritable ? open : readOnly);
        QFile::setPermissions(b + "config", c.configDirWritable ? open : readOnly);
        ScopedEnv home("HOME", b + "home");
        ScopedEnv config("XDG_CONFIG_HOME", c.xdgSet ? b + "config" : QString());
        ScopedEnv data("XDG_DATA_HOME", c.xdgSet ? b + "data" : QString());

        const Resolved r = resolveAsUser(b + "program");
        EXPECT_EQ(r.iniPath, b + c.iniDir + "kemsys.INI");
        EXPECT_EQ(r.iniWritable, c.iniWritable);
        EXPECT_EQ(r.defaultWorkDir, b + c.workDir);
        EXPECT_EQ(r.workDataPath, b + c.workDir);
        EXPECT_EQ(r.dataPath, b + c.workDir + "Data");
        EXPECT_EQ(r.protPath, b + c.workDir + "Prot");
        EXPECT_EQ(r.reportsPath, b + c.reportsDir + "Reports");
    }
}

} // namespace
