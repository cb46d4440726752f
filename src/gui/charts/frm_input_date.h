#pragma once
// The date dialog of the chart window: a month calendar that accepts only the days of the data.
#include <QDate>
#include <QDialog>

class QCalendarWidget;

class TfrmInputDate : public QDialog {
    Q_OBJECT
public:
    TfrmInputDate(QDate first, QDate last, QDate shown, QWidget* parent = nullptr);
    QDate Date() const;
    // "Ok": accepts a day within the range, else warns; Cancel there ends the dialog without a date.
    void OkClick();
    static QString RangeMessage(QDate first, QDate last);

    QCalendarWidget* calendar = nullptr;

private:
    QDate first_, last_;
};
