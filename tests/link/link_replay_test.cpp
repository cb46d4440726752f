// Recorded exchanges with the simulator (tests/data/links) played back by the replay transport:
// every operation must end as it did live and read the same bytes. With KEM_RECORD_LINKS set the
// scenarios run live instead and write their link logs and results anew (see the README there).
#include "device_operations.h"
#include "kem_comm_dm.h"
#include "logging_transport.h"
#include "quick_serial.h"
#include "replay_transport.h"
#include "sim_pages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace kemlink;

namespace {

const QString kLinksDir = QString(KEM_TEST_DATA) + "/links";

// A manager whose worker only looks for the recorder: once it has answered, no idle check runs,
// so every command on the line is one the scenario gave, in the order it gave them.
class QuietManager : public TKemCommDM {
public:
    using TKemCommDM::TKemCommDM;

protected:
    void IdleTick() override
    {
        if (!Connected())
            TKemCommDM::IdleTick();
    }
};

struct WaitingProgress : ProgressHost {
    void follow(ProgressSource& source, const QString&) override
    {
        while (source.busy())
            QThread::msleep(1);
    }
};

// The manager and the device operations the workflows use, over one transport.
struct Session {
    explicit Session(std::unique_ptr<LinkTransport> transport) : dm(std::make_unique<TKemProtoLL>(std::move(transport)))
    {
    }
    WaitingProgress progress;
    QuietManager dm;
    DeviceOperations ops{dm, progress};
    TKemProtoLL& link() { return dm.Link(); }
};

// Each operation's result as a line: what it did, how it ended and a digest of the bytes it read.
struct Results {
    QStringList lines;
    void add(const QString& what, LinkResult r, const std::vector<uint8_t>& data = {})
    {
        QString line = what + ": " + LinkStatusName(r.status);
        if (!data.empty())
            line += ' ' + QCryptographicHash::hash(
                              QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())),
                              QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
        lines << line;
    }
    void add(const QString& what, const DeviceOutcome& o, const std::vector<uint8_t>& data = {})
    {
        add(what + QString(": %1 \"%2\"").arg(o.code).arg(o.text), o.link, data);
    }
};

using PageLoader = std::function<bool(int, const std::vector<uint8_t>&)>;

struct Scenario {
    const char* name;
    std::function<void(SimProcess&, const PageLoader&)> prepare; // the recorder's state and data
    QStringList faults;                                          // given once the link is open
    std::function<void(Session&, Results&)> run;
};

const Scenario kScenarios[] = {
    {"order-write",
     [](SimProcess& sim, const PageLoader&) { sim.command("mode 4"); },
     {},
     [](Session& session, Results& out) {
         TRecorderRegisters table;
         for (int k = 0; k < kRegisterCount; ++k)
             table[k] = 0x1111111111111111ull * uint64_t(k + 1);
         out.add("registers", session.dm.WriteRegisterGroup(table, true, false, false));
         out.add("recording mode", session.ops.SetRecordingMode(0));
         const std::vector<uint8_t> header = PagePattern(2, 9);
         out.add("write 0+2", session.ops.WritePages(header.data(), 0, 2, QStringLiteral("Запись заголовка")));
         const PagesRead read = session.ops.ReadPages(0, 2, QStringLiteral("Чтение заголовка"));
         out.add("read 0+2", read.outcome, read.pages);
     }},
    {"full-read",
     [](SimProcess& sim, const PageLoader& load) {
         sim.command("mode 2");
         load(128, PagePattern(6, 3));
     },
     {},
     [](Session& session, Results& out) {
         const PagesRead read = session.ops.ReadPages(128, 6, QStringLiteral("Чтение протокола"));
         out.add("read 128+6", read.outcome, read.pages);
     }},
    {"damaged-page",
     [](SimProcess&, const PageLoader& load) { load(128, PagePattern(3, 5)); },
     {"skip-packet 2 1"}, // the first read of page 128 lacks packet 2
     [](Session& session, Results& out) {
         const PagesRead read = session.ops.ReadPages(128, 3, QStringLiteral("Чтение протокола"));
         out.add("read 128+3", read.outcome, read.pages);
     }},
    {"nak",
     [](SimProcess&, const PageLoader&) {},
     {"nak 1", "refuse 9 4"}, // the mode command; the page read and its three retries
     [](Session& session, Results& out) {
         out.add("recording mode", session.ops.SetRecordingMode(1));
         const PagesRead read = session.ops.ReadPages(200, 1, QStringLiteral("Чтение протокола"));
         out.add("read 200+1", read.outcome, read.pages);
         out.add("ping", session.link().Ping(false));
     }},
};

QStringList ReadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Starts the manager on port and waits for the recorder and its state, as the main window does.
void Connect(Session& session, const QString& port, Results& out)
{
    session.dm.StartLink(port);
    out.lines << QString("found: %1").arg(WaitFor([&] { return session.dm.Connected(); }, 5000));
    out.add("state", session.dm.FetchDeviceState());
}

// Runs the scenario live on a fresh simulator, writing its link log and results beside the others.
void Record(const Scenario& s, const QString& log, const QString& expected)
{
    TestDir dir;
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    s.prepare(sim, [&](int page, const std::vector<uint8_t>& bytes) { return LoadPages(sim, dir, page, bytes); });
    QFile::remove(log);
    Results results;
    auto live =
        std::make_unique<Session>(std::make_unique<LoggingTransport>(std::make_unique<QuickSerialTransport>(), log));
    Connect(*live, sim.path(), results);
    for (const QString& fault : s.faults)
        ASSERT_TRUE(sim.command(fault).startsWith("ok"));
    s.run(*live, results);
    live.reset();
    QFile out(expected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    out.write((results.lines.join('\n') + '\n').toUtf8());
}

} // namespace

TEST(LinkReplay, RecordedExchangesEndAsTheyDidLive)
{
    const bool recording = qEnvironmentVariableIsSet("KEM_RECORD_LINKS");
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        const QString log = kLinksDir + '/' + s.name + ".log";
        const QString expected = kLinksDir + '/' + s.name + ".result";
        if (recording) {
            Record(s, log, expected);
            continue;
        }
        Results results;
        auto replay = std::make_unique<ReplayTransport>(ReplayTransport::Parse(ReadLines(log)));
        ReplayTransport* recorder = replay.get();
        Session session(std::move(replay));
        Connect(session, "/dev/replay", results);
        s.run(session, results);
        EXPECT_EQ(results.lines, ReadLines(expected));
        EXPECT_EQ(recorder->unmatched(), 0);
        EXPECT_EQ(recorder->remaining(), 0);
    }
}

TEST(ReplayTransport, ASendTheLogDoesNotShowGetsNoAnswer)
{
    const QStringList log = {
        "2026-12-11 04:40:18.100 * open /dev/pts/3 230400 baud: ok",
        "2026-12-11 04:40:18.123 > FE 00 00 01",
        "2026-12-11 04:40:18.125 < FE 03 20 00",
        "2026-12-11 04:40:18.126 < 04 00 2A",
        "2026-12-11 04:40:18.200 > FE 00 00 02",
    };
    const auto exchanges = ReplayTransport::Parse(log);
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].sent, QByteArray::fromHex("FE000001"));
    ASSERT_EQ(exchanges[0].received.size(), 2u);
    EXPECT_EQ(exchanges[0].received[1], QByteArray::fromHex("04002A"));

    struct Collect : TransportListener {
        QByteArray bytes;
        void received(const uint8_t* d, size_t n) override { bytes.append(reinterpret_cast<const char*>(d), n); }
        void portLost() override {}
    } collect;
    ReplayTransport replay(exchanges);
    replay.setListener(&collect);
    bool armed = false;
    replay.clearAndWrite(QByteArray::fromHex("FE000099"), [&] { armed = true; }); // not the next send
    replay.drain();
    EXPECT_TRUE(armed);
    EXPECT_TRUE(collect.bytes.isEmpty());
    EXPECT_EQ(replay.unmatched(), 1);
    replay.clearAndWrite(QByteArray::fromHex("FE000001"), [] {});
    replay.drain();
    EXPECT_EQ(collect.bytes, QByteArray::fromHex("FE03200004002A"));
    EXPECT_EQ(replay.remaining(), 1);
}
