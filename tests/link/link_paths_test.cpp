// Paths of the link that only show with a particular recorder: one that answers at 115200 baud
// only, the register groups as the recorder stores them, and the steps of clearing a carrier.
#include "link_fixture.h"
#include "link_frame.h"
#include "manager_fixture.h"

#include <QThread>
#include <algorithm>

using namespace kemlink;

class SlowRecorder : public ManagerOverPty {
protected:
    SlowRecorder() : ManagerOverPty({"--device-baud", "115200"}) {}
};

TEST_F(SlowRecorder, IsFoundAtTheNormalSpeedAndStaysThere)
{
    Connect();
    EXPECT_GE(transport->highOpens, 1);
    EXPECT_GE(transport->normalOpens, 1);
    EXPECT_EQ(sim.stats()["baud"], 115200);
    EXPECT_EQ(dm->Status().Mode, 4);
    const int opens = transport->highOpens + transport->normalOpens;
    QThread::msleep(400); // idle checks run on the open port, no new scan
    EXPECT_EQ(transport->highOpens + transport->normalOpens, opens);
    EXPECT_TRUE(dm->Connected());
    EXPECT_EQ(disconnects, 0);
    const std::vector<uint8_t> pages = PagePattern(3, 2);
    ASSERT_TRUE(Load(300, pages));
    ASSERT_TRUE(dm->StartReadPages(300, 3));
    Follow();
    EXPECT_EQ(dm->Outcome().code, 0);
    EXPECT_EQ(dm->PageBuffer(), pages);
}

namespace {
QString Hex64(uint64_t v)
{
    return "0x" + QString::number(v, 16).toUpper().rightJustified(16, '0');
}
} // namespace

TEST_F(LinkOverPty, RegisterGroupsAreWrittenInTheirOrderWithTheirPayload)
{
    TRecorderRegisters table;
    for (int k = 0; k < kRegisterCount; ++k)
        table[k] = 0x0102030405060700ull * uint64_t(k + 1) + uint64_t(k);
    table[8] = 0xFEFCFEFC00000001ull; // bytes that travel escaped
    struct Case {
        bool a, b, c;
        std::vector<int> order;
    } cases[] = {
        {true, false, false, {7, 8, 9, 10}},
        {false, true, false, {5, 6}},
        {false, false, true, {0, 1, 2, 3, 4}},
        {true, true, true, {7, 8, 9, 10, 5, 6, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < kRegisterCount; ++k)
            sim.command(QString("reg %1 0").arg(k));
        QFile(dir.file("link.log")).resize(0);
        ASSERT_TRUE(link->WriteRegisters(table, c.a, c.b, c.c));
        QStringList expected;
        for (int k : c.order) {
            uint8_t payload[16] = {uint8_t(k)};
            StoreLE64(payload + 1, table[k]);
            expected << QString::fromLatin1(BuildFrame(cmdWriteRegister, payload, 16).toHex(' ').toUpper());
        }
        EXPECT_EQ(LogLines('>'), expected);
        for (int k = 0; k < kRegisterCount; ++k) {
            const bool written = std::find(c.order.begin(), c.order.end(), k) != c.order.end();
            EXPECT_EQ(sim.command(QString("reg %1").arg(k)), "ok " + Hex64(written ? table[k] : 0)) << "register " << k;
        }
    }
}

TEST_F(ManagerOverPty, ClearingReportsItsProgressSteps)
{
    Connect();
    transport->pauseMs = 30; // long enough for the follower to see each step
    sim.command("mode 2");
    sim.command("clear-delay 100"); // 60 shows while the recorder erases
    ASSERT_TRUE(dm->StartClearCarrier());
    std::vector<int> seen = Follow();
    EXPECT_EQ(dm->Outcome().code, 0);
    if (!seen.empty() && seen.front() == 0)
        seen.erase(seen.begin());
    const std::vector<int> steps{60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 100};
    // A busy machine may hide a step from the follower, never show another value.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen.front(), 60);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::includes(steps.begin(), steps.end(), seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    // Refused: no waiting, and the value still ends at 100.
    sim.command("nak 1");
    ASSERT_TRUE(dm->StartClearCarrier());
    seen = Follow();
    EXPECT_EQ(dm->Outcome().code, -1);
    EXPECT_EQ(dm->Outcome().text, "Нет связи с устройством");
    EXPECT_EQ(seen.back(), 100);
    for (int p : seen)
        EXPECT_TRUE(p == 0 || p == 60 || p == 100) << p;
}
