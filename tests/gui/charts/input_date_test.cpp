// The chart window's date dialog: a day of the data is accepted; another day brings the range warning,
// whose Cancel ends the dialog without a date and whose OK returns to the calendar.
#include "charts/frm_input_date.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next warning box with that button and reports its icon and text.
void answerWarning(QMessageBox::StandardButton button, QMessageBox::Icon& icon, QString& text)
{
    QTimer::singleShot(0, [=, &icon, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        icon = box->icon();
        text = box->text();
        box->button(button)->click();
    });
}

TEST(InputDate, DaysOutsideTheDataAreRefusedWithTheRange)
{
    const QDate first(2024, 3, 1), last(2024, 3, 4);
    const QString range = TfrmInputDate::RangeMessage(first, last);
    EXPECT_EQ(range, "Дата для текущих данных дожна быть в диапазоне: 01.03.2024...04.03.2024");

    TfrmInputDate inside(first, last, QDate(2024, 3, 4));
    inside.OkClick();
    EXPECT_EQ(inside.result(), QDialog::Accepted);
    EXPECT_EQ(inside.Date(), QDate(2024, 3, 4));

    TfrmInputDate outside(first, last, QDate(2024, 3, 5));
    int ended = 0;
    QObject::connect(&outside, &QDialog::finished, [&ended] { ++ended; });
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    answerWarning(QMessageBox::Ok, icon, text);
    outside.OkClick(); // OK: back to the calendar
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(text, range);
    EXPECT_EQ(ended, 0);
    answerWarning(QMessageBox::Cancel, icon, text);
    outside.OkClick();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(outside.result(), QDialog::Rejected);
}

} // namespace
