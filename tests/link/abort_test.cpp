// A pressed Abort ends whatever the link is waiting for within a poll step, not when the wait ends.
#include "manager_fixture.h"

#include <QElapsedTimer>
#include <QThread>

TEST_F(ManagerOverPty, AnAbortEndsEveryWaitOfTheClearingAtOnce)
{
    Connect();
    struct Case {
        const char* name;
        const char* fault; // what the link waits for when the abort comes
    } cases[] = {
        {"the recorder's 3 s of erasing", "clear-delay 0"},
        // Last: the next command owes the given-up acknowledgement its full 10 s and a quiet line.
        {"the recorder's acknowledgement", "clear-delay 5000"},
    };
    transport->pauseMs = 300; // the real pauses
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.command("mode 2");
        sim.command(c.fault);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(dm->StartClearCarrier());
        QThread::msleep(150);
        dm->RequestAbort();
        Follow();
        // Without the abort the clearing takes 3 s or more; a loaded machine still ends well below.
        EXPECT_LT(clock.elapsed(), 1500);
        const DeviceOutcome outcome = dm->Outcome();
        EXPECT_TRUE(outcome.aborted());
        EXPECT_EQ(outcome.link, LinkStatus::Cancelled);
        EXPECT_EQ(outcome.text, "Операция прервана пользователем");
        if (&c == &cases[0]) {
            // The abort was this command's: a check from another thread still reaches the recorder.
            EXPECT_TRUE(dm->CheckLink());
            EXPECT_TRUE(dm->Connected());
        }
    }
}
