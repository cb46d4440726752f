#pragma once
// The temperature sensor calibration window: the points of one recorder in a grid (three
// significant digits shown, the typed value stored), edited one row at a time, and their curve.
#include "calibration/temp_grad_list.h"

#include <QWidget>
#include <set>

class QCustomPlot;
class QPushButton;
class QTableWidget;

class TfrmGradTemp : public QWidget {
    Q_OBJECT
public:
    TfrmGradTemp(TData& data, Interaction& ui, QWidget* parent = nullptr);

    // Opens the list of a recorder; false (and nothing shown) for a blank serial.
    bool open(const QString& serial, int type);
    void RefreshGradChart();

    // The record commands of the bottom bar.
    void addRecord();
    void deleteRecord();
    void editRecord();
    bool saveRecord();
    void cancelRecord();

    TGradTempList& list() { return list_; }

    QTableWidget* grdPoints;
    QCustomPlot* ChartTemp;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnEdit;
    QPushButton* btnPost;
    QPushButton* btnCancel;
    QPushButton* btnClose;

private:
    void fillGrid();
    void onCellChanged(int row, int column);
    TTempGradPointEdit typedRow(int row) const;

    TGradTempList list_;
    Interaction& ui_;
    int editRow_ = -1; // the row being inserted or edited
    bool inserting_ = false;
    std::set<int> changedColumns_;
    bool filling_ = false;
};
