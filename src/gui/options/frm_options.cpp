#include "frm_options.h"

#include "core/fuel/decimal_text.h"
#include "core/settings/weight_text.h"
#include "port_names.h"
#include "shell/window_arrangement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QCheckBox* checkBox(const QString& caption, const char* name)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

QWidget* page(const char* name, QLayout* layout)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setLayout(layout);
    return w;
}

// A page of one check box at its top.
QWidget* checkPage(const char* name, QCheckBox* box)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addStretch();
    return page(name, layout);
}

} // namespace

TfrmOptions::TfrmOptions(TConfig& config, OptionsServices services, Interaction& ui, bool debugMode, QWidget* parent)
    : QWidget(parent), config_(config), services_(std::move(services)), ui_(ui)
{
    setObjectName("frmOptions");
    setWindowTitle("Настройка");

    tvPages = new QTreeWidget;
    tvPages->setObjectName("tvPages");
    tvPages->setHeaderHidden(true);
    tvPages->setFixedWidth(110);
    pages = new QStackedWidget;
    for (QWidget* p : {buildCommonPage(), buildDirectoriesPage(), buildInterfacePage(), buildMeasPage()}) {
        pages->addWidget(p);
    }
    for (const char* caption : {"Общие", "Каталоги", "Интерфейс", "Измерения"})
        tvPages->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(caption)}));
    pages->addWidget(buildFilterPage());
    connect(tvPages, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            pages->setCurrentIndex(tvPages->indexOfTopLevelItem(item));
    });
    tvPages->setCurrentItem(tvPages->topLevelItem(0));
    btnFilters->setVisible(debugMode);

    btnOk = new QPushButton("Ok");
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Отмена");
    btnCancel->setObjectName("btnCancel");
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });

    auto* body = new QHBoxLayout;
    body->addWidget(tvPages);
    body->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The designed size, or larger where the desktop's fonts need more room.
    setFixedSize(sizeHint().expandedTo(minimumSizeHint()));
    OpenOptions();
}

QWidget* TfrmOptions::buildCommonPage()
{
    cmbComPort = new QComboBox;
    cmbComPort->setObjectName("cmbComPort");
    cmbComPort->setEditable(true); // a device path (/dev/pts/7) may be typed
    cmbComPort->setInsertPolicy(QComboBox::NoInsert);
    chkApplyFilter = checkBox("Вторичная обработка данных", "chkApplyFilter");
    chkSaveProt = checkBox("Сохранять протокол считывания данных задания", "chkSaveProt");
    lblPeriodSaveProt = new QLabel("Период хранения файлов протоколов:");
    spnPeriodSaveProt = new QSpinBox;
    spnPeriodSaveProt->setObjectName("spnPeriodSaveProt");
    spnPeriodSaveProt->setRange(0, 1000);
    lblDays = new QLabel("дней");
    chkSaveProtGrad = checkBox("Сохранять протокол считывания градуировок", "chkSaveProtGrad");
    btnFilters = new QPushButton("Фильтры");
    btnFilters->setObjectName("btnFilters");
    connect(chkSaveProt, &QCheckBox::toggled, this, &TfrmOptions::updatePeriodEnabled);
    connect(btnFilters, &QPushButton::clicked, this, &TfrmOptions::showFilterPage);

    auto* port = new QHBoxLayout;
    port->addWidget(new QLabel("Используемый СОМ-порт:"));
    port->addWidget(cmbComPort, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(lblPeriodSaveProt);
    period->addWidget(spnPeriodSaveProt);
    period->addWidget(lblDays);
    period->addStretch();
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(port);
    layout->addWidget(chkApplyFilter);
    layout->addWidget(chkSaveProt);
    layout->addLayout(period);
    layout->addWidget(chkSaveProtGrad);
    layout->addStretch();
    layout->addWidget(btnFilters, 0, Qt::AlignLeft);
    return page("pageCommon", layout);
}

QWidget* TfrmOptions::buildDirectoriesPage()
{
    edtWorkDir = new QLineEdit;
    edtWorkDir->setObjectName("edtWorkDir");
    btnBrowse = new QPushButton("...");
    btnBrowse->setObjectName("btnBrowse");
    btnBrowse->setFixedWidth(30);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmOptions::browseWorkDir);
    auto* row = new QHBoxLayout;
    row->addWidget(edtWorkDir, 1);
    row->addWidget(btnBrowse);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Рабочий каталог программы:"));
    layout->addLayout(row);
    layout->addStretch();
    return page("pageDirectories", layout);
}

QWidget* TfrmOptions::buildInterfacePage()
{
    chkShowButtonCaptions = checkBox("Показывать надписи кнопок", "chkShowButtonCaptions");
    return checkPage("pageInterface", chkShowButtonCaptions);
}

QWidget* TfrmOptions::buildMeasPage()
{
    chkUseDiffInADC = checkBox("Использовать дифференциальные входы", "chkUseDiffInADC");
    return checkPage("pageMeas", chkUseDiffInADC);
}

QWidget* TfrmOptions::buildFilterPage()
{
    chkUseFilter1 = checkBox("НЧ фильтр.", "chkUseFilter1");
    chkUseFilter2 = checkBox("НЧ фильтр 2.", "chkUseFilter2");
    chkUseFilterAvg = checkBox("Весовой фильтр.", "chkUseFilterAvg");
    chkSkipPauses = checkBox("Игнорировать короткие выключения", "chkSkipPauses");
    grdAvgFilterK = new QTableWidget(7, 7);
    grdAvgFilterK->setObjectName("grdAvgFilterK");
    grdAvgFilterK->horizontalHeader()->setVisible(false);
    grdAvgFilterK->verticalHeader()->setVisible(false);
    grdAvgFilterK->horizontalHeader()->setDefaultSectionSize(42);
    grdAvgFilterK->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    grdAvgFilterK->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdAvgFilterK->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdAvgFilterK->setFixedSize(7 * 42 + 2, 7 * (fontMetrics().height() + 4) + 2);
    auto* boxes = new QGridLayout;
    boxes->addWidget(chkUseFilter1, 0, 0);
    boxes->addWidget(chkUseFilter2, 1, 0);
    boxes->addWidget(chkUseFilterAvg, 0, 1);
    boxes->addWidget(chkSkipPauses, 1, 1);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(boxes);
    layout->addWidget(grdAvgFilterK);
    layout->addStretch();
    return page("pageFilter", layout);
}

void TfrmOptions::OpenOptions()
{
    edtWorkDir->setText(config_.WorkDataPath);
    cmbComPort->clear();
    cmbComPort->addItems(PortChoices());
    // A configured port that is not present selects no item; its name stays in the field.
    cmbComPort->setCurrentIndex(cmbComPort->findText(config_.COMPort));
    if (cmbComPort->currentIndex() < 0)
        cmbComPort->setEditText(config_.COMPort);
    chkApplyFilter->setChecked(config_.ApplyFilter);
    chkSaveProt->setChecked(config_.SaveProt);
    spnPeriodSaveProt->setValue(config_.PeriodSaveProt);
    chkSaveProtGrad->setChecked(config_.SaveProtGrad);
    chkShowButtonCaptions->setChecked(config_.ShowButtonCaptions);
    chkUseDiffInADC->setChecked(config_.UseDiffInADC);
    chkUseFilter1->setChecked(config_.UseFilter1);
    chkUseFilter2->setChecked(config_.UseFilter2);
    chkUseFilterAvg->setChecked(config_.UseFilterAvg);
    chkSkipPauses->setChecked(config_.SkipPauses);
    const QChar separator = SystemDecimalSeparator();
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            shownWeights_[i][j] = WeightText(config_.AvgFilterK[i][j], separator);
            grdAvgFilterK->setItem(i, j, new QTableWidgetItem(shownWeights_[i][j]));
        }
    }
    updatePeriodEnabled();
}

OptionsInput TfrmOptions::input() const
{
    OptionsInput in;
    in.workDir = edtWorkDir->text();
    in.port = cmbComPort->currentText();
    in.applyFilter = chkApplyFilter->isChecked();
    in.showButtonCaptions = chkShowButtonCaptions->isChecked();
    in.saveProt = chkSaveProt->isChecked();
    in.saveProtGrad = chkSaveProtGrad->isChecked();
    in.periodSaveProt = spnPeriodSaveProt->value();
    in.useDiffInADC = chkUseDiffInADC->isChecked();
    in.useFilter1 = chkUseFilter1->isChecked();
    in.useFilter2 = chkUseFilter2->isChecked();
    in.useFilterAvg = chkUseFilterAvg->isChecked();
    in.skipPauses = chkSkipPauses->isChecked();
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            const QTableWidgetItem* item = grdAvgFilterK->item(i, j);
            const QString text = item ? item->text() : QString();
            if (text != shownWeights_[i][j])
                in.editedWeights[{i, j}] = text;
        }
    }
    return in;
}

OptionsOutcome TfrmOptions::OkClick()
{
    const OptionsOutcome outcome = ApplyOptions(config_, input(), services_, ui_);
    if (outcome == OptionsOutcome::Applied) {
        CloseChildWindow(*this);
    } else if (outcome == OptionsOutcome::FocusDirectory) {
        tvPages->setCurrentItem(tvPages->topLevelItem(1));
        edtWorkDir->setFocus();
    }
    return outcome;
}

void TfrmOptions::CancelClick()
{
    CloseChildWindow(*this);
}

void TfrmOptions::showFilterPage()
{
    tvPages->setCurrentItem(nullptr);
    pages->setCurrentWidget(findChild<QWidget*>("pageFilter"));
}

void TfrmOptions::updatePeriodEnabled()
{
    const bool on = chkSaveProt->isChecked();
    lblPeriodSaveProt->setEnabled(on);
    spnPeriodSaveProt->setEnabled(on);
    lblDays->setEnabled(on);
}

void TfrmOptions::browseWorkDir()
{
    const QString dir = QFileDialog::getExistingDirectory(this, "Выбор рабочего каталога", edtWorkDir->text());
    if (!dir.isEmpty())
        edtWorkDir->setText(dir);
}
