// A port chosen in the options takes effect at once: the manager scans the new port before
// ChangePort returns and gives up a recorder on the old one.
#include "manager_fixture.h"

namespace {

TEST_F(ManagerOverPty, ChangedPortIsScannedAtOnce)
{
    dm->StartLink(QString("/dev/kemsys-no-such-port"));
    ASSERT_TRUE(WaitFor([&] { return transport->normalOpens + transport->highOpens >= 2; }, 5000));
    EXPECT_FALSE(dm->Connected());

    dm->ChangePort(sim.path());
    EXPECT_TRUE(dm->Connected()); // no idle tick was needed
    ASSERT_TRUE(WaitFor([&] { return connects == 1; }, 5000));
    EXPECT_EQ(disconnects, 0);
}

TEST_F(ManagerOverPty, RecorderOnTheOldPortIsLostWhenThePortChanges)
{
    Connect();
    dm->ChangePort("/dev/kemsys-no-such-port");
    EXPECT_FALSE(dm->Connected());
    ASSERT_TRUE(WaitFor([&] { return disconnects == 1; }, 5000));
    // Later scans stay on the new port: the recorder on the old one is not found again.
    EXPECT_FALSE(WaitFor([&] { return connects > 1; }, 500));
    EXPECT_FALSE(dm->Connected());
}

TEST(CommManager, PortChangedWithoutAWorkerIsOnlyNoted)
{
    TKemCommDM dm(std::make_unique<TKemProtoLL>());
    dm.ChangePort("COM4");
    EXPECT_EQ(dm.ConfiguredPort(), 4);
    EXPECT_FALSE(dm.Running());
}

} // namespace
