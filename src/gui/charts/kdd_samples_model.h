#pragma once
// The sample rows of the data file information window; each row's text is made when the view
// shows it, so a full carrier opens at once.
#include "core/files/kdd_info.h"

#include <QAbstractTableModel>

class TKddSamplesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TKddSamplesModel(const TKddInfo& info, QObject* parent = nullptr) : QAbstractTableModel(parent), info_(info) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : info_.SampleCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : TKddInfo::kSampleColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return info_.SampleRow(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return TKddInfo::SampleHeadings().value(section);
        return {};
    }

private:
    TKddInfo info_;
};
