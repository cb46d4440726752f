#pragma once
// The options dialog "Настройка": a tree of pages on the left ("Общие", "Каталоги", "Интерфейс",
// "Измерения"; the filter page only through "Фильтры" in the service mode), the page on the right,
// "Ok" and "Отмена" below. "Ok" runs ApplyOptions on the record it was opened on.
#include "options/apply_options.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

class TfrmOptions : public QWidget {
    Q_OBJECT
public:
    TfrmOptions(TConfig& config, OptionsServices services, Interaction& ui, bool debugMode, QWidget* parent = nullptr);

    // Fills the controls from the record (OpenOptions).
    void OpenOptions();
    // What the controls hold now; weight cells count as edited when their text differs from what was shown.
    OptionsInput input() const;
    // "Ok": applies the settings; closes the window when they were stored. Returns the outcome.
    OptionsOutcome OkClick();
    void CancelClick();
    // Shows the filter page ("Фильтры").
    void showFilterPage();

    QTreeWidget* tvPages = nullptr;
    QStackedWidget* pages = nullptr;
    QComboBox* cmbComPort = nullptr;
    QCheckBox* chkApplyFilter = nullptr;
    QCheckBox* chkSaveProt = nullptr;
    QLabel* lblPeriodSaveProt = nullptr;
    QSpinBox* spnPeriodSaveProt = nullptr;
    QLabel* lblDays = nullptr;
    QCheckBox* chkSaveProtGrad = nullptr;
    QPushButton* btnFilters = nullptr;
    QLineEdit* edtWorkDir = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* chkShowButtonCaptions = nullptr;
    QCheckBox* chkUseDiffInADC = nullptr;
    QCheckBox* chkUseFilter1 = nullptr;
    QCheckBox* chkUseFilter2 = nullptr;
    QCheckBox* chkUseFilterAvg = nullptr;
    QCheckBox* chkSkipPauses = nullptr;
    QTableWidget* grdAvgFilterK = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    QSize sizeHint() const override { return {465, 242}; }

private:
    QWidget* buildCommonPage();
    QWidget* buildDirectoriesPage();
    QWidget* buildInterfacePage();
    QWidget* buildMeasPage();
    QWidget* buildFilterPage();
    void updatePeriodEnabled();
    void browseWorkDir();

    TConfig& config_;
    OptionsServices services_;
    Interaction& ui_;
    std::array<std::array<QString, 7>, 7> shownWeights_;
};
