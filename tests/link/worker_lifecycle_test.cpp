// Starting and stopping the manager's worker, and commands handed over from several threads.
#include "kem_comm_dm.h"
#include "sim_process.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// A link on a port that never answers: the worker only scans.
std::unique_ptr<TKemProtoLL> QuietLink()
{
    auto link = std::make_unique<TKemProtoLL>();
    link->SetPortResolver([](int) { return QString(); });
    return link;
}

// A worker whose idle work fails once, so that it leaves its loop by itself.
class FailingIdleManager : public TKemCommDM {
public:
    FailingIdleManager() : TKemCommDM(QuietLink()) {}
    ~FailingIdleManager() override { StopLink(); }
    std::atomic<bool> failNext{true};

protected:
    void IdleTick() override
    {
        if (failNext.exchange(false))
            throw std::runtime_error("idle work failed");
        TKemCommDM::IdleTick();
    }
};

// Runs f on a thread of its own; true when it ended within the time.
template <typename F> bool EndsWithin(F f, int timeoutMs)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([f, done] {
        f();
        *done = true;
    }).detach();
    return WaitFor([&] { return done->load(); }, timeoutMs);
}

} // namespace

TEST(WorkerLifecycle, StopEndsAndRestartWorksAfterTheWorkerLeftByItself)
{
    auto dm = std::make_unique<FailingIdleManager>();
    dm->StartLink(1);
    ASSERT_TRUE(WaitFor([&] { return !dm->Running(); }, 3000));
    if (!EndsWithin([&] { dm->StopLink(); }, 3000)) {
        dm.release(); // its stop hangs; leave it rather than hang the test program
        FAIL() << "StopLink did not end";
    }
    dm->StartLink(1);
    EXPECT_TRUE(dm->Running());
    bool ran = false;
    EXPECT_TRUE(dm->RunCommand([&] { ran = true; }));
    EXPECT_TRUE(ran);
    dm->StopLink();
    EXPECT_FALSE(dm->Running());
}

TEST(WorkerLifecycle, StopAndStartAgainAndAgain)
{
    TKemCommDM dm(QuietLink());
    for (int i = 0; i < 5; ++i) {
        dm.StartLink(2);
        ASSERT_TRUE(dm.Running());
        int runs = 0;
        EXPECT_TRUE(dm.RunCommand([&] { ++runs; }));
        EXPECT_EQ(runs, 1);
        dm.StopLink();
        EXPECT_FALSE(dm.Running());
        EXPECT_FALSE(dm.RunCommand([&] { ++runs; }));
        EXPECT_EQ(dm.Outcome().text, "Порт не инициализирован");
        EXPECT_EQ(runs, 1);
    }
}

// Commands from several threads meet a stop and buffer releases: a command reported as done must
// have run, nothing may hang, and a release never frees the buffer under a running command.
TEST(WorkerLifecycle, ACommandReportedDoneHasRun)
{
    for (int round = 0; round < 20; ++round) {
        TKemCommDM dm(QuietLink());
        dm.StartLink(3);
        constexpr int kThreads = 3;
        std::atomic<int> reportedDone[kThreads] = {};
        std::atomic<int> ran[kThreads] = {};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 30; ++i) {
                    if (dm.RunCommand([&] { ++ran[t]; }))
                        ++reportedDone[t];
                    if (t == 0)
                        dm.ReleasePageBuffer();
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        ASSERT_TRUE(EndsWithin([&] { dm.StopLink(); }, 5000)) << "round " << round;
        for (auto& th : threads)
            th.join();
        for (int t = 0; t < kThreads; ++t)
            EXPECT_LE(reportedDone[t], ran[t]) << "round " << round << " thread " << t;
    }
}
