#pragma once
// The calibration window: the point grid of both tanks, a chart of each, editing of the volumes and
// saving into the recorder's row. The tables and every rule live in TGradEditor.
#include "calibration/grad_editor.h"

#include <QWidget>

class QCheckBox;
class QCustomPlot;
class QMenu;
class QPushButton;
class QTableWidget;

class TfrmGrad : public QWidget {
    Q_OBJECT
public:
    TfrmGrad(TData& data, Interaction& ui, QWidget* parent = nullptr);

    // Replace the tables (after asking when unsaved edits would be lost); false when kept, also
    // when the points read from a recorder disagree between the tanks (E1607).
    bool ShowForCar(const QString& carNumber);
    bool ShowFromRecorder(const QString& carNumber, const TGrad& tank1, const TGradCoefficients& coefficients,
                          const TGrad& tank2);

    TGradEditor& editor() { return editor_; }

    // The edit command on the selected row and column (as a double click does).
    void editValue();
    void clearValue();
    void deletePoint();
    void exportSheet();
    void importSheet();

    QTableWidget* grdPoints;
    QCustomPlot* chart1;
    QCustomPlot* chart2;
    QCheckBox* chkShowValues;
    QPushButton* btnDelete;
    QPushButton* btnClose;
    QPushButton* btnSave;
    QPushButton* btnToCsv;
    QPushButton* btnFromCsv;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTables();
    void fillGrid();
    void drawCharts();
    int selectedTank() const; // 1 or 2 for a tank column, else 0

    TGradEditor editor_;
    Interaction& ui_;
};
