#include "frm_grad.h"

#include "core/fuel/decimal_text.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/ref_text.h"
#include "grad_plot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <qcustomplot.h>

namespace {

enum Column { ColNumber, ColTank1, ColTank2, ColPower1, ColPower2 };
const QColor kDirectionBreak(0xFF, 0xF9, 0xC4);
const QColor kLowSupply(0xFD, 0xA5, 0x9D);
const QString kSheetFilter = "Таблицы CSV (*.csv *.CSV)";

} // namespace

TfrmGrad::TfrmGrad(TData& data, Interaction& ui, QWidget* parent) : QWidget(parent), editor_(data, ui), ui_(ui)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 500);
    grdPoints = new QTableWidget(0, 5, this);
    grdPoints->setObjectName("grdPoints");
    grdPoints->setHorizontalHeaderLabels({"№п/п", "Бак 1, л", "Бак 2, л", "Uборт1", "Uборт2"});
    grdPoints->setColumnHidden(ColPower1, true);
    grdPoints->setColumnHidden(ColPower2, true);
    grdPoints->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPoints->verticalHeader()->setVisible(false);
    grdPoints->setColumnWidth(ColNumber, 44);
    grdPoints->horizontalHeader()->setStretchLastSection(false);
    grdPoints->horizontalHeader()->setSectionResizeMode(ColTank1, QHeaderView::Stretch);
    grdPoints->horizontalHeader()->setSectionResizeMode(ColTank2, QHeaderView::Stretch);
    grdPoints->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* actEdit = new QAction("Изменить значение", grdPoints);
    auto* actClear = new QAction("Очистить", grdPoints);
    grdPoints->addAction(actEdit);
    grdPoints->addAction(actClear);
    grdPoints->installEventFilter(this);
    connect(actEdit, &QAction::triggered, this, &TfrmGrad::editValue);
    connect(actClear, &QAction::triggered, this, &TfrmGrad::clearValue);
    connect(grdPoints, &QTableWidget::cellDoubleClicked, this, &TfrmGrad::editValue);

    chart1 = NewTankPlot("Градуировка датчика уровня топлива бака 1", this);
    chart2 = NewTankPlot("Градуировка датчика уровня топлива бака 2", this);
    chkShowValues = new QCheckBox("Показать значения", this);
    connect(chkShowValues, &QCheckBox::toggled, this, &TfrmGrad::drawCharts);

    btnDelete = new QPushButton("Удалить", this);
    btnDelete->hide();
    btnToCsv = new QPushButton("В CSV...", this);
    btnFromCsv = new QPushButton("Из CSV...", this);
    btnClose = new QPushButton("Закрыть", this);
    btnSave = new QPushButton("Сохранить", this);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmGrad::deletePoint);
    connect(btnToCsv, &QPushButton::clicked, this, &TfrmGrad::exportSheet);
    connect(btnFromCsv, &QPushButton::clicked, this, &TfrmGrad::importSheet);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        editor_.save();
        fillGrid();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(grdPoints, 1);
    left->addWidget(btnDelete);
    auto* sheets = new QHBoxLayout;
    sheets->addWidget(btnToCsv);
    sheets->addWidget(btnFromCsv);
    left->addLayout(sheets);
    auto* right = new QVBoxLayout;
    right->addWidget(chart1, 1);
    right->addWidget(chart2, 1);
    right->addWidget(chkShowValues);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(right, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);
    bottom->addWidget(btnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
}

bool TfrmGrad::ShowForCar(const QString& carNumber)
{
    if (!editor_.confirmReplace())
        return false;
    editor_.loadForCar(carNumber);
    showTables();
    return true;
}

bool TfrmGrad::ShowFromRecorder(const QString& carNumber, const TGrad& tank1, const TGradCoefficients& coefficients,
                                const TGrad& tank2)
{
    if (!editor_.confirmReplace())
        return false;
    // When the two tanks disagree nothing changes: the window is neither filled nor shown.
    if (!editor_.loadFromRecorder(carNumber, tank1, coefficients, tank2) &&
        !TGradEditor::RecorderTanksAgree(tank1, tank2))
        return false;
    showTables();
    return true;
}

void TfrmGrad::showTables()
{
    setWindowTitle(editor_.caption());
    btnDelete->show();
    btnSave->show();
    btnSave->setEnabled(editor_.saveAllowed());
    const bool second = editor_.secondTank();
    grdPoints->setColumnHidden(ColTank2, !second);
    chart2->setVisible(second);
    fillGrid();
    drawCharts();
    show();
}

void TfrmGrad::fillGrid()
{
    grdPoints->setRowCount(editor_.rowCount());
    for (int row = 0; row < editor_.rowCount(); ++row) {
        QStringList texts{QString::number(row + 1), editor_.cellText(1, row), editor_.cellText(2, row)};
        for (int tank : {1, 2})
            texts << (editor_.hasPoint(tank, row) ? reftext::FormatFixed(double(editor_.table(tank)[row].U_POWER), 2)
                                                  : QString());
        for (int col = 0; col < texts.size(); ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            const int tank = col == ColTank1 ? 1 : col == ColTank2 ? 2 : 0;
            const auto mark = editor_.cellMark(tank ? tank : 1, row);
            if (mark == TGradEditor::CellMark::LowPower)
                item->setBackground(kLowSupply);
            else if (tank && mark == TGradEditor::CellMark::Direction)
                item->setBackground(kDirectionBreak);
            grdPoints->setItem(row, col, item);
        }
    }
}

void TfrmGrad::drawCharts()
{
    const QChar separator = SystemDecimalSeparator();
    DrawTankPlot(*chart1, editor_.chart(1, separator), chkShowValues->isChecked());
    if (editor_.secondTank())
        DrawTankPlot(*chart2, editor_.chart(2, separator), chkShowValues->isChecked());
}

int TfrmGrad::selectedTank() const
{
    const int col = grdPoints->currentColumn();
    return col == ColTank1 ? 1 : col == ColTank2 ? 2 : 0;
}

void TfrmGrad::editValue()
{
    const int row = grdPoints->currentRow();
    if (row < 0 || row >= editor_.rowCount())
        return;
    if (!editor_.editable()) {
        ui_.information(editor_.pointInfo(row));
        return;
    }
    const int tank = selectedTank();
    if (!tank || !editor_.hasPoint(tank, row))
        return;
    const QString caption = QString("Ввод значения объема топлива в баке %1, л").arg(tank);
    QString text = reftext::FormatFixed(double(editor_.table(tank)[row].VAL), 2);
    for (;;) {
        bool ok = false;
        text = QInputDialog::getText(this, caption, "Точка " + QString::number(row), QLineEdit::Normal, text, &ok);
        if (!ok)
            break;
        if (const auto value = reftext::Decimal(text)) {
            editor_.setValue(tank, row, *value);
            break;
        }
        if (!ui_.askYesNo("Введено некорректное значение. Повторить?"))
            break;
    }
    fillGrid();
    drawCharts();
}

void TfrmGrad::clearValue()
{
    const int tank = selectedTank();
    if (tank && editor_.clearValue(tank, grdPoints->currentRow())) {
        fillGrid();
        drawCharts();
    }
}

void TfrmGrad::deletePoint()
{
    const int row = grdPoints->currentRow();
    if (!editor_.editable() || row < 0 || row >= editor_.rowCount())
        return;
    if (!ui_.askYesNo("Вы уверены, что хотите удалить выбранную точку градуировки?"))
        return;
    editor_.removeRow(row);
    fillGrid();
    drawCharts();
}

void TfrmGrad::exportSheet()
{
    const int tank = selectedTank() ? selectedTank() : 1;
    const QString path = ui_.chooseSaveFile("Сохранить таблицу бака " + QString::number(tank), {}, kSheetFilter);
    if (!path.isEmpty())
        editor_.exportCsv(tank, path.endsWith(".csv", Qt::CaseInsensitive) ? path : path + ".csv");
}

void TfrmGrad::importSheet()
{
    const int tank = selectedTank() ? selectedTank() : 1;
    const QString path = ui_.chooseOpenFile("Таблица бака " + QString::number(tank), {}, kSheetFilter);
    if (path.isEmpty() || !editor_.importCsv(tank, path))
        return;
    fillGrid();
    drawCharts();
}

void TfrmGrad::closeEvent(QCloseEvent* event)
{
    if (editor_.confirmClose())
        event->accept();
    else
        event->ignore();
}

bool TfrmGrad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdPoints && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editValue();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
