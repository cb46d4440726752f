// Numbers and dates are shown the Russian way whatever the environment's locale (the suite runs
// these tests under ru_RU.UTF-8 and again under C.UTF-8) and whatever the C library's, which Qt sets
// from the environment: under ru_RU.UTF-8 printf writes "0,30".
#include "core/fuel/decimal_text.h"
#include "core/recorder/ref_text.h"
#include "core/settings/program_locale.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(ProgramLocale, NumbersAndDatesFollowTheRussianConventions)
{
    EXPECT_EQ(SystemDecimalSeparator(), QChar(','));
    EXPECT_EQ(ShortDateFormat(), "dd.MM.yyyy");
    EXPECT_EQ(ShortDateFormatTwoDigitYear(), "dd.MM.yy");
    EXPECT_EQ(QDate(2026, 11, 13).toString(ShortDateFormat()), "13.11.2026");
    // As "%.1f" prints: no group separator in a shown number.
    EXPECT_EQ(reftext::FormatFixed(12345.26, 1), "12345,3");
    EXPECT_EQ(reftext::FormatPlain(12.5), "12,5");
    EXPECT_EQ(DisplayLocale().toString(-0.3, 'f', 1), "-0,3");
}

TEST(ProgramLocale, FixedTextPrintsAsPrintfInTheCLocale)
{
    const struct {
        double value;
        int decimals;
        char separator;
        const char* text;
    } cases[] = {
        {0.3, 2, ',', "0,30"},
        {0.125, 2, '.', "0.12"},
        {0.375, 2, '.', "0.38"}, // ties to even
        {2.5, 0, '.', "2"},
        {3.5, 0, ',', "4"},
        {-0.3, 1, ',', "-0,3"},
        {12.34, 1, ',', "12,3"},
        {1e16, 1, '.', "10000000000000000.0"},
        {0.1 + 0.2, 17, '.', "0.30000000000000004"}, // the exact binary value, not a rounded decimal
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedText(c.value, c.decimals, QChar(c.separator)), QString(c.text)) << c.value;
}

} // namespace
