// Writing carrier pages through the manager: from its own page buffer (at its start or inside it),
// from foreign data, and the writes it must refuse.
#include "manager_fixture.h"

using kemlink::kPageSize;

namespace {
constexpr int kSource = 4000; // where the test puts its pattern on the carrier
constexpr int kBufferPages = 300;
constexpr int kLargePages = 2000; // a buffer of a megabyte lives in a mapping of its own, gone once freed
} // namespace

class PageWrite : public ManagerOverPty {
protected:
    void SetUp() override
    {
        ManagerOverPty::SetUp();
        Connect();
        ASSERT_TRUE(Load(kSource, pattern));
    }
    // Fills the page buffer with the start of the pattern, as a read before a write does.
    void ReadSource(int pages = kBufferPages)
    {
        ASSERT_TRUE(dm->StartReadPages(kSource, pages));
        Follow();
        ASSERT_EQ(dm->Outcome().code, 0);
        ASSERT_EQ(dm->PageBuffer(), PagesOf(pattern, 0, pages));
    }
    void WriteAndFollow(const uint8_t* data, int start, int count)
    {
        ASSERT_TRUE(dm->StartWritePages(data, start, count));
        Follow();
        ASSERT_EQ(dm->Outcome().code, 0) << dm->Outcome().text.toStdString();
        EXPECT_EQ(dm->Transferred(), count * kPageSize);
    }
    const std::vector<uint8_t> pattern = PagePattern(kLargePages, 3);
};

TEST_F(PageWrite, FromTheOwnBufferAtItsStartAndInsideIt)
{
    ReadSource();
    WriteAndFollow(dm->PageBuffer().data(), 2000, 2);
    EXPECT_EQ(Dump(2000, 2), PagesOf(pattern, 0, 2));

    ReadSource(kLargePages);
    WriteAndFollow(dm->PageBuffer().data() + 5 * kPageSize, 2100, 3);
    EXPECT_EQ(Dump(2100, 3), PagesOf(pattern, 5, 3));
    EXPECT_EQ(dm->PageBuffer(), PagesOf(pattern, 5, 3)); // the buffer holds what was written

    // From foreign data the pages are copied: the caller may drop its data at once.
    auto foreign = std::make_unique<std::vector<uint8_t>>(PagePattern(2, 9));
    const std::vector<uint8_t> expected = *foreign;
    ASSERT_TRUE(dm->StartWritePages(foreign->data(), 2200, 2));
    foreign.reset();
    Follow();
    ASSERT_EQ(dm->Outcome().code, 0);
    EXPECT_EQ(Dump(2200, 2), expected);
}

TEST_F(PageWrite, RefusedWritesSendNothing)
{
    const std::vector<uint8_t> foreign = PagePattern(4, 5);
    struct Case {
        const char* name;
        enum { Foreign, OwnStart, OwnInside, Null } data;
        int start;
        int count;
        const char* text;
    } cases[] = {
        {"negative count, own buffer", Case::OwnStart, 10, -1, "Нет данных для записи"},
        {"negative count, foreign data", Case::Foreign, 10, -3, "Нет данных для записи"},
        {"no data", Case::Null, 10, 2, "Нет данных для записи"},
        {"more than 16 MiB", Case::Foreign, 0, 40000, "Нет данных для записи"},
        {"more pages than the own buffer holds", Case::OwnStart, 10, kBufferPages + 1, "Нет данных для записи"},
        {"past the end of the own buffer", Case::OwnInside, 10, kBufferPages, "Нет данных для записи"},
        {"start beyond the carrier", Case::Foreign, 8192, 1, "Ошибка в параметрах при записи FLASH-памяти."},
        {"negative start", Case::Foreign, -1, 2, "Ошибка в параметрах при записи FLASH-памяти."},
        {"end beyond the carrier", Case::Foreign, 8191, 2, "Ошибка в параметрах при записи FLASH-памяти."},
    };
    for (const Case& c : cases) {
        ReadSource();
        sim.command("reset-stats");
        const uint8_t* data = c.data == Case::Foreign     ? foreign.data()
                              : c.data == Case::OwnStart  ? dm->PageBuffer().data()
                              : c.data == Case::OwnInside ? dm->PageBuffer().data() + kPageSize
                                                          : nullptr;
        EXPECT_FALSE(dm->StartWritePages(data, c.start, c.count)) << c.name;
        EXPECT_EQ(dm->Outcome().code, -1) << c.name;
        EXPECT_EQ(dm->Outcome().text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_FALSE(dm->Busy()) << c.name;
        EXPECT_EQ(sim.stats()["wstart"], 0) << c.name;
    }
    // Nothing to write: the buffer is released and the call says no.
    ReadSource();
    EXPECT_FALSE(dm->StartWritePages(foreign.data(), 10, 0));
    EXPECT_EQ(dm->PageBuffer().capacity(), 0u); // its memory is given back
    EXPECT_EQ(dm->Transferred(), 0);
}

TEST_F(PageWrite, AbortEndsTheWriteAfterThePageWithItsOwnText)
{
    const std::vector<uint8_t> data = PagePattern(50, 1);
    sim.command("late 100000 5"); // 45 commands a page: a page takes a quarter of a second
    ASSERT_TRUE(dm->StartWritePages(data.data(), 3000, 50));
    ASSERT_TRUE(WaitFor([&] { return sim.stats()["wstart"] >= 1; }, 5000));
    dm->progressSource().requestAbort();
    Follow();
    EXPECT_EQ(dm->Outcome().code, DeviceOutcome::kAborted);
    EXPECT_EQ(dm->Outcome().text, "Операция прервана пользователем.");
    sim.command("faults-off");
    const long long started = sim.stats()["wstart"];
    EXPECT_GE(started, 1);
    EXPECT_LT(started, 50);
    EXPECT_EQ(Dump(3000, 1), PagesOf(data, 0, 1)); // the pages before the abort are written whole
}
