#include "frm_order_data.h"

#include "device/device_workflow_lock.h"

#include "order_view.h"

#include "orders/order_lookups.h"
#include "orders/order_storage.h"

#include "core/interfaces/interaction.h"
#include "data.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>

namespace {
const QString kNotSaved = QStringLiteral("Задание не сохранено!");
const QString kAskSave = QStringLiteral("Задание не сохранено! Сохранить?");

// A date picked keeps the time of day the order held.
QDateTime Picked(const QDate& date, const QDateTime& old)
{
    return QDateTime(date, old.isValid() ? old.time() : QTime(0, 0));
}
} // namespace

TfrmOrderData::TfrmOrderData(TData& data, QString dataPath, QWidget* parent)
    : QWidget(parent), data_(data), ui_(data.ui()), dataPath_(std::move(dataPath))
{
    setObjectName("frmOrderData");
    setWindowTitle("Задание");
    BuildOrderControls(this, c_);
    setFixedSize(626, 400);
    order_.SetOnChanged([this] {
        if (!filling_)
            showOrder();
    });
    connectEdits();
    connectCommands();
    order_.SetModified(false);
}

TfrmOrderData::ChartWindowFactory& TfrmOrderData::chartWindowFactory()
{
    static ChartWindowFactory factory;
    return factory;
}

TfrmOrderData::ReportRunner& TfrmOrderData::reportRunner()
{
    static ReportRunner runner;
    return runner;
}

void TfrmOrderData::edit(const std::function<void(TOrderFields&)>& change)
{
    if (filling_)
        return;
    // A typed text that breaks the carrier text rule is not taken: the field shows the order's again.
    if (!order_.EditTyped(change))
        showFields();
}

void TfrmOrderData::connectEdits()
{
    connect(c_.cmbCarNumber, &QComboBox::editTextChanged, this, &TfrmOrderData::carNumberTyped);
    auto date = [this](QDateEdit* e, QDateTime TOrderFields::*field) {
        connect(e, &QDateEdit::dateChanged, this,
                [this, field](QDate d) { edit([&](TOrderFields& f) { f.*field = Picked(d, f.*field); }); });
    };
    date(c_.edtOrderStartDate, &TOrderFields::OrderStartDate);
    date(c_.edtOrderEndDate, &TOrderFields::OrderEndDate);
    date(c_.edtDocDate, &TOrderFields::DocDate);
    date(c_.edtCreationDate, &TOrderFields::CreationDate);
    auto text = [this](QLineEdit* e, QString TOrderFields::*field) {
        connect(e, &QLineEdit::textEdited, this,
                [this, field](const QString& t) { edit([&](TOrderFields& f) { f.*field = t; }); });
    };
    text(c_.edtDocNum, &TOrderFields::DocNum);
    text(c_.edtCreatorName, &TOrderFields::CreatorName);
    connect(c_.cmbPathName, &QComboBox::editTextChanged, this,
            [this](const QString& t) { edit([&](TOrderFields& f) { f.PathName = t; }); });
    for (size_t i = 0; i < c_.cmbDriver.size(); ++i)
        connect(c_.cmbDriver[i], &QComboBox::editTextChanged, this,
                [this, i](const QString& t) { edit([&](TOrderFields& f) { f.Drivers[i] = t; }); });
    connect(c_.spnPath, &QSpinBox::valueChanged, this, [this](int v) { edit([&](TOrderFields& f) { f.Path = v; }); });
    connect(c_.memOrderDescLong, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = c_.memOrderDescLong->toPlainText();
        edit([&](TOrderFields& f) { f.OrderDescLong = t; });
    });
    connect(c_.chkOriginal, &QCheckBox::toggled, this,
            [this](bool on) { edit([&](TOrderFields& f) { f.Original = on; }); });
}

void TfrmOrderData::connectCommands()
{
    connect(c_.btnSave, &QPushButton::clicked, this, &TfrmOrderData::SaveOrderCommand);
    connect(c_.btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(c_.btnIssue, &QPushButton::clicked, this, [this] {
        if (onIssue)
            onIssue(*this);
    });
    connect(c_.btnRead, &QPushButton::clicked, this, [this] {
        if (onRead)
            onRead(*this);
    });
    connect(c_.btnComplete, &QPushButton::clicked, this, [this] {
        if (onComplete)
            onComplete(*this);
    });
    connect(c_.btnShowChartForm, &QPushButton::clicked, this, &TfrmOrderData::chartButton);
    for (int i = 0; i < 3; ++i)
        connect(c_.reportActions[size_t(i)], &QAction::triggered, this, [this, i] {
            if (reportRunner())
                reportRunner()(i, order_.OrderNumber);
            else // the command is disabled then: a call without a runner is a fault
                qCritical("order window: no report runner installed");
        });
}

void TfrmOrderData::carNumberTyped(const QString& text)
{
    if (filling_)
        return;
    if (!ChangeOrderCarNumber(order_, text, data_))
        showFields(); // refused: the stored number again
}

void TfrmOrderData::ClearOrderWindow()
{
    {
        QScopedValueRollback<bool> guard(filling_, true);
        FillOrderLists(c_, OrderCarNumbers(data_), OrderDriverNames(data_));
        order_.Clear(QDateTime::currentDateTime());
    }
    showOrder();
}

void TfrmOrderData::NewOrder()
{
    order_.NewOrder(QDateTime::currentDateTime());
    ClearOrderWindow();
    order_.Caption = QStringLiteral("Новое задание");
    SetEditable(true);
    ShowPictures();
    showOrder();
}

bool TfrmOrderData::LoadOrder(int orderNumber)
{
    {
        QScopedValueRollback<bool> guard(filling_, true);
        FillOrderLists(c_, OrderCarNumbers(data_), OrderDriverNames(data_));
    }
    TOrderStorage storage{data_, dataPath_};
    bool loaded;
    {
        QScopedValueRollback<bool> guard(filling_, true);
        loaded = ::LoadOrder(order_, orderNumber, storage);
        c_.cmbPathName->clear();
        if (loaded)
            c_.cmbPathName->addItem(order_.Fields().PathName);
    }
    ShowPictures();
    showOrder();
    return loaded;
}

bool TfrmOrderData::SaveOrderCommand()
{
    TOrderStorage storage{data_, dataPath_};
    if (SaveOrder(order_, storage))
        return true;
    ui_.warning(kNotSaved);
    return false;
}

bool TfrmOrderData::MayClose()
{
    if (!order_.Modified())
        return true;
    switch (ui_.askYesNoCancel(kAskSave, {}, Interaction::QuestionIcon::Warning)) {
    case Interaction::Answer::Yes:
        return SaveOrderCommand();
    case Interaction::Answer::No:
        return true;
    case Interaction::Answer::Cancel:
        return false;
    }
    return false;
}

void TfrmOrderData::closeEvent(QCloseEvent* event)
{
    // A window whose order a device workflow is working on stays until the workflow ends.
    if (TDeviceWorkflowLock::Held() || !MayClose()) {
        event->ignore();
        return;
    }
    emit closing(this); // a chart window opened from here forgets this window
    event->accept();
}

void TfrmOrderData::showEvent(QShowEvent* event)
{
    c_.pages->setCurrentIndex(0);
    QWidget::showEvent(event);
}

void TfrmOrderData::chartButton()
{
    if (chartWindow_) {
        chartWindow_->show();
        chartWindow_->raise();
        return;
    }
    if (!chartWindowFactory()) { // the button is disabled then: a call without one is a fault
        qCritical("order window: no chart window factory installed");
        return;
    }
    chartWindow_ = chartWindowFactory()(*this);
    if (!chartWindow_)
        ui_.error(QStringLiteral("E1740: Ошибка создания формы графиков"));
}

namespace {
// Tells pictures apart by content: a drawn image by its cache key, a stored one by its bytes.
size_t PictureKey(const TOrderPicture& p)
{
    return p.Image.isNull() ? qHash(p.Gif) ^ 1u : size_t(p.Image.cacheKey());
}
} // namespace

void TfrmOrderData::ShowPictures()
{
    for (size_t i = 0; i < c_.ImageChart.size(); ++i) {
        c_.ImageChart[i]->setPixmap(QPixmap::fromImage(order_.Pictures[i].Shown()));
        shownPictures_[i] = PictureKey(order_.Pictures[i]);
    }
}

// An order made elsewhere (from a protocol file by the device window, say) shows its pictures too.
void TfrmOrderData::showChangedPictures()
{
    for (size_t i = 0; i < c_.ImageChart.size(); ++i)
        if (shownPictures_[i] != PictureKey(order_.Pictures[i])) {
            ShowPictures();
            return;
        }
}

void TfrmOrderData::SetEditable(bool on)
{
    ApplyEditable(c_, on);
}

void TfrmOrderData::showOrder()
{
    QScopedValueRollback<bool> guard(filling_, true);
    showFields();
    showStatistics();
    showCommands();
    showChangedPictures();
}

void TfrmOrderData::showFields()
{
    QScopedValueRollback<bool> guard(filling_, true);
    ShowOrderFields(c_, order_);
    setWindowTitle(order_.Caption.isEmpty() ? QStringLiteral("Задание") : order_.Caption);
}

void TfrmOrderData::showStatistics()
{
    ShowOrderStatistics(c_, order_);
}

void TfrmOrderData::showCommands()
{
    const TOrderStateRow& row = order_.StateRow();
    ShowOrderState(c_, row);
    SetEditable(row.Editable);
    c_.btnSave->setEnabled(order_.Modified());
    c_.btnShowChartForm->setEnabled(bool(chartWindowFactory()));
    for (QAction* a : c_.reportActions)
        a->setEnabled(bool(reportRunner()) && !order_.IsNewOrder);
}
