// How the link keeps replies apart from the commands they answer: bytes already on their way in,
// replies that come after their time-out, and pages damaged on the line.
#include "link_fixture.h"
#include "link_frame.h"
#include "manager_fixture.h"

#include <cmath>
#include <limits>
#include <thread>

using namespace kemlink;

namespace {

// A port whose reading thread already holds bytes when the next command goes out: they reach the
// listener before any later clear takes effect, like a chunk the port thread has just read.
class InFlightTransport : public LinkTransport {
public:
    ~InFlightTransport() override { join(); }
    void setListener(TransportListener* l) override { listener_ = l; }
    bool open(const QString&, int) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void clear() override {}
    void clearAndWrite(const QByteArray&, const std::function<void()>& arm) override
    {
        ++writes;
        join();
        // On the port's own thread, as the real one: what it holds goes first, then the clear.
        reader_ = std::thread([this, arm] {
            deliver();
            arm();
        });
    }
    QString errorText() const override { return {}; }

    QByteArray inFlight;
    std::atomic<int> writes{0};

private:
    void deliver()
    {
        const QByteArray bytes = std::exchange(inFlight, {});
        if (!bytes.isEmpty())
            listener_->received(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
    void join()
    {
        if (reader_.joinable())
            reader_.join();
    }
    TransportListener* listener_ = nullptr;
    bool open_ = false;
    std::thread reader_;
};

} // namespace

TEST(LinkReplies, BytesAlreadyOnTheirWayAreNotTakenForTheNewReply)
{
    auto owned = std::make_unique<InFlightTransport>();
    InFlightTransport* port = owned.get();
    TKemProtoLL link(std::move(owned));
    ASSERT_TRUE(link.Open("/dev/kem-test", true, false));
    // An acknowledgement of an earlier command, still on its way in; the recorder answers nothing now.
    const uint8_t status[3] = {0, 0x04, 0};
    port->inFlight = BuildFrame(rpAck, status, 3);
    EXPECT_FALSE(link.Ping(false));
    EXPECT_EQ(port->writes, 2); // both sends went unanswered
}

// At the real line rate, where a page takes 28 ms and replies queue behind each other.
class PagedLink : public ManagerOverPty {
protected:
    PagedLink() : ManagerOverPty({"--baud", "230400"}) {}
};

// The recorder answers the first send of a page read after its time-out, and the answer to the
// resend overtakes it; the late answer must not be taken for a later page.

TEST_F(PagedLink, ALateReplyIsDroppedNotTakenForTheNextPage)
{
    Connect();
    constexpr int kPages = 12;
    const std::vector<uint8_t> pages = PagePattern(kPages, 11);
    ASSERT_TRUE(Load(1000, pages));
    sim.command("stray 1 250"); // the reply to the first send comes 50 ms after its time-out
    ASSERT_TRUE(dm->StartReadPages(1000, kPages));
    Follow();
    ASSERT_EQ(dm->Outcome().code, 0) << dm->Outcome().text.toStdString();
    EXPECT_EQ(sim.stats()["rpage"], kPages + 1);
    for (int p = 0; p < kPages; ++p)
        ASSERT_EQ(PagesOf(dm->PageBuffer(), p, 1), PagesOf(pages, p, 1)) << "page " << 1000 + p;
}

// The simulated recorder answers a page command and its resend both past their time-out, and
// may go on late for the next command too: the answer to the resend is still on the line when the
// command has been answered, and must not be taken for the next page's.
TEST_F(PagedLink, RunsOfLateRepliesShiftNoPage)
{
    Connect();
    const std::vector<uint8_t> pages = PagePattern(20, 13);
    ASSERT_TRUE(Load(0, PagesOf(pages, 0, 16)));
    ASSERT_TRUE(Load(128, PagesOf(pages, 16, 4)));
    const struct {
        const char* fault;
        int first, count, offset; // offset: the first page's index in pages
    } reads[] = {
        {"late 2 300 5", 0, 16, 0},
        {"late 3 300 5", 0, 16, 0},
        {"late 2 300 129", 128, 4, 16},
        {"late 3 300 129", 128, 4, 16},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.fault);
        sim.command(r.fault);
        ASSERT_TRUE(dm->StartReadPages(r.first, r.count));
        Follow();
        ASSERT_EQ(dm->Outcome().code, 0) << dm->Outcome().text.toStdString();
        for (int p = 0; p < r.count; ++p)
            ASSERT_EQ(PagesOf(dm->PageBuffer(), p, 1), PagesOf(pages, r.offset + p, 1)) << "page " << r.first + p;
    }
    const std::vector<uint8_t> written = PagePattern(3, 14);
    for (const char* fault : {"late 2 250 5", "late 3 250 130"}) {
        SCOPED_TRACE(fault);
        const int first = QByteArray(fault).endsWith(" 5") ? 4 : 129;
        sim.command(fault);
        ASSERT_TRUE(dm->StartWritePages(written.data(), first, 3));
        Follow();
        ASSERT_EQ(dm->Outcome().code, 0) << dm->Outcome().text.toStdString();
        EXPECT_EQ(Dump(first, 3), written);
    }
}

TEST_F(PagedLink, ACarrierReadSurvivesDamagedBytes)
{
    Connect();
    constexpr int kPages = 20;
    const std::vector<uint8_t> pages = PagePattern(kPages, 12);
    ASSERT_TRUE(Load(200, pages));
    sim.command("flip 3"); // the next three replies each lose a byte on the line
    ASSERT_TRUE(dm->StartReadPages(200, kPages));
    const std::vector<int> seen = Follow();
    ASSERT_EQ(dm->Outcome().code, 0) << dm->Outcome().text.toStdString();
    EXPECT_EQ(dm->PageBuffer(), pages);
    EXPECT_EQ(dm->Transferred(), kPages * kPageSize);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(LinkOverPty, AClockTimeThatIsNoDateSetsNothing)
{
    sim.command("reset-stats");
    for (double t : {std::nan(""), 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(link->SetClock(t)) << t;
    EXPECT_EQ(sim.stats()["setclock"], 0);
    EXPECT_TRUE(link->SetClock(0)); // "now"
    EXPECT_EQ(sim.stats()["setclock"], 1);
}
