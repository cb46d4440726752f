// The data file information of an image: the header rows, the sample count rule, the sample rows
// with their flag letters and quotients, and images that claim more than they hold.
#include "core/files/kdd_file.h"
#include "core/files/kdd_info.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int S = kdd::kSectionOffset;

QByteArray image(const TKDDData& samples, QDateTime start = QDateTime(QDate(2005, 7, 14), QTime(9, 3)))
{
    TOrderHeader h;
    h.SetCarNumber("А1");
    h.SetCarTank1Vol(400);
    h.SetCarTank2Vol(250);
    h.SetCarMaxIdleRPM(900);
    h.Seal();
    return BuildDataFileImage(h, samples, start, start.addSecs(60ll * qMax<qsizetype>(0, samples.size() - 1)));
}

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

QString cell(const TKddInfo& info, int row)
{
    return info.HeaderRows()[size_t(row - 1)].data;
}

TEST(KddInfo, HeaderRowsShowTheStoredFields)
{
    const QByteArray img = image(TKDDData(3));
    const auto info = TKddInfo::Open(img, '.');
    ASSERT_TRUE(info);
    EXPECT_EQ(cell(*info, 3), "00000200"); // version 512
    EXPECT_EQ(info->HeaderRows()[1].offset, "0000");
    EXPECT_EQ(info->HeaderRows()[1].name, "Signature");
    EXPECT_EQ(cell(*info, 9), "00002168"); // the section at 8552
    EXPECT_EQ(cell(*info, 17), "14.7.5 9:3");
    EXPECT_EQ(cell(*info, 18), "14.7.5 9:5");
    EXPECT_EQ(cell(*info, 19), "3");
    EXPECT_EQ(cell(*info, 21), "1 мин");
    EXPECT_EQ(cell(*info, 26), "400");
    EXPECT_EQ(cell(*info, 27), "250");
    EXPECT_EQ(cell(*info, 28), "900");
    EXPECT_EQ(info->HeaderRows()[0].description, "====== ЗАГОЛОВОК ФАЙЛА =========");
    EXPECT_EQ(info->HeaderRows()[28].description, "");
}

TEST(KddInfo, IntervalCodesAndPresenceFlags)
{
    const struct {
        int at;
        quint8 value;
        int row;
        QString text;
    } cases[] = {
        {28, 0, 21, ""},
        {28, 1, 21, "30 сек"},
        {28, 3, 21, "1 мин 30 сек"},
        {28, 7, 21, ""},
        {30, 1, 23, "Второй бак ЕСТЬ"},
        {30, 0, 23, "Второго бака нет"},
        {32, 2, 24, "Тахометр ЕСТЬ"},
        {32, 0, 24, "Тахометра нет"},
        {33, 1, 25, "Расходомер ЕСТЬ"},
        {33, 0, 25, "Расходомера нет"},
    };
    for (const auto& c : cases) {
        QByteArray img = image(TKDDData(1));
        img[S + c.at] = char(c.value);
        const auto info = TKddInfo::Open(img, '.');
        ASSERT_TRUE(info);
        EXPECT_EQ(cell(*info, c.row), c.text) << c.at << " = " << int(c.value);
    }
}

TEST(KddInfo, HighHalfOfTheCountCountsOnlyWithADataVersion)
{
    const struct {
        quint32 version;
        quint32 claimed;
    } cases[] = {{0, 4464}, {1, 4464 + 65536}};
    for (const auto& c : cases) {
        QByteArray img = image(TKDDData(4464));
        put32(img, S + 4, c.version);
        put16(img, S + 22, 4464);
        put16(img, S + 34, 1);
        const auto info = TKddInfo::Open(img, '.');
        ASSERT_TRUE(info);
        EXPECT_EQ(info->ClaimedCount(), c.claimed);
        EXPECT_EQ(cell(*info, 19), QString::number(c.claimed));
        // Only the samples inside the image become rows.
        EXPECT_EQ(info->SampleCount(), 4464);
        EXPECT_TRUE(info->SampleRow(4464).isEmpty());
    }
}

TEST(KddInfo, FlagLettersInTheirOwnOrder)
{
    const struct {
        quint32 flags;
        const char* letters;
    } cases[] = {
        {0, ""},          {0x1407, "VEPFf"}, {0x507, "VEPOF"},
        {0x3C00, "FfDd"}, {0x70000, "K!r"},  {0xC080, "T"}, // 0x4000 and 0x8000 have no letter
        {0x80000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKddInfo::FlagLetters(c.flags), c.letters) << std::hex << c.flags;
}

TEST(KddInfo, SampleRowsShowQuotientsAsTheShortestDecimals)
{
    TKDDData s(2);
    s[1].Flags = 0x1407;
    s[1].Speed = 61;
    s[1].PathStep = 125;
    s[1].Path = 123456;
    s[1].Tank1 = 5000;
    s[1].Tank2 = -250;
    s[1].RPM = 1450;
    s[1].UBoard = 2751;
    const auto info = TKddInfo::Open(image(s), ',');
    ASSERT_TRUE(info);
    const QStringList row = info->SampleRow(1);
    ASSERT_EQ(row.size(), 11);
    EXPECT_EQ(row[0], "2");
    EXPECT_EQ(row.mid(2), (QStringList{"VEPFf", "61", "12,5", "1234,56", "50", "-2,5", "1450", "", "27,51"}));
    EXPECT_EQ(info->SampleRow(0)[2], "");
}

TEST(KddInfo, RowsStepByOneMinuteAndMidnightShowsTheDateAlone)
{
    const auto info = TKddInfo::Open(image(TKDDData(3), QDateTime(QDate(2024, 3, 30), QTime(23, 59))), '.');
    ASSERT_TRUE(info);
    // Day first, whatever the locale (the C locale's own form would be "31 Mar 2024").
    EXPECT_EQ(info->SampleRow(0)[1], "30.03.2024 23:59:00");
    EXPECT_EQ(info->SampleRow(1)[1], "31.03.2024");
    EXPECT_EQ(info->SampleRow(2)[1], "31.03.2024 00:01:00");
    EXPECT_EQ(TKddInfo::DateTimeText(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7), Qt::UTC)), "01.03.2024 09:05:07");
}

TEST(KddInfo, ImagesThatCannotBeLaidOpenAreRefused)
{
    const QByteArray good = image(TKDDData(2));
    QByteArray month0 = good;
    month0[S + 15] = 0;
    QByteArray hour25 = good;
    hour25[S + 13] = 25;
    QByteArray sectionPastEnd = good;
    put32(sectionPastEnd, 72, quint32(good.size()));
    const QByteArray shortHeader = good.left(100);
    const QByteArray shortSection = good.left(S + 20);
    for (const QByteArray* img :
         std::initializer_list<const QByteArray*>{&month0, &hour25, &sectionPastEnd, &shortHeader, &shortSection})
        EXPECT_FALSE(TKddInfo::Open(*img, '.'));

    // Samples starting past the end give no rows, and a cut sample is not shown.
    QByteArray samplesPastEnd = good;
    put32(samplesPastEnd, S + 24, 0x7FFFFFF0u);
    auto info = TKddInfo::Open(samplesPastEnd, '.');
    ASSERT_TRUE(info);
    EXPECT_EQ(info->SampleCount(), 0);
    info = TKddInfo::Open(good.left(good.size() - 1), '.');
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ClaimedCount(), 2u);
    EXPECT_EQ(info->SampleCount(), 1);
}

} // namespace
