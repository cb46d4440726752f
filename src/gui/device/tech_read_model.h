#pragma once
// The rows of the technological read for a table view. A full carrier gives well over 100,000 rows:
// each cell's text is made when the view asks for it, with the desktop's decimal separator.
#include "core/decoding/tech_read.h"

#include <QAbstractTableModel>

class TTechReadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTechReadModel(QObject* parent = nullptr);

    // Replaces the rows (the view is told the whole table changed).
    void setRows(std::vector<TTechRow> rows);
    const std::vector<TTechRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TTechRow> rows_;
    QChar separator_;
};
