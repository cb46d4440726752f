#pragma once
// The controls of the order window, named as the order window names them, and the builders of its
// upper area, its pages and its button row.
#include <QString>
#include <array>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TSerialEdit;

struct TOrderControls {
    QLabel* lblState = nullptr;
    QComboBox* cmbCarNumber = nullptr;
    QDateEdit* edtOrderStartDate = nullptr;
    QDateEdit* edtOrderEndDate = nullptr;
    QLineEdit* edtDocNum = nullptr;
    QDateEdit* edtDocDate = nullptr;
    QComboBox* cmbPathName = nullptr;
    QSpinBox* spnPath = nullptr;
    QLineEdit* edtOrderUID = nullptr;
    QCheckBox* chkOriginal = nullptr;
    QCheckBox* chkOrderComplete = nullptr;

    QTabWidget* pages = nullptr;
    QDateEdit* edtCreationDate = nullptr;
    QLineEdit* edtCreatorName = nullptr;
    QDateEdit* edtLastEditDate = nullptr;
    QLineEdit* edtLastEditName = nullptr;
    QDateEdit* edtOrderCompleteDate = nullptr;
    QLineEdit* edtOrderCompleteName = nullptr;
    QLineEdit* edtOrderFileName = nullptr;
    QToolButton* btnOrderFileName = nullptr;
    QLineEdit* edtCarType = nullptr;
    std::array<QComboBox*, 4> cmbDriver{};
    std::map<QString, QLineEdit*> statistics;   // "edtAverSpeed", ... "edtRegOffCount"
    QWidget* tank2Column = nullptr;             // "Бак 2" with its two fields
    QListWidget* memFuelActions = nullptr;
    TSerialEdit* edtRegSerNum = nullptr;
    QLineEdit* edtRegStartRecordDate = nullptr;
    QLineEdit* edtRegEndRecordDate = nullptr;
    TSerialEdit* edtCarrierSerNum = nullptr;
    QLineEdit* edtCarrierInitDate = nullptr;
    QLineEdit* edtCarrierInitName = nullptr;
    QLineEdit* edtCarrierReadDate = nullptr;
    QLineEdit* edtCarrierReadName = nullptr;
    QPlainTextEdit* memOrderDescLong = nullptr;
    QPushButton* btnShowChartForm = nullptr;
    QTabWidget* chartPages = nullptr;
    std::array<QLabel*, 5> ImageChart{};        // FT, PT, ST, RPM, DayMove

    QPushButton* btnClose = nullptr;
    QToolButton* btnReports = nullptr;
    std::array<QAction*, 3> reportActions{};    // "Фискальный", "Движение", "Протокол"
    QPushButton* btnSave = nullptr;
    QPushButton* btnIssue = nullptr;
    QPushButton* btnRead = nullptr;
    QPushButton* btnComplete = nullptr;
};

// Builds every control into `window` (upper area, pages, button row) and lays them out.
void BuildOrderControls(QWidget* window, TOrderControls& c);
