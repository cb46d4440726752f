// The weights of the averaging filter as the options dialog shows and reads them.
#include "core/settings/weight_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WeightText, AtMostThreeDigitsAndTwoDecimalsHalvesToEven)
{
    const struct {
        double weight;
        char separator;
        const char* text;
    } cases[] = {{1.0, ',', "1"},     {0.3, ',', "0,3"},   {0.05, ',', "0,05"},  {12.34, ',', "12,3"},
                 {123.4, ',', "123"}, {-0.3, ',', "-0,3"}, {-0.25, ',', "-0,2"}, {0.125, ',', "0,12"},
                 {0.01, '.', "0.01"}, {99.96, '.', "100"}, {9.999, '.', "10"},   {-12.34, '.', "-12,3"},
                 {0, '.', "0"},       {-0.01, '.', "0"}};
    for (const auto& c : cases) {
        QString expected = QString::fromUtf8(c.text);
        expected.replace(',', QChar(c.separator));
        EXPECT_EQ(WeightText(c.weight, QChar(c.separator)), expected) << c.weight;
    }
}

TEST(WeightText, TypedWeightsTakeTheFirstCommaAsThePoint)
{
    EXPECT_EQ(ParseWeight("0,125"), 0.125);
    EXPECT_EQ(ParseWeight(" 2 "), 2.0);
    EXPECT_EQ(ParseWeight("-0.5"), -0.5);
    for (const char* bad : {"", "  ", "abc", "1,2,3", "inf", "nan"})
        EXPECT_FALSE(ParseWeight(bad)) << bad;
}

} // namespace
