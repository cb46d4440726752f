#include "frm_export_fuel.h"
#include "date_picker.h"

#include "core/interfaces/interaction.h"
#include "period/fuel_export.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The date the window was designed with; the program does not set the pickers.
const QDate kDesignDate(2005, 7, 22);
} // namespace

TfrmExportFuel::TfrmExportFuel(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName("frmExportFuel");
    setWindowTitle("Экспорт израсходованного топлива");
    dtpFrom = MakeDatePicker("dtpFrom", kDesignDate);
    dtpTo = MakeDatePicker("dtpTo", kDesignDate);
    btnExport = new QPushButton("Экспортировать");
    btnExport->setObjectName("btnExport");
    btnExport->setDefault(true);
    btnCancel = new QPushButton("Отменить");
    btnCancel->setObjectName("btnCancel");
    connect(btnExport, &QPushButton::clicked, this, &TfrmExportFuel::ExportClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel("С"));
    dates->addWidget(dtpFrom);
    dates->addWidget(new QLabel("по"));
    dates->addWidget(dtpTo);
    dates->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Задайте период, для обрабатываемых заданий"));
    layout->addLayout(dates);
    layout->addLayout(buttons);
}

QDate TfrmExportFuel::from() const
{
    return dtpFrom->date();
}
QDate TfrmExportFuel::to() const
{
    return dtpTo->date();
}

void TfrmExportFuel::ExportClick()
{
    QString name = ui_.chooseSaveFile(windowTitle(), "Fuel.txt", "Текст (*.txt)");
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += ".txt";
    fileName_ = name;
    accept();
}

void RunFuelExport(TData& data, Interaction& ui, QWidget* parent)
{
    TfrmExportFuel window(ui, parent);
    if (window.exec() != QDialog::Accepted)
        return;
    ExportFuel(data, window.from(), window.to(), window.fileName(), ui);
}
