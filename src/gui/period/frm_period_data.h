#pragma once
// "Данные за период": the read-back orders whose recorded data overlap a period (optionally of one
// car) with their distance, consumption and route, and the totals in a footer. The grid is the
// reference windows' grid; the window reads only what the grid shows.
#include "core/period/period_preset.h"
#include "period/period_data.h"
#include "refdata/ref_grid.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;
class Interaction;

class TfrmPeriodData : public QWidget, private TRefSource {
    Q_OBJECT
public:
    // today: the day the presets count from (the current date unless a test gives one).
    TfrmPeriodData(TData& data, Interaction& ui, QDate today = QDate::currentDate(), QWidget* parent = nullptr);

    void ApplyPeriodPreset();
    void LoadPeriodData();
    // "Показать": checks the order of the dates, then loads.
    void ShowClick();

    const PeriodData& shown() const { return data_; }

    QComboBox* cmbPeriod = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpStop = nullptr;
    QComboBox* cmbCar = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnClose = nullptr;
    TRefGrid* grdData = nullptr;
    QTableWidget* grdFooter = nullptr;

protected:
    QSize sizeHint() const override { return {700, 500}; }

private:
    QStringList headers() const override { return kPeriodColumns; }
    QList<TRefRow> rows(int sortColumn) override;
    void fillFooter();
    void alignFooter();
    void datesChangedByHand();

    TData& db_;
    Interaction& ui_;
    QDate today_;
    PeriodData data_;
    bool settingDates_ = false;
};
