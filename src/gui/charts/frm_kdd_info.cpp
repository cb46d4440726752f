#include "frm_kdd_info.h"

#include "core/fuel/decimal_text.h"
#include "core/interfaces/interaction.h"
#include "kdd_samples_model.h"

#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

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

    grdDataRecords = new QTableView;
    grdDataRecords->setObjectName("grdDataRecords");
    grdDataRecords->setModel(new TKddSamplesModel(info, grdDataRecords));
    grdDataRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same height: the view need not measure a hundred thousand rows.
    grdDataRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gridLook(grdDataRecords, {40, 147, 96, 68, 60, 51, 53, 49, 62, 40, 40});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grdHeader);
    layout->addWidget(grdDataRecords, 1);
    resize(774, 507);
}

TfrmKDDInfo* ShowDataFileInfo(const QByteArray* block, Interaction& ui)
{
    if (!block)
        return nullptr;
    const auto info = TKddInfo::Open(*block, SystemDecimalSeparator());
    if (!info) {
        ui.error(QStringLiteral("Ошибка чтения KDD файла!"));
        return nullptr;
    }
    auto* w = new TfrmKDDInfo(*info);
    w->show();
    return w;
}
