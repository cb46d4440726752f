#include "order_controls.h"

#include "core/fuel/statistics_fields.h"
#include "orders/order_fields.h"
#include "refdata/serial_field.h"
#include "shell/date_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* Label(const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QDateEdit* DatePicker(const char* name)
{
    auto* d = new TDateField;
    d->setObjectName(name);
    d->setDisplayFormat("dd.MM.yy");
    d->setCalendarPopup(true);
    return d;
}

QLineEdit* Text(const char* name, int maxLength, bool readOnly = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

QComboBox* EditableList(const char* name, int maxLength)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    return c;
}

// A read-only statistics field of the table, registered under its control name.
QLineEdit* Statistic(TOrderControls& c, const char* name)
{
    const TStatisticField& field = StatisticField(QString::fromLatin1(name)); // refuses a misspelling
    auto* e = Text(field.Name, 32, true);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(70);
    c.statistics[QString::fromLatin1(name)] = e;
    return e;
}

// Statistics fields with their captions, one a row.
void AddRows(QGridLayout* g, int column, TOrderControls& c, std::initializer_list<const char*> names)
{
    int r = g->rowCount();
    for (const char* name : names) {
        QLineEdit* e = Statistic(c, name);
        QLabel* l = Label(QString::fromUtf8(StatisticField(name).OrderCaption), e);
        l->setWordWrap(true);
        g->addWidget(l, r, column);
        g->addWidget(e, r, column + 1);
        ++r;
    }
}

QWidget* UpperArea(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    c.lblState = new QLabel;
    c.lblState->setObjectName("lblState");
    c.lblState->setAlignment(Qt::AlignCenter);
    c.lblState->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.cmbCarNumber = EditableList("cmbCarNumber", orderwidth::CarNumber);
    c.edtOrderStartDate = DatePicker("edtOrderStartDate");
    c.edtOrderEndDate = DatePicker("edtOrderEndDate");
    c.edtDocNum = Text("edtDocNum", orderwidth::DocNum);
    c.edtDocDate = DatePicker("edtDocDate");
    c.cmbPathName = EditableList("cmbPathName", orderwidth::PathName);
    c.spnPath = new QSpinBox;
    c.spnPath->setObjectName("spnPath");
    c.spnPath->setRange(0, orderwidth::MaxPath);
    c.spnPath->setSingleStep(10);
    c.edtOrderUID = Text("edtOrderUID", 12, true);
    c.chkOriginal = new QCheckBox("Фискальное");
    c.chkOriginal->setObjectName("chkOriginal");
    c.chkOrderComplete = new QCheckBox("Выполнено");
    c.chkOrderComplete->setObjectName("chkOrderComplete");
    for (QWidget* hidden : std::initializer_list<QWidget*>{c.edtOrderUID, c.chkOriginal, c.chkOrderComplete})
        hidden->setVisible(false);

    c.cmbCarNumber->setFixedWidth(110);
    for (QWidget* d : std::initializer_list<QWidget*>{c.edtOrderStartDate, c.edtOrderEndDate, c.edtDocDate})
        d->setFixedWidth(92);
    c.edtDocNum->setFixedWidth(92);
    c.spnPath->setFixedWidth(72);
    auto row = [g](int r, std::initializer_list<QWidget*> items, QWidget* last = nullptr) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4); // the waybill row fills the fixed width with Russian labels
        for (QWidget* item : items)
            h->addWidget(item);
        if (last)
            h->addWidget(last, 1);
        else
            h->addStretch(1);
        g->addLayout(h, r, 0);
    };
    row(0, {Label("Гос.номер автомобиля:", c.cmbCarNumber), c.cmbCarNumber}, c.lblState);
    row(1, {Label("Отчетный период:"), Label("начало", c.edtOrderStartDate), c.edtOrderStartDate,
            Label("конец", c.edtOrderEndDate), c.edtOrderEndDate});
    row(2, {Label("Путевой лист:"), Label("номер", c.edtDocNum), c.edtDocNum, Label("дата", c.edtDocDate), c.edtDocDate,
            Label("Расстояние по карте (км):", c.spnPath), c.spnPath});
    row(3, {Label("Маршрут:", c.cmbPathName)}, c.cmbPathName);
    g->setVerticalSpacing(3);
    return w;
}

QWidget* GeneralPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    c.edtCreationDate = DatePicker("edtCreationDate");
    c.edtCreatorName = Text("edtCreatorName", orderwidth::Name);
    c.edtLastEditDate = DatePicker("edtLastEditDate");
    c.edtLastEditDate->setEnabled(false);
    c.edtLastEditName = Text("edtLastEditName", orderwidth::Name);
    c.edtLastEditName->setVisible(false);
    c.edtOrderCompleteDate = DatePicker("edtOrderCompleteDate");
    c.edtOrderCompleteDate->setEnabled(false);
    c.edtOrderCompleteName = Text("edtOrderCompleteName", orderwidth::Name);
    c.edtOrderCompleteName->setVisible(false);
    c.edtOrderFileName = Text("edtOrderFileName", orderwidth::OrderFileName);
    c.edtOrderFileName->setEnabled(false);
    c.btnOrderFileName = new QToolButton;
    c.btnOrderFileName->setObjectName("btnOrderFileName");
    c.btnOrderFileName->setText("...");
    c.btnOrderFileName->setEnabled(false); // the program alone names the data file

    g->addWidget(Label("Создание:"), 0, 0);
    g->addWidget(Label("дата", c.edtCreationDate), 0, 1);
    g->addWidget(c.edtCreationDate, 0, 2);
    g->addWidget(Label("сотрудник", c.edtCreatorName), 0, 3);
    g->addWidget(c.edtCreatorName, 0, 4, 1, 2);
    g->addWidget(Label("Последнее\nредактиров.:"), 1, 0);
    g->addWidget(Label("дата", c.edtLastEditDate), 1, 1);
    g->addWidget(c.edtLastEditDate, 1, 2);
    g->addWidget(Label("Закрытие:"), 2, 0);
    g->addWidget(Label("дата", c.edtOrderCompleteDate), 2, 1);
    g->addWidget(c.edtOrderCompleteDate, 2, 2);
    g->addWidget(Label("Файл данных:", c.edtOrderFileName), 3, 0);
    g->addWidget(c.edtOrderFileName, 3, 1, 1, 4);
    g->addWidget(c.btnOrderFileName, 3, 5);
    g->setColumnStretch(4, 1);
    g->setRowStretch(4, 1);
    return w;
}

QWidget* CarPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    c.edtCarType = Text("edtCarType", orderwidth::CarTypeName, true);
    g->addWidget(Label("Марка автомобиля:", c.edtCarType), 0, 0);
    g->addWidget(c.edtCarType, 0, 1);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "cmbDriver" + QByteArray::number(i + 1);
        c.cmbDriver[size_t(i)] = EditableList(name.constData(), orderwidth::Driver);
        g->addWidget(Label(QString("Водитель %1:").arg(i + 1), c.cmbDriver[size_t(i)]), i + 1, 0);
        g->addWidget(c.cmbDriver[size_t(i)], i + 1, 1);
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    return w;
}

QWidget* MovementPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* left = new QGridLayout;
    AddRows(left, 0, c, {"edtAverSpeed", "edtAverSpeedTotal", "edtMaxSpeed", "edtPathReal", "edtPathRol"});
    left->setRowStretch(left->rowCount(), 1);
    auto* right = new QGridLayout;
    AddRows(right, 0, c,
            {"edtTotalTime", "edtEngineActiveTime", "edtEngineIdleTime", "edtStopTime", "edtRolTime", "edtAverRPM"});
    right->setRowStretch(right->rowCount(), 1);
    h->addLayout(left, 1);
    h->addLayout(right, 1);
    return w;
}

QWidget* TankColumn(TOrderControls& c, const QString& title, const char* start, const char* end)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Label(title));
    v->addWidget(Statistic(c, start));
    v->addWidget(Statistic(c, end));
    return w;
}

QWidget* FuelPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    auto* tanks = new QGridLayout;
    tanks->addWidget(Label(StatisticField("edtStartFuelVol1").OrderCaption), 1, 0);
    tanks->addWidget(Label(StatisticField("edtEndFuelVol1").OrderCaption), 2, 0);
    tanks->addWidget(TankColumn(c, "Бак 1", "edtStartFuelVol1", "edtEndFuelVol1"), 0, 1, 3, 1, Qt::AlignBottom);
    c.tank2Column = TankColumn(c, "Бак 2", "edtStartFuelVol2", "edtEndFuelVol2");
    tanks->addWidget(c.tank2Column, 0, 2, 3, 1, Qt::AlignBottom);
    g->addLayout(tanks, 0, 0);

    auto* use = new QGroupBox("Расход топлива");
    auto* ug = new QGridLayout(use);
    AddRows(ug, 0, c, {"edtFuelExpTotal", "edtFuelExpTotalClean", "edtAverGSM"});
    QLineEdit* idle = Statistic(c, "edtFuelExpIdle");
    idle->setParent(w); // hidden, yet owned (and freed) by the page
    idle->setVisible(false);
    g->addWidget(use, 1, 0);

    auto* events = new QGroupBox("Заправки и сливы");
    auto* eg = new QGridLayout(events);
    AddRows(eg, 0, c, {"edtFuelIncCount", "edtTotalFuelInc", "edtFuelDecCount", "edtTotalFuelDec"});
    c.memFuelActions = new QListWidget;
    c.memFuelActions->setObjectName("memFuelActions");
    c.memFuelActions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eg->addWidget(Label("Перечень заправок/сливов:", c.memFuelActions), eg->rowCount(), 0, 1, 2);
    eg->addWidget(c.memFuelActions, eg->rowCount(), 0, 1, 2);
    eg->setVerticalSpacing(2);
    ug->setVerticalSpacing(2);
    g->addWidget(events, 0, 1, 2, 1);
    g->setColumnStretch(1, 1);
    g->setContentsMargins(4, 4, 4, 4);
    return w;
}

QWidget* RecorderPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    c.edtRegSerNum = new TSerialEdit;
    c.edtRegSerNum->setObjectName("edtRegSerNum");
    c.edtRegSerNum->setReadOnly(true);
    c.edtRegStartRecordDate = Text("edtRegStartRecordDate", 17, true);
    c.edtRegEndRecordDate = Text("edtRegEndRecordDate", 17, true);
    c.edtCarrierSerNum = new TSerialEdit;
    c.edtCarrierSerNum->setObjectName("edtCarrierSerNum");
    c.edtCarrierSerNum->setReadOnly(true);
    c.edtCarrierInitDate = Text("edtCarrierInitDate", 8, true);
    c.edtCarrierInitDate->setFixedWidth(80);
    for (TSerialEdit* serial : {c.edtRegSerNum, c.edtCarrierSerNum})
        serial->setFixedWidth(serial->fontMetrics().horizontalAdvance(QString(kSerialLength, '0')) + 12);
    c.edtRegStartRecordDate->setFixedWidth(130);
    c.edtRegEndRecordDate->setFixedWidth(130);
    c.edtCarrierReadDate = Text("edtCarrierReadDate", 8, true);
    c.edtCarrierReadDate->setFixedWidth(80);
    c.edtCarrierInitName = Text("edtCarrierInitName", orderwidth::Name);
    c.edtCarrierReadName = Text("edtCarrierReadName", orderwidth::Name);
    c.edtCarrierInitName->setVisible(false);
    c.edtCarrierReadName->setVisible(false);

    auto* rec = new QGroupBox("Регистратор");
    auto* rg = new QGridLayout(rec);
    // Each serial number field sits below its label, so the two groups fit side by side.
    rg->addWidget(Label("Серийный номер:", c.edtRegSerNum), 0, 0, 1, 2);
    rg->addWidget(c.edtRegSerNum, 1, 0, 1, 2);
    rg->addWidget(Label("Начало записи:", c.edtRegStartRecordDate), 2, 0);
    rg->addWidget(c.edtRegStartRecordDate, 2, 1);
    rg->addWidget(Label("Конец записи:", c.edtRegEndRecordDate), 3, 0);
    rg->addWidget(c.edtRegEndRecordDate, 3, 1);
    AddRows(rg, 0, c, {"edtRegOffCount"});
    rg->setRowStretch(rg->rowCount(), 1);
    auto* car = new QGroupBox("Носитель");
    auto* cg = new QGridLayout(car);
    cg->addWidget(Label("Серийный номер:", c.edtCarrierSerNum), 0, 0, 1, 2);
    cg->addWidget(c.edtCarrierSerNum, 1, 0, 1, 2);
    cg->addWidget(Label("Инициализация: дата", c.edtCarrierInitDate), 2, 0);
    cg->addWidget(c.edtCarrierInitDate, 2, 1);
    cg->addWidget(Label("Чтение: дата", c.edtCarrierReadDate), 3, 0);
    cg->addWidget(c.edtCarrierReadDate, 3, 1);
    cg->setRowStretch(4, 1);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(rec, 0, 0);
    g->addWidget(car, 0, 1);
    return w;
}

QWidget* DescriptionPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    c.memOrderDescLong = new QPlainTextEdit;
    c.memOrderDescLong->setObjectName("memOrderDescLong");
    v->addWidget(c.memOrderDescLong);
    return w;
}

QWidget* ChartsPage(TOrderControls& c)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    c.btnShowChartForm = new QPushButton;
    c.btnShowChartForm->setObjectName("btnShowChartForm");
    c.btnShowChartForm->setIcon(w->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    c.btnShowChartForm->setToolTip("Графики");
    h->addWidget(c.btnShowChartForm, 0, Qt::AlignTop);
    c.chartPages = new QTabWidget;
    const char* titles[] = {"Топливо/время", "Путь/время", "Скорость/время", "Тахограмма", "Суточное движение"};
    const char* names[] = {"ImageChartFT", "ImageChartPT", "ImageChartST", "ImageChartRPM", "ImageChartDayMove"};
    for (int i = 0; i < 5; ++i) {
        auto* picture = new QLabel;
        picture->setObjectName(names[i]);
        picture->setAlignment(Qt::AlignCenter);
        picture->setScaledContents(true);
        c.ImageChart[size_t(i)] = picture;
        c.chartPages->addTab(picture, QString::fromUtf8(titles[i]));
    }
    h->addWidget(c.chartPages, 1);
    return w;
}

QWidget* ButtonRow(QWidget* window, TOrderControls& c)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto button = [&h](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(name);
        h->addWidget(b);
        return b;
    };
    c.btnClose = button("btnClose", "Закрыть");
    c.btnReports = new QToolButton;
    c.btnReports->setObjectName("btnReports");
    c.btnReports->setText("Отчеты");
    c.btnReports->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(window);
    const char* reports[] = {"Фискальный", "Движение", "Протокол"};
    for (int i = 0; i < 3; ++i)
        c.reportActions[size_t(i)] = menu->addAction(QString::fromUtf8(reports[i]));
    c.btnReports->setMenu(menu);
    h->addWidget(c.btnReports);
    h->addStretch(1);
    c.btnSave = button("btnSave", "Сохранить");
    c.btnIssue = button("btnIssue", "Выдать");
    c.btnRead = button("btnRead", "Чтение");
    c.btnComplete = button("btnComplete", "Выполнено");
    for (QPushButton* b : {c.btnSave, c.btnIssue, c.btnRead, c.btnComplete})
        b->setEnabled(false);
    return w;
}

} // namespace

void BuildOrderControls(QWidget* window, TOrderControls& c)
{
    auto* v = new QVBoxLayout(window);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    // Seven pages and five pictures must show their titles within the window's fixed width.
    window->setStyleSheet("QTabBar::tab { padding: 3px 4px; font-size: 8pt; }");
    v->addWidget(UpperArea(c));
    c.pages = new QTabWidget;
    c.pages->setObjectName("pages");
    c.pages->addTab(GeneralPage(c), "Общие данные");
    c.pages->addTab(CarPage(c), "Автомобиль и водители");
    c.pages->addTab(MovementPage(c), "Движение");
    c.pages->addTab(FuelPage(c), "Топливо");
    c.pages->addTab(RecorderPage(c), "Регистратор");
    c.pages->addTab(DescriptionPage(c), "Описание");
    c.pages->addTab(ChartsPage(c), "Графики");
    v->addWidget(c.pages, 1);
    v->addWidget(ButtonRow(window, c));
    // Top to bottom, left to right, whatever order the controls were made in.
    QWidget* order[] = {c.cmbCarNumber, c.edtOrderStartDate, c.edtOrderEndDate, c.edtDocNum,
                        c.edtDocDate,   c.spnPath,           c.cmbPathName,     c.pages};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
