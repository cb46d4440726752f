#include "order_view.h"

#include "core/recorder/carrier_text.h"

#include "core/fuel/statistics_view.h"
#include "refdata/serial_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Texts are only written when they differ, so the cursor of a field being typed in stays put.
void SetText(QLineEdit* e, const QString& t)
{
    if (e->text() != t)
        e->setText(t);
}

void SetListText(QComboBox* c, const QString& t)
{
    const int at = c->findText(t, Qt::MatchExactly);
    if (at >= 0 && c->currentIndex() != at && !t.isEmpty())
        c->setCurrentIndex(at);
    if (c->currentText() != t)
        c->setEditText(t);
}

void SetDate(QDateEdit* e, const QDateTime& t)
{
    if (t.isValid() && e->date() != t.date())
        e->setDate(t.date());
}

QString DateText(const QDateTime& t, const char* format)
{
    return t.isValid() ? t.toString(QString::fromLatin1(format)) : QString();
}

void SetSerial(TSerialEdit* e, const QString& serial)
{
    if (e->serial().trimmed() != serial.trimmed())
        e->setText(serial);
}

} // namespace

void FillOrderLists(TOrderControls& c, const QStringList& cars, const QStringList& drivers)
{
    c.cmbCarNumber->clear();
    c.cmbCarNumber->addItems(cars);
    for (QComboBox* d : c.cmbDriver) {
        d->clear();
        d->addItems(drivers);
    }
    for (QComboBox* list : c.cmbDriver)
        list->setEditText(QString());
    c.cmbCarNumber->setEditText(QString());
}

void ShowOrderFields(TOrderControls& c, const TOrder& order)
{
    const TOrderFields& f = order.Fields();
    // The number is stored without outer blanks: a blank being typed stays in the field.
    if (TrimBlanks(c.cmbCarNumber->currentText()) != f.CarNumber)
        SetListText(c.cmbCarNumber, f.CarNumber);
    SetDate(c.edtOrderStartDate, f.OrderStartDate);
    SetDate(c.edtOrderEndDate, f.OrderEndDate);
    SetText(c.edtDocNum, f.DocNum);
    SetDate(c.edtDocDate, f.DocDate);
    if (c.cmbPathName->currentText() != f.PathName)
        c.cmbPathName->setEditText(f.PathName);
    if (c.spnPath->value() != f.Path)
        c.spnPath->setValue(f.Path);
    SetText(c.edtOrderUID, order.IsNewOrder ? QString() : QString::number(order.OrderNumber));
    c.chkOriginal->setChecked(f.Original);
    c.chkOrderComplete->setChecked(f.OrderComplete);
    SetDate(c.edtCreationDate, f.CreationDate);
    SetText(c.edtCreatorName, f.CreatorName);
    SetDate(c.edtLastEditDate, f.LastEditDate);
    SetText(c.edtLastEditName, f.LastEditName);
    SetDate(c.edtOrderCompleteDate, f.OrderCompleteDate);
    SetText(c.edtOrderCompleteName, f.OrderCompleteName);
    SetText(c.edtOrderFileName, f.OrderFileName);
    SetText(c.edtCarType, f.CarTypeName);
    for (size_t i = 0; i < c.cmbDriver.size(); ++i)
        SetListText(c.cmbDriver[i], f.Drivers[i]);
    SetSerial(c.edtRegSerNum, f.RegSerNum);
    SetSerial(c.edtCarrierSerNum, f.CarrierSerNum);
    SetText(c.edtRegStartRecordDate, DateText(f.RegStartRecordDate, "dd.MM.yy hh:mm:ss"));
    SetText(c.edtRegEndRecordDate, DateText(f.RegEndRecordDate, "dd.MM.yy hh:mm:ss"));
    SetText(c.edtCarrierInitDate, DateText(f.CarrierInitDate, "dd.MM.yy"));
    SetText(c.edtCarrierReadDate, DateText(f.CarrierReadDate, "dd.MM.yy"));
    SetText(c.edtCarrierInitName, f.CarrierInitName);
    SetText(c.edtCarrierReadName, f.CarrierReadName);
    if (c.memOrderDescLong->toPlainText() != f.OrderDescLong)
        c.memOrderDescLong->setPlainText(f.OrderDescLong);
}

void ShowOrderStatistics(TOrderControls& c, const TOrder& order)
{
    const TStatisticsView view = ShowStatistics(order.Calc(), order.StatisticsCar());
    for (const TStatisticsField& field : view.Fields) {
        QLineEdit* edit = c.statistics.at(field.Name); // the window has every field of the table
        SetText(edit, order.HasStatistics() ? field.Text : QStringLiteral("0"));
        edit->setEnabled(field.Enabled);
    }
    if (c.memFuelActions->count() != view.FuelActions.size() ||
        (c.memFuelActions->count() > 0 && c.memFuelActions->item(0)->text() != view.FuelActions.front())) {
        c.memFuelActions->clear();
        c.memFuelActions->addItems(view.FuelActions);
        if (c.memFuelActions->count() > 0)
            c.memFuelActions->setCurrentRow(0);
    }
    c.tank2Column->setVisible(order.StatisticsCar().CarTank2Vol != 0);
}

void ShowOrderState(TOrderControls& c, const TOrderStateRow& row)
{
    c.lblState->setText(row.Label);
    c.lblState->setStyleSheet(QString("color: #%1; font-weight: bold;").arg(row.Colour, 6, 16, QChar('0')));
    c.btnIssue->setEnabled(row.CanIssue);
    c.btnRead->setEnabled(row.CanRead);
    c.btnComplete->setEnabled(row.CanComplete);
}

void ApplyEditable(TOrderControls& c, bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{c.cmbCarNumber, c.edtDocDate, c.cmbPathName, c.edtOrderStartDate,
                                                      c.edtOrderEndDate, c.edtCreationDate})
        w->setEnabled(on);
    for (QComboBox* d : c.cmbDriver)
        d->setEnabled(on);
    for (QLineEdit* e : {c.edtDocNum, c.edtCreatorName, c.edtLastEditName, c.edtOrderCompleteName, c.edtOrderFileName,
                         c.edtCarrierInitName, c.edtCarrierReadName})
        e->setReadOnly(!on);
    c.memOrderDescLong->setReadOnly(!on);
    c.spnPath->setReadOnly(!on);
}
