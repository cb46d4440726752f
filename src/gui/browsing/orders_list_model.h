#pragma once
// The grid of the orders list over the loaded rows: texts are made when the view asks for them,
// so a long list costs only its compact rows.
#include "core/browsing/order_list_row.h"

#include <QAbstractTableModel>

class TOrdersListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TOrdersListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The rows to show (owned by the caller, which calls this again after changing them).
    void setRows(const std::vector<TOrderListRow>* rows);
    const TOrderListRow* rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static QStringList headers();
    static QString dateText(TListDate d);

private:
    const std::vector<TOrderListRow>* rows_ = nullptr;
};
