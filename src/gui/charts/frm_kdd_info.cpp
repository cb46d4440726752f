#include "frm_kdd_info.h"

#include "core/fuel/decimal_text.h"
#include "core/interfaces/interaction.h"
#include "kdd_samples_model.h"
#include "shell/child_frame.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

void gridLook(QTableView* grid, const QList<int>& widths)
{
    QFont mono("Courier New");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    grid->setFont(mono);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
}

// The widths are those the window always had, made for a narrower font: a column is widened where
// the first rows' text would be cut (all rows alike, so a few tell).
void fitColumns(QTableView* grid)
{
    const QFontMetrics metrics(grid->font());
    const QAbstractItemModel* model = grid->model();
    const int rows = std::min(model->rowCount(), 50);
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = grid->columnWidth(c);
        for (int r = 0; r < rows; ++r)
            width = std::max(width, metrics.horizontalAdvance(model->index(r, c).data().toString()) + 12);
        grid->setColumnWidth(c, width);
    }
}

} // namespace

TfrmKDDInfo::TfrmKDDInfo(const TKddInfo& info, QWidget* parent) : QWidget(parent)
{
    setObjectName("frmKDDInfo");
    setWindowTitle("frmKDDInfo");
    setAttribute(Qt::WA_DeleteOnClose);

    grdHeader = new QTableWidget(TKddInfo::kHeaderRows, 5);
    grdHeader->setObjectName("grdHeader");
    grdHeader->setHorizontalHeaderLabels(TKddInfo::HeaderHeadings());
    gridLook(grdHeader, {64, 53, 94, 217, 192});
    grdHeader->setFixedHeight(113);
    for (int r = 0; r < TKddInfo::kHeaderRows; ++r) {
        const TKddHeaderRow& row = info.HeaderRows()[size_t(r)];
        const QString cells[] = {QString::number(r + 1), row.offset, row.name, row.description, row.data};
        for (int c = 0; c < 5; ++c)
            grdHeader->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    fitColumns(grdHeader);

    grdDataRecords = new QTableView;
    grdDataRecords->setObjectName("grdDataRecords");
    grdDataRecords->setModel(new TKddSamplesModel(info, grdDataRecords));
    grdDataRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same height: the view need not measure a hundred thousand rows.
    grdDataRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gridLook(grdDataRecords, {40, 147, 96, 68, 60, 51, 53, 49, 62, 40, 40});
    fitColumns(grdDataRecords);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grdHeader);
    layout->addWidget(grdDataRecords, 1);
    resize(774, 507);
}

TfrmKDDInfo* ShowDataFileInfo(const QByteArray* block, Interaction& ui, QWidget* owner)
{
    if (!block)
        return nullptr;
    const auto info = TKddInfo::Open(*block, SystemDecimalSeparator());
    if (!info) {
        ui.error(QStringLiteral("Ошибка чтения KDD файла!"));
        return nullptr;
    }
    auto* w = new TfrmKDDInfo(*info);
    if (owner)
        ShowOwnedWindow(*w, *owner);
    else
        w->show();
    return w;
}
