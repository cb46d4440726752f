#pragma once
// "Экспорт израсходованного топлива": the period of the fuel export and the file it goes to.
// "Экспортировать" asks for the file (a cancelled choice keeps the window open) and closes the window
// with OK; the caller then runs the export.
#include <QDialog>

class QDateEdit;
class QPushButton;
class Interaction;

class TfrmExportFuel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExportFuel(Interaction& ui, QWidget* parent = nullptr);

    QDate from() const;
    QDate to() const;
    QString fileName() const { return fileName_; }
    void ExportClick();

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    Interaction& ui_;
    QString fileName_;
};

// The whole command "Экспорт топлива": the window, then the export of the chosen period.
class TData;
void RunFuelExport(TData& data, Interaction& ui, QWidget* parent);
