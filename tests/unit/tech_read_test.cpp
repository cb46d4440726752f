// The technological read's rows and charts: which records start a row, what each record type fills,
// the difference channels' scale, the colours and the switch-off groups.
#include "core/decoding/tech_read.h"
#include "protocol_builder.h"

#include <gtest/gtest.h>

using namespace techread;

namespace {

TProtokolRecord With(TProtokolRecord r, int byte, uint8_t value)
{
    r.b[size_t(byte)] = value;
    return r;
}

// A row as the window shows it, with ',' as the decimal separator: "name=text" for every cell that
// is not empty, "Кн" for a ticked button, then the colour.
QString RowText(const TTechRow& row, int index)
{
    QStringList cells;
    for (int column = 0; column < kColumns; ++column) {
        const QString text = TechCellText(row, index, column, ',');
        if (!text.isEmpty())
            cells << Headings()[column] + "=" + text;
    }
    if (row.button())
        cells << "Кн";
    const char* colours[] = {"", "green", "yellow", "grey"};
    if (row.Colour != RowColour::None)
        cells << colours[int(row.Colour)];
    return cells.join(' ');
}

QStringList RowTexts(const TProtokolRecords& records)
{
    const TTechRead read = BuildTechRead(records);
    QStringList out;
    for (size_t i = 0; i < read.Rows.size(); ++i)
        out << RowText(read.Rows[i], int(i));
    return out;
}

const TProtokolRecord kPart1 = Rec(1, protokol::rtPart1, {{3, 65535}, {5, 0}, {7, 65535}, {9, 16384}});
const TProtokolRecord kPart2 = Rec(1, protokol::rtPart2, {{3, 0}, {5, 65535}, {7, 65535}, {9, 65535}});
const TProtokolRecord kPart3 = With(Rec(1, protokol::rtPart3, {{3, 1}, {5, 2}, {7, 3}, {9, 65535}}), 2, 0x5A);
const QString kWholeGroup = "№п/п=1 U1=40,000 U2=0,000 dU12=40,000 U3=0,000 U4=40,000 dU34=40,000 U5=40,000 "
                            "U6=10,000 D1=1 D2=2 D3=3 D4=65535 D_state=5A";
const TProtokolRecord kNarrowScale = With(Rec(0, protokol::rtCalibrationHeader), 5, 0x04);

} // namespace

TEST(TechRead, RowsOfRecordSequences)
{
    struct Case {
        const char* name;
        TProtokolRecords records;
        QStringList rows;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a protocol starting with part 2 fills U3 ... U5 only",
         {Rec(7, protokol::rtPart2, {{3, 16384}, {5, 0}, {7, 65535}, {9, 65535}})},
         {"№п/п=1 U3=10,000 U4=0,000 dU34=40,000 U5=40,000"}},
        {"parts 1, 2, 3 of one tag fill one row; another tag starts the next",
         {kPart1, kPart2, kPart3, Rec(2, protokol::rtPart1, {{9, 65535}})},
         {kWholeGroup, "№п/п=2 U1=0,000 U2=0,000 dU12=0,000 U6=40,000"}},
        {"the first record starts a row although its tag equals the initial 0",
         {Rec(0, protokol::rtPart3)},
         {"№п/п=1 D1=0 D2=0 D3=0 D4=0 D_state=00"}},
        {"a switch-off group with the last row's tag adds nothing",
         {kPart1, kPart2, kPart3, Rec(1, protokol::rtEngineOff)},
         {kWholeGroup}},
        {"a switch-off group with a new tag is a grey row of U6 and byte 5",
         {kPart1, kPart2, kPart3, With(Rec(2, protokol::rtEngineOff, {{3, 65535}, {9, 16384}}), 5, 0x0F)},
         {kWholeGroup, "№п/п=2 U6=40,000 D_state=0F grey"}},
        {"measurements after a switch-off group with its tag fill the grey row",
         {Rec(5, protokol::rtEngineOff, {{3, 0}}), Rec(5, protokol::rtPart1, {{3, 65535}})},
         {"№п/п=1 U1=40,000 U2=0,000 dU12=0,000 U6=0,000 D_state=00 grey"}},
        {"a switch-off mark's tag is the one the next record compares with",
         {kPart1, Rec(2, protokol::rtSwitchOff), Rec(2, protokol::rtPart2, {{3, 65535}})},
         {"№п/п=1 U1=40,000 U2=0,000 dU12=40,000 U3=40,000 U4=0,000 dU34=0,000 U5=0,000 U6=10,000"}},
        {"clock records, calibration chunks and unknown types leave the tag",
         {kPart1, ClockRec(10, 0, 0), Rec(9, protokol::rtCalibrationChunk), Rec(9, 3),
          Rec(1, protokol::rtPart2, {{3, 65535}})},
         {"№п/п=1 U1=40,000 U2=0,000 dU12=40,000 U3=40,000 U4=0,000 dU34=0,000 U5=0,000 U6=10,000"}},
        {"the button bit ticks Кн and paints the row green",
         {With(kPart1, 2, 0x80)},
         {"№п/п=1 U1=40,000 U2=0,000 dU12=40,000 U6=10,000 Кн green"}},
        {"status bit 6 paints yellow over the button's green",
         {With(kPart1, 2, 0xC0)},
         {"№п/п=1 U1=40,000 U2=0,000 dU12=40,000 U6=10,000 Кн yellow"}},
        {"status bit 6 alone paints yellow without Кн",
         {With(kPart1, 2, 0x40)},
         {"№п/п=1 U1=40,000 U2=0,000 dU12=40,000 U6=10,000 yellow"}},
        {"an old analog record (type 6) fills U1, U2, U3 and U6",
         {With(Rec(1, protokol::rtOldAnalogB, {{3, 65535}, {5, 0}, {7, 16384}, {9, 65535}}), 2, 0x80)},
         {"№п/п=1 U1=40,000 U2=0,000 U3=10,000 U6=40,000 Кн green"}},
        {"an old counter record (type 8) shows U5 as byte 2 - 128 and the counters",
         {With(Rec(1, protokol::rtOldMotionB, {{3, 11}, {5, 22}, {7, 33}, {9, 44}}), 2, 0x7B)},
         {"№п/п=1 U5=-5 D1=11 D2=22 D3=33 D4=44"}},
        {"part 2 after an old counter record shows U5 as volts again",
         {Rec(1, protokol::rtOldMotion), Rec(1, protokol::rtPart2, {{9, 65535}})},
         {"№п/п=1 U3=0,000 U4=0,000 dU34=0,000 U5=40,000 D1=0 D2=0 D3=0 D4=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowTexts(c.records), c.rows);
    }
}

TEST(TechRead, DifferenceChannelsFollowTheLastCalibrationHeader)
{
    struct Case {
        const char* name;
        TProtokolRecords records;
        QStringList dU12, dU34;
    };
    const TProtokolRecord wideHeader = Rec(0, protokol::rtCalibrationHeader);
    const TProtokolRecord part1 = Rec(1, protokol::rtPart1, {{7, 65535}}),
                          part2 = Rec(1, protokol::rtPart2, {{7, 65535}});
    const Case cases[] = {
        {"no header: 40 V", {part1, part2}, {"40,000"}, {"40,000"}},
        {"Options bit 2: 10 V", {kNarrowScale, part1, part2}, {"10,000"}, {"10,000"}},
        {"other Options bits leave 40 V",
         {With(Rec(0, protokol::rtCalibrationHeader), 5, 0xFB), part1, part2},
         {"40,000"},
         {"40,000"}},
        {"a header changes only the rows after it",
         {part1, kNarrowScale, Rec(2, protokol::rtPart1, {{7, 65535}}), wideHeader,
          Rec(3, protokol::rtPart2, {{7, 65535}})},
         {"40,000", "10,000", ""},
         {"", "", "40,000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTechRead read = BuildTechRead(c.records);
        QStringList dU12, dU34;
        for (size_t i = 0; i < read.Rows.size(); ++i) {
            dU12 << TechCellText(read.Rows[i], int(i), colDU12, ',');
            dU34 << TechCellText(read.Rows[i], int(i), colDU34, ',');
        }
        EXPECT_EQ(dU12, c.dU12);
        EXPECT_EQ(dU34, c.dU34);
    }
}

TEST(TechRead, ChartsPlotEachRecordedValueOnItsOwnChart)
{
    const TTechRead read =
        BuildTechRead({With(Rec(1, protokol::rtOldMotion, {{3, 11}, {5, 22}, {7, 33}, {9, 44}}), 2, 0x7B), kPart1,
                       Rec(2, protokol::rtEngineOff, {{3, 65535}}), Rec(3, protokol::rtPart1, {{3, 16384}})});
    auto points = [&](int channel) {
        QStringList out;
        for (const TTechPoint& p : read.Charts[size_t(channel)])
            out << QString("%1:%2").arg(p.Row + 1).arg(double(p.Value), 0, 'f', 3);
        return out;
    };
    EXPECT_EQ(points(chD1), QStringList({"1:11.000", "2:0.000"}));
    EXPECT_EQ(points(chD3), QStringList({"1:33.000", "2:0.000"}));
    EXPECT_EQ(points(chD4), QStringList({"1:44.000", "2:0.000"}));
    EXPECT_EQ(points(chU5), QStringList({"1:-5.000", "2:0.000"}));
    // Part 1 with the old record's tag fills row 1 too; the switch-off group puts 0 on the eleven
    // other charts and its board voltage on U6.
    EXPECT_EQ(points(chU1), QStringList({"1:40.000", "2:0.000", "3:10.000"}));
    EXPECT_EQ(points(chU6), QStringList({"1:10.000", "2:40.000", "3:0.000"}));
    EXPECT_EQ(points(chU4), QStringList({"2:0.000"}));
}

TEST(TechRead, HeadingsAndChartTitles)
{
    EXPECT_EQ(Headings(), QStringList({"№п/п", "Кн", "U1", "U2", "dU12", "U3", "U4", "dU34", "U5", "U6", "D1", "D2",
                                       "D3", "D4", "D_state", ""}));
    QStringList titles;
    for (int channel = 0; channel < kChannels; ++channel)
        titles << ChartTitle(channel);
    EXPECT_EQ(titles, QStringList({"U1 (В)", "U2 (В)", "dU12 (В)", "U3 (В)", "U4 (В)", "dU34 (В)", "U5 (В)", "U6 (В)",
                                   "D1 (имп.)", "D2 (имп.)", "D3 (имп.)", "D4 (имп.)"}));
}
