// Stored refuel and drain lists: the layout other programs read, and blobs that do not hold what
// their count claims.
#include "core/fuel/fuel_actions_blob.h"

#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {
QByteArray Count(int32_t n, qsizetype extraBytes)
{
    QByteArray b(4 + extraBytes, '\x11');
    qToLittleEndian(n, b.data());
    return b;
}
}  // namespace

TEST(FuelActionsBlob, LayoutIsCountThenTwentyByteEvents)
{
    const TFuelActions actions{{45000.5, 45000.75, 3000}, {45001.0, 45001.25, -1501}};
    const QByteArray blob = FuelActionsToBlob(actions);
    ASSERT_EQ(blob.size(), 44);
    EXPECT_EQ(qFromLittleEndian<int32_t>(blob.constData()), 2);
    double start;
    std::memcpy(&start, blob.constData() + 4, 8);
    EXPECT_EQ(start, 45000.5);
    EXPECT_EQ(qFromLittleEndian<int32_t>(blob.constData() + 4 + 16), 3000);
    EXPECT_EQ(qFromLittleEndian<int32_t>(blob.constData() + 24 + 16), -1501);

    const TFuelActions back = FuelActionsFromBlob(blob);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].EndTime, 45001.25);
    EXPECT_EQ(back[1].Amount, -1501);
    EXPECT_EQ(FuelActionsToBlob({}), Count(0, 0));
}

TEST(FuelActionsBlob, BlobsThatDoNotHoldTheirCountGiveNoEvents)
{
    struct Case {
        const char* what;
        QByteArray blob;
        size_t events;
    };
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"shorter than the count", QByteArray(3, '\x01'), 0},
        {"count 0", Count(0, 0), 0},
        {"count 0 with trailing bytes", Count(0, 25), 0},
        {"count 1, one event", Count(1, 20), 1},
        {"count 1, one byte short", Count(1, 19), 0},
        {"count 2, one event", Count(2, 20), 0},
        {"count 1, spare bytes", Count(1, 39), 1},
        {"negative count", Count(-1, 40), 0},
        {"huge count", Count(0x7fffffff, 40), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FuelActionsFromBlob(c.blob).size(), c.events) << c.what;
}
