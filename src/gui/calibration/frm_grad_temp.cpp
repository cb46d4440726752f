#include "frm_grad_temp.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/ref_text.h"
#include "core/settings/program_locale.h"
#include "grad_plot.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <qcustomplot.h>

namespace {

enum Column { ColU, ColPower, ColVal };

// Three significant digits with the program's decimal separator.
QString Shown(const std::optional<double>& v)
{
    return v ? DisplayLocale().toString(*v, 'g', 3) : QString();
}

std::optional<double> Typed(const QTableWidgetItem* item)
{
    return item && !item->text().trimmed().isEmpty() ? reftext::Decimal(item->text()) : std::nullopt;
}

QPushButton* ToolButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setFixedWidth(32);
    return b;
}

} // namespace

TfrmGradTemp::TfrmGradTemp(TData& data, Interaction& ui, QWidget* parent) : QWidget(parent), list_(data, ui), ui_(ui)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Градуировка датчика температуры");
    resize(571, 356);
    grdPoints = new QTableWidget(0, 3, this);
    grdPoints->setObjectName("grdPoints");
    grdPoints->setHorizontalHeaderLabels({"Uдатч, В", "Uпит, В", "Физич.знач."});
    grdPoints->setColumnWidth(ColU, 70);
    grdPoints->setColumnWidth(ColVal, 91);
    grdPoints->setFixedWidth(273);
    grdPoints->verticalHeader()->setVisible(false);
    grdPoints->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(grdPoints, &QTableWidget::cellChanged, this, &TfrmGradTemp::onCellChanged);
    connect(grdPoints, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int column) {
        // Leaving the row saves it; a row that could not be saved keeps the user for correction.
        if (editRow_ >= 0 && previous == editRow_ && row != previous && !saveRecord())
            grdPoints->setCurrentCell(editRow_, column);
    });
    ChartTemp = NewTemperaturePlot(this);

    btnAdd = ToolButton("+", "Добавить запись", this);
    btnDelete = ToolButton("−", "Удалить запись", this);
    btnEdit = ToolButton("▲", "Изменить", this);
    btnPost = ToolButton("✓", "Сохранить", this);
    btnCancel = ToolButton("✗", "Отменить", this);
    btnClose = new QPushButton("Закрыть", this);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmGradTemp::addRecord);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmGradTemp::deleteRecord);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmGradTemp::editRecord);
    connect(btnPost, &QPushButton::clicked, this, &TfrmGradTemp::saveRecord);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmGradTemp::cancelRecord);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(grdPoints);
    top->addWidget(ChartTemp, 1);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDelete, btnEdit, btnPost, btnCancel})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bar);
}

bool TfrmGradTemp::open(const QString& serial, int type)
{
    if (!list_.open(serial, type))
        return false;
    fillGrid();
    RefreshGradChart();
    return true;
}

void TfrmGradTemp::RefreshGradChart()
{
    DrawTemperaturePlot(*ChartTemp, list_.chartPoints());
}

void TfrmGradTemp::fillGrid()
{
    filling_ = true;
    editRow_ = -1;
    inserting_ = false;
    changedColumns_.clear();
    const auto& points = list_.points();
    grdPoints->setRowCount(int(points.size()));
    for (int row = 0; row < int(points.size()); ++row) {
        const TTempGradPoint& p = points[row];
        grdPoints->setItem(row, ColU, new QTableWidgetItem(Shown(p.u)));
        grdPoints->setItem(row, ColPower, new QTableWidgetItem(Shown(p.uPower)));
        grdPoints->setItem(row, ColVal, new QTableWidgetItem(Shown(p.val)));
    }
    filling_ = false;
}

void TfrmGradTemp::onCellChanged(int row, int column)
{
    if (filling_)
        return;
    // Another row changed while one is open: the open row is saved first. When that fails, the
    // grid shows the stored points again, so that neither row's edit state passes to the other.
    if (editRow_ >= 0 && editRow_ != row && !saveRecord()) {
        fillGrid();
        return;
    }
    editRow_ = row;
    changedColumns_.insert(column);
}

TTempGradPointEdit TfrmGradTemp::typedRow(int row) const
{
    TTempGradPointEdit e;
    e.values = {Typed(grdPoints->item(row, ColU)), Typed(grdPoints->item(row, ColPower)),
                Typed(grdPoints->item(row, ColVal))};
    e.uChanged = inserting_ || changedColumns_.count(ColU);
    e.uPowerChanged = inserting_ || changedColumns_.count(ColPower);
    e.valChanged = inserting_ || changedColumns_.count(ColVal);
    return e;
}

void TfrmGradTemp::addRecord()
{
    if (editRow_ >= 0 && !saveRecord())
        return;
    filling_ = true;
    const int row = grdPoints->rowCount();
    grdPoints->insertRow(row);
    for (int col : {ColU, ColPower, ColVal})
        grdPoints->setItem(row, col, new QTableWidgetItem);
    filling_ = false;
    editRow_ = row;
    inserting_ = true;
    grdPoints->setCurrentCell(row, ColU);
    grdPoints->editItem(grdPoints->item(row, ColU));
}

void TfrmGradTemp::editRecord()
{
    const int row = grdPoints->currentRow();
    if (row < 0)
        return;
    editRow_ = row;
    grdPoints->editItem(grdPoints->item(row, std::max(0, grdPoints->currentColumn())));
}

bool TfrmGradTemp::saveRecord()
{
    if (editRow_ < 0)
        return true;
    const int row = editRow_;
    const TTempGradPointEdit e = typedRow(row);
    const bool ok = inserting_ ? list_.insert(e.values) : list_.update(row, e);
    if (!ok)
        return false; // the row stays open for correction
    fillGrid();
    RefreshGradChart();
    return true;
}

void TfrmGradTemp::cancelRecord()
{
    fillGrid();
}

void TfrmGradTemp::deleteRecord()
{
    const int row = grdPoints->currentRow();
    if (row < 0)
        return;
    if (inserting_ && row == editRow_) {
        fillGrid();
        return;
    }
    if (!ui_.askYesNo("Delete record?") || !list_.remove(row))
        return;
    fillGrid();
    RefreshGradChart();
}
