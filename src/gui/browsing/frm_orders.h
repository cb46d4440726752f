#pragma once
// "Задания": the stored orders as a grid with the details of the current one, the filter label
// and the commands. The list itself (rows, filter, current order, deleting) is TOrdersList.
#include "frm_order_filter.h"
#include "workflows/browsing/orders_list.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TOrdersListModel;

class TfrmOrders : public QWidget {
    Q_OBJECT
public:
    // What the window asks of the frame: order windows and placing the filter window.
    struct Hooks {
        std::function<void(int orderUid)> openOrder;
        std::function<void()> newOrder;
        std::function<void(QWidget* filterWindow)> showChild;
    };

    TfrmOrders(TData& data, Interaction& ui, Hooks hooks, QWidget* parent = nullptr);
    ~TfrmOrders() override;

    void LoadOrders();
    void SetFilter(const TOrderFilter& filter);
    void ShowClick();
    void DeleteClick();
    void FilterButtonToggled(bool down);

    TOrdersList& list() { return list_; }
    TfrmOrderFilter* filterWindow() const { return filterWindow_; }

    QTableView* grdOrders = nullptr;
    QLineEdit* edtPath = nullptr;
    QPlainTextEdit* memDrivers = nullptr;
    QPlainTextEdit* memDescription = nullptr;
    QLabel* lblFilter = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnFilter = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnRefresh = nullptr;

protected:
    QSize sizeHint() const override { return {760, 520}; }

private:
    void buildLayout();
    void showRows();
    void showDetails();
    void showLabel();
    void rowChosen();
    void headerClicked(int column);
    std::vector<int> selectedOrders() const;

    TOrdersList list_;
    Hooks hooks_;
    TOrdersListModel* model_ = nullptr;
    QPointer<TfrmOrderFilter> filterWindow_;
    bool filling_ = false;
};
