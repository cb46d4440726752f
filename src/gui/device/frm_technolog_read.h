#pragma once
// "Технологические данные": a recorder's raw protocol for the service engineer, one row a measurement
// group in the table above and each channel as a chart over the row number below.
#include "core/decoding/tech_read.h"

#include <QWidget>
#include <array>

class QCustomPlot;
class QPushButton;
class QTableView;
class TfrmMain;
class TTechReadModel;

class TfrmTechnologRead : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTechnologRead(QWidget* parent = nullptr);

    // Fills the table and the charts and shows the window; no records leave everything as it was.
    void ShowRecords(const TProtokolRecords& records);

    const TTechReadModel& model() const { return *model_; }

    QTableView* grdRecords;
    std::array<QCustomPlot*, techread::kChannels> charts{}; // in channel order
    QPushButton* btnClose;

private:
    QWidget* chartHalf(int firstChannel);

    TTechReadModel* model_;
};

// The one technological-read window of the run, created in the main window's frame when needed,
// with the records.
TfrmTechnologRead* ShowTechnologRead(TfrmMain& main, const TProtokolRecords& records);
