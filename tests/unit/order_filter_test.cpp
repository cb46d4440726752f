// The filter of the orders list as a value: what "Применить" makes of the typed controls, its
// description on the label, and the refusal of dates in the wrong order.
#include "core/browsing/order_filter.h"
#include "scripted_interaction.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderFilter, DescriptionJoinsThePartsInTheirOrder)
{
    const struct {
        const char* name;
        TOrderFilterInput input;
        QString label;
    } cases[] = {
        {"empty", {}, "Фильтр: нет"},
        {"dashes are no choice", {"---", "---", "---"}, "Фильтр: нет"},
        {"state only", {"", "", "", OrderStateFilter::Complete}, "Фильтр: завершен."},
        {"car number upper-cased", {"а12в", "", "", OrderStateFilter::Incomplete}, "Фильтр: А12В, незавершен."},
        {"every part",
         {"x1", "ГАЗ", "Петров", OrderStateFilter::Complete, true, QDate(2024, 3, 1), QDate(2024, 3, 5)},
         "Фильтр: X1, ГАЗ, Петров, завершен., 01.03.2024...05.03.2024"},
        {"period unused keeps no dates",
         {"", "", "", OrderStateFilter::All, false, QDate(2024, 3, 1), QDate(2024, 3, 5)},
         "Фильтр: нет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction ui;
        const auto f = MakeOrderFilter(c.input, ui);
        ASSERT_TRUE(f);
        // The program's short date format, whatever the environment's locale.
        const TFilterLabel label = OrderFilterLabel(*f);
        EXPECT_EQ(label.text, c.label);
        EXPECT_EQ(label.active, c.label != "Фильтр: нет");
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(OrderFilter, DatesInTheWrongOrderAreRefusedEvenWhenThePeriodIsNotUsed)
{
    for (bool usePeriod : {true, false}) {
        ScriptedInteraction ui;
        TOrderFilterInput input;
        input.usePeriod = usePeriod;
        input.from = QDate(2024, 3, 2);
        input.to = QDate(2024, 3, 1);
        EXPECT_FALSE(MakeOrderFilter(input, ui));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, "warning");
        EXPECT_EQ(ui.messages()[0].text, "Дата начала периода больше даты конца периода! Фильтрация невозможна.");
    }
}

} // namespace
