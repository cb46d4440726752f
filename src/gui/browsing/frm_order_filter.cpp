#include "frm_order_filter.h"

#include "db/browsing/orders_list_query.h"
#include "db/browsing/period_orders_query.h"
#include "period/date_picker.h"
#include "shell/window_arrangement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* choiceBox(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// "---" and then the list; a failed read leaves what was read.
void fill(QComboBox* box, TData& data, bool (*load)(TData&, QStringList&))
{
    QStringList items;
    load(data, items);
    box->clear();
    box->addItems(QStringList{kNoChoice} + items);
    box->setCurrentIndex(0);
}

} // namespace

TfrmOrderFilter::TfrmOrderFilter(TData& data, Interaction& ui, QDate today, QWidget* parent)
    : QWidget(parent), data_(data), ui_(ui), today_(today)
{
    setObjectName("frmOrderFilter");
    setWindowTitle("Фильтр заданий");
    cmbCarNumber = choiceBox("cmbCarNumber");
    cmbCarType = choiceBox("cmbCarType");
    cmbDriver = choiceBox("cmbDriver");
    chkPeriod = new QCheckBox("Учитывать");
    chkPeriod->setObjectName("chkPeriod");
    dtpFrom = MakeDatePicker("dtpFrom");
    dtpTo = MakeDatePicker("dtpTo");
    cmbState = new QComboBox;
    cmbState->setObjectName("cmbState");
    cmbState->addItems({"Все", "Завершенные", "Незавершенные"});
    btnApply = new QPushButton("Применить");
    btnApply->setObjectName("btnApply");
    btnCancel = new QPushButton("Отмена");
    btnCancel->setObjectName("btnCancel");

    auto* form = new QFormLayout;
    form->addRow("Госномер:", cmbCarNumber);
    form->addRow("Марка:", cmbCarType);
    form->addRow("Водитель:", cmbDriver);
    auto* period = new QGroupBox("Период");
    auto* dates = new QHBoxLayout(period);
    dates->addWidget(chkPeriod);
    dates->addWidget(new QLabel("от:"));
    dates->addWidget(dtpFrom);
    dates->addWidget(new QLabel("до:"));
    dates->addWidget(dtpTo);
    dates->addStretch();
    form->addRow(period);
    form->addRow("Состояние:", cmbState);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    auto enableDates = [this](bool on) {
        dtpFrom->setEnabled(on);
        dtpTo->setEnabled(on);
    };
    enableDates(false);
    connect(chkPeriod, &QCheckBox::toggled, this, enableDates);
    connect(btnApply, &QPushButton::clicked, this, &TfrmOrderFilter::ApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmOrderFilter::CancelClick);
    Prepare();
}

void TfrmOrderFilter::Prepare()
{
    fill(cmbCarNumber, data_, LoadCarNumbers);
    fill(cmbCarType, data_, LoadCarTypeNames);
    fill(cmbDriver, data_, LoadDriverSurnames);
    dtpFrom->setDate(today_.addMonths(-1));
    dtpTo->setDate(today_);
}

TOrderFilterInput TfrmOrderFilter::Input() const
{
    TOrderFilterInput in;
    in.carNumber = cmbCarNumber->currentText();
    in.carType = cmbCarType->currentText();
    in.driver = cmbDriver->currentText();
    in.state = OrderStateFilter(cmbState->currentIndex());
    in.usePeriod = chkPeriod->isChecked();
    in.from = dtpFrom->date();
    in.to = dtpTo->date();
    return in;
}

void TfrmOrderFilter::ApplyClick()
{
    if (const auto filter = MakeOrderFilter(Input(), ui_))
        emit filterChosen(*filter);
}

void TfrmOrderFilter::CancelClick()
{
    emit filterChosen({});
    CloseChildWindow(*this);
}
