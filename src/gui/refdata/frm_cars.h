#pragma once
// The cars window: the list of cars, the editor of one car with its equipment, and the binding of a
// recorder to the car.
#include "db/refdata/car_ref_store.h"
#include "db/refdata/car_type_ref_store.h"
#include "ref_window.h"
#include "workflows/cars/car_rules.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TEquipmentFields;
struct TCalibrationOrderContext;

class TfrmCars : public TRefWindow {
    Q_OBJECT
public:
    explicit TfrmCars(TData& data, QWidget* parent = nullptr);

    // Refreshes the list and selects this car (nothing happens for an empty number).
    void ShowCar(const QString& carNumber);
    // Fills the editor again from the database for the selected car.
    void ReloadCarDetails();

    // The calibration windows: the tank tables of a car, the temperature points of a recorder.
    std::function<void(const QString& carNumber)> showGradForCar;
    std::function<void(const QString& serial)> showGradTemp;
    // The recorder link of the calibration order. Unset, the order cannot be written.
    std::function<void(TCalibrationOrderContext& context)> attachDevice;

protected:
    QStringList headers() const override;
    QList<TRefRow> rows(int sortColumn) override;
    bool sortable(int) const override { return true; }
    QList<int> checkColumns() const override { return {1}; }

    void showKey(const QVariant& key) override;
    void enterAddMode() override;
    void add() override;
    void addModeChanged(bool on) override;
    void refreshLists() override;

private:
    QWidget* buildEditor();
    QWidget* characteristicsPage();
    QWidget* equipmentPage();
    QWidget* recorderPage();
    QWidget* calibrationPage();

    void change();
    void remove();
    void addFromFile();
    void issueCalibrationOrder();
    void onTypeChosen(const QString& typeName);
    void onRecorderEdited();
    void resetEditor();
    void loadRecorder(const QString& number);
    void setGradState(const QString& text, const QColor& colour);
    // Shows a rule's verdict and follows it (the cursor into the number field); true to go on.
    bool follow(const TCarVerdict& verdict);
    // The recorder field checked for the command: the serial (empty for none), or nothing after the
    // verdict stopped the command; lookup is the recorder's row as the check found it.
    std::optional<QString> checkRecorder(CarEdit command, const QString& number, RecorderLookup& lookup);
    // The row from the fields, after the save's warnings; nothing when the voltage stops the save.
    std::optional<CarValues> carValues(CarEdit command, const QString& number);
    QDate installDate() const;

    // The fields by their object names (tests find them by these names).
    QLineEdit* edtNumber;
    QComboBox* cmbType;
    QCheckBox* chkInUse;
    QTabWidget* pages;
    TEquipmentFields* fields;
    QSpinBox* spnRObr;
    QComboBox* cmbRecorder;
    QDateEdit* dteInstall;
    QLabel* lblGradState;
    QLineEdit* edtGradStart;
    QLineEdit* edtGradEnd;
    QPushButton* btnShowGrad;
    QPushButton* btnDoGrad;
    QPushButton* btnPrintBlank;
    QPushButton* btnToFile;
    QPushButton* btnFromFile;
    QPushButton* btnChange;
    QPushButton* btnDelete;

    TData& data_;
    TCarRefStore store_;
    TCarTypeRefStore types_;
    bool loading_ = false;
};
