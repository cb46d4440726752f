#include "frm_input_date.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInputDate::TfrmInputDate(QDate first, QDate last, QDate shown, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), first_(first), last_(last)
{
    setObjectName("frmInputDate");
    calendar = new QCalendarWidget;
    calendar->setObjectName("calendar");
    calendar->setSelectedDate(shown);
    auto* ok = new QPushButton("Ok");
    ok->setObjectName("btnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Отмена");
    cancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmInputDate::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QDate TfrmInputDate::Date() const
{
    return calendar->selectedDate();
}

QString TfrmInputDate::RangeMessage(QDate first, QDate last)
{
    const QString format = QStringLiteral("dd.MM.yyyy"); // the same whatever the locale
    return "Дата для текущих данных дожна быть в диапазоне: " + first.toString(format) + "..." + last.toString(format);
}

void TfrmInputDate::OkClick()
{
    const QDate d = Date();
    if (d >= first_ && d <= last_) {
        accept();
        return;
    }
    if (QMessageBox::warning(this, windowTitle(), RangeMessage(first_, last_), QMessageBox::Ok | QMessageBox::Cancel) ==
        QMessageBox::Cancel)
        reject();
}
