// SIGTERM and SIGINT end the running workstation cleanly: the process exits normally with 0 and
// its database stays whole and free for the next start. The program runs from a directory of its
// own, so its settings and database are the test's.
#include "temp_dir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RunningWorkstation {
public:
    explicit RunningWorkstation(const TestDir& dir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setWorkingDirectory(dir.path());
        process_.start(dir.file("kemsys"), {});
    }
    ~RunningWorkstation()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill(); // by its own process id
        process_.waitForFinished(5000);
    }
    bool started() { return process_.waitForStarted(10000); }
    bool running() const { return process_.state() == QProcess::Running; }
    void send(int signalNumber) { ::kill(pid_t(process_.processId()), signalNumber); }
    bool finished(int ms) { return process_.waitForFinished(ms); }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Waits (processing nothing) until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString dbVersion(const QString& path)
{
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start("isql-fb", {"-q", "-user", "SYSDBA", "-password", "plumbline", path});
    isql.write("SET LIST ON; SELECT DB_VERSION FROM T_SERVICE;\n");
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    return QString::fromUtf8(isql.readAll()).section("DB_VERSION", 1).trimmed();
}

// Starts the workstation, waits until `ready` holds, sends the signal and expects a clean end.
void expectCleanEnd(const TestDir& dir, int signalNumber, const std::function<bool()>& ready)
{
    RunningWorkstation w(dir);
    ASSERT_TRUE(w.started());
    ASSERT_TRUE(ready());
    ASSERT_TRUE(w.running());
    w.send(signalNumber);
    ASSERT_TRUE(w.finished(20000)) << "still running after the signal";
    EXPECT_EQ(w.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.process().exitCode(), 0) << w.process().readAll().toStdString();
}

TEST(TerminationSignals, EndTheWorkstationCleanlyAndLeaveTheDatabaseWhole)
{
    struct Case {
        const char* name;
        int signalNumber;
    };
    for (const Case c : {Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
        SCOPED_TRACE(c.name);
        TestDir dir;
        ASSERT_TRUE(QFile::copy(QStringLiteral(KEM_BIN_DIR) + "/kemsys", dir.file("kemsys")));
        const QString db = dir.file("DB/Kem_M.fdb");
        {
            SCOPED_TRACE("first start, while the upgrade message is shown");
            expectCleanEnd(dir, c.signalNumber, [&] {
                const bool created = waitFor([&] { return QFileInfo::exists(db); }, 60000);
                QThread::msleep(2000); // the schema upgrade, then its message
                return created;
            });
        }
        EXPECT_EQ(dbVersion(db), "2");
        {
            SCOPED_TRACE("later start, in the main window's loop");
            expectCleanEnd(dir, c.signalNumber, [] {
                QThread::msleep(5000); // past the three seconds of the splash window
                return true;
            });
        }
        EXPECT_EQ(dbVersion(db), "2");
    }
}

} // namespace
