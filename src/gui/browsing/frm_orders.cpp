#include "frm_orders.h"

#include "frm_order_filter.h"
#include "orders_list_model.h"
#include "shell/window_arrangement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QPushButton* button(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

QPlainTextEdit* readOnlyText(const char* name)
{
    auto* t = new QPlainTextEdit;
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

} // namespace

TfrmOrders::TfrmOrders(TData& data, Interaction& ui, Hooks hooks, QWidget* parent)
    : QWidget(parent), list_(data, ui), hooks_(std::move(hooks))
{
    setObjectName("frmOrders");
    setWindowTitle("Задания");
    buildLayout();
    connect(grdOrders->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmOrders::headerClicked);
    connect(grdOrders->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmOrders::rowChosen);
    connect(grdOrders, &QTableView::doubleClicked, this, &TfrmOrders::ShowClick);
    connect(btnShow, &QPushButton::clicked, this, &TfrmOrders::ShowClick);
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (hooks_.newOrder)
            hooks_.newOrder();
    });
    connect(btnDelete, &QPushButton::clicked, this, &TfrmOrders::DeleteClick);
    connect(btnFilter, &QPushButton::toggled, this, &TfrmOrders::FilterButtonToggled);
    connect(btnRefresh, &QPushButton::clicked, this, &TfrmOrders::LoadOrders);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseChildWindow(*this); });
    LoadOrders();
}

TfrmOrders::~TfrmOrders()
{
    // The filter window belongs to this list.
    if (filterWindow_)
        CloseChildWindow(*filterWindow_);
}

void TfrmOrders::buildLayout()
{
    model_ = new TOrdersListModel(this);
    grdOrders = new QTableView;
    grdOrders->setObjectName("grdOrders");
    grdOrders->setModel(model_);
    grdOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOrders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdOrders->verticalHeader()->setVisible(false);
    grdOrders->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grdOrders->horizontalHeader()->setSortIndicatorShown(true);
    grdOrders->horizontalHeader()->setSectionsClickable(true);
    grdOrders->horizontalHeader()->setStretchLastSection(true);
    grdOrders->setColumnHidden(olUid, true);
    grdOrders->setWordWrap(false);
    const int widths[] = {40, 110, 90, 140, 90, 90, 150};
    for (int c = 0; c < olUid; ++c) // never narrower than the caption with its sort mark
        grdOrders->setColumnWidth(c, std::max(widths[c], grdOrders->horizontalHeader()->sectionSizeHint(c)));

    edtPath = new QLineEdit;
    edtPath->setObjectName("edtPath");
    edtPath->setReadOnly(true);
    memDrivers = readOnlyText("memDrivers");
    memDescription = readOnlyText("memDescription");
    lblFilter = new QLabel;
    lblFilter->setObjectName("lblFilter");
    btnNew = button("Новое", "btnNew");
    btnShow = button("Показать", "btnShow");
    btnDelete = button("Удалить", "btnDelete");
    btnFilter = button("Окно фильтра", "btnFilter");
    btnFilter->setCheckable(true);
    btnClose = button("Закрыть", "btnClose");
    btnClose->setDefault(true);
    btnRefresh = button("Обновить", "btnRefresh");

    auto* details = new QFormLayout;
    details->addRow("Маршрут:", edtPath);
    details->addRow("Водители:", memDrivers);
    details->addRow("Описание:", memDescription);
    auto* commands = new QVBoxLayout;
    commands->addWidget(lblFilter);
    commands->addStretch();
    commands->addWidget(btnNew);
    commands->addWidget(btnShow);
    commands->addWidget(btnDelete);
    auto* panel = new QHBoxLayout;
    panel->addLayout(details, 1);
    panel->addLayout(commands);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnFilter);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    bottom->addWidget(btnRefresh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdOrders, 1);
    layout->addLayout(panel);
    layout->addLayout(bottom);
    memDrivers->setFixedHeight(4 * fontMetrics().height() + 12);
    memDescription->setFixedHeight(3 * fontMetrics().height() + 12);
}

void TfrmOrders::LoadOrders()
{
    list_.LoadOrders();
    showRows();
}

void TfrmOrders::SetFilter(const TOrderFilter& filter)
{
    list_.SetFilter(filter);
    showRows();
}

void TfrmOrders::headerClicked(int column)
{
    list_.SortBy(column);
    showRows();
}

void TfrmOrders::showRows()
{
    {
        QScopedValueRollback<bool> guard(filling_, true);
        model_->setRows(&list_.Rows());
        grdOrders->horizontalHeader()->setSortIndicator(list_.MarkedColumn(), Qt::AscendingOrder);
        const int row = list_.CurrentRow();
        if (row >= 0) {
            const QModelIndex at = model_->index(row, olDocNum);
            grdOrders->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
            grdOrders->scrollTo(at);
        }
    }
    showDetails();
    showLabel();
}

void TfrmOrders::rowChosen()
{
    if (filling_)
        return;
    const TOrderListRow* r = model_->rowAt(grdOrders->currentIndex().row());
    if (!r)
        return;
    list_.SelectOrder(r->orderUid);
    showDetails();
}

void TfrmOrders::showDetails()
{
    const auto& d = list_.Details();
    edtPath->setText(d ? d->pathName : QString());
    memDrivers->setPlainText(d ? d->drivers.join('\n') : QString());
    memDrivers->moveCursor(QTextCursor::Start);
    memDescription->setPlainText(d ? d->description : QString());
    btnShow->setEnabled(d.has_value());
    btnDelete->setEnabled(d.has_value());
}

void TfrmOrders::showLabel()
{
    const TFilterLabel label = list_.Label();
    lblFilter->setText(label.text);
    lblFilter->setStyleSheet(label.active ? "color: #FF0000" : "color: #008000");
}

void TfrmOrders::ShowClick()
{
    if (list_.CurrentOrder() >= 0 && hooks_.openOrder)
        hooks_.openOrder(list_.CurrentOrder());
}

std::vector<int> TfrmOrders::selectedOrders() const
{
    QModelIndexList rows = grdOrders->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> uids;
    for (const QModelIndex& i : rows)
        if (const TOrderListRow* r = model_->rowAt(i.row()))
            uids.push_back(r->orderUid);
    return uids;
}

void TfrmOrders::DeleteClick()
{
    const std::vector<int> uids = selectedOrders();
    if (uids.empty())
        return;
    list_.DeleteOrders(uids);
    showRows();
}

void TfrmOrders::FilterButtonToggled(bool down)
{
    if (down && !filterWindow_) {
        filterWindow_ = new TfrmOrderFilter(list_.data(), list_.ui());
        connect(filterWindow_, &TfrmOrderFilter::filterChosen, this, &TfrmOrders::SetFilter);
        connect(filterWindow_, &QObject::destroyed, this, [this] { btnFilter->setChecked(false); });
        if (hooks_.showChild)
            hooks_.showChild(filterWindow_);
        else
            filterWindow_->show();
    } else if (down) {
        // A window made above has filled itself; one shown again reads the lists afresh.
        filterWindow_->show();
        filterWindow_->Prepare();
    } else if (filterWindow_) {
        TfrmOrderFilter* w = filterWindow_;
        filterWindow_ = nullptr;
        CloseChildWindow(*w);
    }
    list_.ClearFilter();
    showRows();
}
