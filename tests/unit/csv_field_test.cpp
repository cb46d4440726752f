// The fields of the ";"-separated tables: what a spreadsheet would split or join is quoted.
#include "core/export/csv_field.h"

#include <gtest/gtest.h>

TEST(CsvField, QuotesWhatWouldSplitTheLineOrTheRow)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"А123ВС77", "А123ВС77"},
        {"", ""},
        {"12,5", "12,5"},
        {"Москва; Тверь", "\"Москва; Тверь\""},
        {"ООО \"Вектор\"", "\"ООО \"\"Вектор\"\"\""},
        {"две\nстроки", "\"две\nстроки\""},
        {"возврат\rкаретки", "\"возврат\rкаретки\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.in), c.out) << c.in.toStdString();
}
