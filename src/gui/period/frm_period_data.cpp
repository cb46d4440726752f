#include "frm_period_data.h"
#include "date_picker.h"

#include "browsing/period_orders_query.h"
#include "core/fuel/decimal_text.h"
#include "shell/window_arrangement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QStringList rowCells(const PeriodRow& r)
{
    return {r.period, r.carNumber, QString::number(r.pathKm), QString::number(r.fuelLitres), r.averGSMText, r.pathName};
}

} // namespace

TfrmPeriodData::TfrmPeriodData(TData& data, Interaction& ui, QDate today, QWidget* parent)
    : QWidget(parent), db_(data), ui_(ui), today_(today)
{
    setObjectName("frmPeriodData");
    setWindowTitle("Данные за период");

    cmbPeriod = new QComboBox;
    cmbPeriod->setObjectName("cmbPeriod");
    cmbPeriod->addItems(PeriodPresetNames());
    cmbPeriod->setCurrentIndex(int(kInitialPeriodPreset));
    dtpStart = MakeDatePicker("dtpStart");
    dtpStop = MakeDatePicker("dtpStop");
    cmbCar = new QComboBox;
    cmbCar->setObjectName("cmbCar");
    cmbCar->setEditable(true); // a part of a number lists every car that contains it
    cmbCar->setInsertPolicy(QComboBox::NoInsert);
    QStringList cars;
    LoadCarNumbers(db_, cars); // a failure leaves what was read
    cmbCar->addItems(QStringList{kAllCars} + cars);
    btnShow = new QPushButton("Показать");
    btnShow->setObjectName("btnShow");

    grdData = new TRefGrid(*this, false);
    grdData->setObjectName("grdData");
    grdData->horizontalHeader()->setSectionsMovable(false);
    grdFooter = new QTableWidget(1, kPeriodColumns.size());
    grdFooter->setObjectName("grdFooter");
    grdFooter->horizontalHeader()->setVisible(false);
    grdFooter->horizontalHeader()->setStretchLastSection(true); // as the data's last column
    grdFooter->verticalHeader()->setVisible(false);
    grdFooter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFooter->setSelectionMode(QAbstractItemView::NoSelection);
    grdFooter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdFooter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdFooter->setFixedHeight(grdFooter->verticalHeader()->defaultSectionSize() + 2);
    connect(grdData->horizontalHeader(), &QHeaderView::sectionResized, this, &TfrmPeriodData::alignFooter);
    connect(grdData->horizontalScrollBar(), &QScrollBar::valueChanged, grdFooter->horizontalScrollBar(),
            &QScrollBar::setValue);

    btnClose = new QPushButton("Закрыть");
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Период:"));
    top->addWidget(cmbPeriod);
    top->addWidget(dtpStart);
    top->addWidget(new QLabel("-"));
    top->addWidget(dtpStop);
    top->addSpacing(12);
    top->addWidget(new QLabel("Автомобиль:"));
    top->addWidget(cmbCar, 1);
    top->addWidget(btnShow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdData, 1);
    layout->setSpacing(0);
    layout->addWidget(grdFooter);
    layout->addSpacing(6);
    layout->addLayout(bottom);

    connect(cmbPeriod, &QComboBox::currentIndexChanged, this, &TfrmPeriodData::ApplyPeriodPreset);
    connect(dtpStart, &QDateEdit::dateChanged, this, &TfrmPeriodData::datesChangedByHand);
    connect(dtpStop, &QDateEdit::dateChanged, this, &TfrmPeriodData::datesChangedByHand);
    connect(btnShow, &QPushButton::clicked, this, &TfrmPeriodData::ShowClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseChildWindow(*this); });

    ApplyPeriodPreset();
    grdData->refresh();
    fillFooter();
}

void TfrmPeriodData::ApplyPeriodPreset()
{
    const auto range = PresetRange(PeriodPreset(cmbPeriod->currentIndex()), today_);
    if (!range)
        return;
    // Dates set by a preset are no change by hand: the list keeps showing the preset.
    settingDates_ = true;
    dtpStart->setDate(range->start);
    dtpStop->setDate(range->stop);
    settingDates_ = false;
}

void TfrmPeriodData::datesChangedByHand()
{
    if (!settingDates_)
        cmbPeriod->setCurrentIndex(int(PeriodPreset::UserChoice));
}

void TfrmPeriodData::ShowClick()
{
    if (CheckPeriodRange(dtpStart->date(), dtpStop->date(), ui_))
        LoadPeriodData();
}

void TfrmPeriodData::LoadPeriodData()
{
    data_ = ::LoadPeriodData(db_, dtpStart->date(), dtpStop->date(), cmbCar->currentText().trimmed(),
                             SystemDecimalSeparator());
    grdData->forget();
    grdData->refresh();
    fillFooter();
}

QList<TRefRow> TfrmPeriodData::rows(int)
{
    QList<TRefRow> out;
    out.reserve(qsizetype(data_.rows.size()));
    for (size_t i = 0; i < data_.rows.size(); ++i)
        out.append(TRefRow{data_.orders[i].orderUid, rowCells(data_.rows[i]), {}, {}});
    return out;
}

void TfrmPeriodData::fillFooter()
{
    const PeriodFooter& f = data_.footer;
    const QStringList cells{f.caption, {}, QString::number(f.pathKm), QString::number(f.fuelLitres), f.averGSMText, {}};
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        grdFooter->setItem(0, c, item);
    }
    alignFooter();
}

void TfrmPeriodData::alignFooter()
{
    for (int c = 0; c < grdFooter->columnCount(); ++c)
        grdFooter->setColumnWidth(c, grdData->columnWidth(c));
}
