#pragma once
// "Фильтр заданий": the choices that restrict the orders list. "Применить" hands the list a
// filter value; nothing the user types becomes statement text.
#include "core/browsing/order_filter.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class TData;
class Interaction;

class TfrmOrderFilter : public QWidget {
    Q_OBJECT
public:
    // today: the day the period starts from (the current date unless a test gives one).
    TfrmOrderFilter(TData& data, Interaction& ui, QDate today = QDate::currentDate(), QWidget* parent = nullptr);

    // Fills the lists and sets the dates, as every time the window is shown.
    void Prepare();
    TOrderFilterInput Input() const;
    void ApplyClick();
    void CancelClick();

    QComboBox* cmbCarNumber = nullptr;
    QComboBox* cmbCarType = nullptr;
    QComboBox* cmbDriver = nullptr;
    QCheckBox* chkPeriod = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbState = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;

signals:
    void filterChosen(const TOrderFilter& filter);

protected:
    QSize sizeHint() const override { return {540, 370}; }

private:
    TData& data_;
    Interaction& ui_;
    QDate today_;
};
