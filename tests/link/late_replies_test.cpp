// Runs of late replies: the answers to a command and to its resend both come after their time-out,
// so the resend's answer is still on the wire when the command has ended. It must never be taken
// for the answer to the next command: page packets carry no page number and register values no
// register number, so a page or a register would silently shift.
#include "kem_proto_ll.h"
#include "late_line.h"

#include <gtest/gtest.h>

using namespace kemlink;

namespace {

enum class Op { ReadPages, WritePages, ReadRegisters, WriteRegisters };

struct LateCase {
    const char* name;
    Op op;
    int first, count; // pages, or unused for registers
    uint8_t trigger;  // the command whose replies turn late ...
    int at;           // ... for this page or register
    std::vector<int> delaysMs;
};

// Each delay lies past its command's time-out (200 ms for reads, 150 ms to start a page write,
// 250 ms for a register write); the second lands after the first plus a reply time, where a fixed
// discard window after the first would already have ended. The third is the next command's first
// send: it lands in the middle of that command's resend, well clear of both time-outs, so a loaded
// machine that wakes a thread late cannot move it out of the window.
const LateCase kCases[] = {
    {"two late, header page read", Op::ReadPages, 0, 16, cmdReadPage, 5, {300, 350}},
    {"three late, header page read", Op::ReadPages, 0, 16, cmdReadPage, 5, {300, 350, 300}},
    {"two late, protocol page read", Op::ReadPages, 128, 10, cmdReadPage, 130, {300, 350}},
    {"three late, protocol page read", Op::ReadPages, 128, 10, cmdReadPage, 130, {300, 350, 300}},
    {"two late, header page write", Op::WritePages, 3, 4, cmdWritePageStart, 5, {200, 250}},
    {"three late, header page write", Op::WritePages, 3, 4, cmdWritePageStart, 5, {200, 250, 450}},
    {"two late, protocol page write", Op::WritePages, 129, 3, cmdWritePageStart, 130, {200, 250}},
    {"three late, protocol page write", Op::WritePages, 129, 3, cmdWritePageStart, 130, {200, 250, 450}},
    {"two late, register read", Op::ReadRegisters, 0, 0, cmdReadRegister, 3, {300, 350}},
    {"three late, register read", Op::ReadRegisters, 0, 0, cmdReadRegister, 3, {300, 350, 300}},
    {"two late, register write", Op::WriteRegisters, 0, 0, cmdWriteRegister, 8, {300, 400}},
    {"three late, register write", Op::WriteRegisters, 0, 0, cmdWriteRegister, 8, {300, 400, 375}},
};

std::array<uint8_t, kPageSize> Written(int page)
{
    std::array<uint8_t, kPageSize> bytes = LateLine::Pattern(page);
    for (uint8_t& b : bytes)
        b = uint8_t(~b);
    return bytes;
}

void Check(const LateCase& c, TKemProtoLL& link, LateLine& line)
{
    switch (c.op) {
    case Op::ReadPages:
        for (int p = c.first; p < c.first + c.count; ++p) {
            std::array<uint8_t, kPageSize> got{};
            ASSERT_TRUE(link.ReadPage(p, got.data())) << "page " << p;
            ASSERT_EQ(got, LateLine::Pattern(p)) << "page " << p << " holds another page's bytes";
        }
        break;
    case Op::WritePages:
        for (int p = c.first; p < c.first + c.count; ++p)
            ASSERT_TRUE(link.WritePage(p, Written(p).data())) << "page " << p;
        for (int p = c.first; p < c.first + c.count; ++p)
            ASSERT_EQ(line.page(p), Written(p)) << "page " << p;
        break;
    case Op::ReadRegisters: {
        TRecorderRegisters regs;
        ASSERT_TRUE(link.GetState(true, nullptr, nullptr, &regs));
        for (int k = 0; k < kRegisterCount; ++k)
            EXPECT_EQ(regs[k], LateLine::InitialRegister(k)) << "register " << k;
        break;
    }
    case Op::WriteRegisters: {
        TRecorderRegisters regs;
        for (int k = 0; k < kRegisterCount; ++k)
            regs[k] = 0xA5A5000000000000ull + uint64_t(k);
        ASSERT_TRUE(link.WriteRegisters(regs, true, false, false));
        for (int k : {7, 8, 9, 10})
            EXPECT_EQ(line.reg(k), regs[k]) << "register " << k;
        // A register read right after must still get its own value.
        TRecorderRegisters back;
        ASSERT_TRUE(link.GetState(true, nullptr, nullptr, &back));
        for (int k = 0; k < kRegisterCount; ++k)
            EXPECT_EQ(back[k], line.reg(k)) << "register " << k;
        break;
    }
    }
}

} // namespace

TEST(LateReplies, NoAnswerIsTakenForAnotherCommand)
{
    for (const LateCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<LateLine>();
        LateLine* line = owned.get();
        TKemProtoLL link(std::move(owned));
        ASSERT_TRUE(link.Open("/dev/kem-test", true, false));
        line->lateFrom(c.trigger, c.at, c.delaysMs);
        Check(c, link, *line);
    }
}
