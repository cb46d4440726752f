#include "chart_statistics_panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

struct Row {
    const char* label;
    const char* field;
};

} // namespace

QLineEdit* TChartStatisticsPanel::field(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setMaximumWidth(90);
    fields_[name] = e;
    return e;
}

TChartStatisticsPanel::TChartStatisticsPanel(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("pgcStatistics");
    auto page = [this](const char* title, std::initializer_list<Row> rows) {
        auto* w = new QWidget;
        auto* form = new QFormLayout(w);
        form->setVerticalSpacing(2);
        for (const Row& r : rows) {
            if (!r.field) {
                form->addRow(new QLabel(QString("<b>%1</b>").arg(r.label)));
                continue;
            }
            QLineEdit* e = field(r.field);
            form->addRow(r.label, e);
        }
        addTab(w, title);
        return form;
    };
    page("Движение", {{"Средняя скорость без стоянок (км/ч):", "edtAverSpeed"},
                      {"Средняя скорость со стоянками (км/ч):", "edtAverSpeedTotal"},
                      {"Максимальная скорость (км/ч):", "edtMaxSpeed"},
                      {"Реально пройденное расстояние (км):", "edtPathReal"},
                      {"Путь, пройденный накатом (км):", "edtPathRol"},
                      {"Общее время регистрации (ч):", "edtTotalTime"},
                      {"Время работы двигателя (ч):", "edtEngineActiveTime"},
                      {"Время работы двигателя на ХХ (ч):", "edtEngineIdleTime"},
                      {"Ср. обороты двиг. (при работе) (об./мин):", "edtAverRPM"},
                      {"Общее время стоянок (ч):", "edtStopTime"},
                      {"Время езды накатом (ч):", "edtRolTime"}});
    QFormLayout* fuel = page("Топливо", {{"Бак 1", nullptr},
                                         {"на начало (л):", "edtStartFuelVol1"},
                                         {"на конец (л):", "edtEndFuelVol1"},
                                         {"Бак 2", nullptr},
                                         {"на начало (л):", "edtStartFuelVol2"},
                                         {"на конец (л):", "edtEndFuelVol2"},
                                         {"Расход топлива", nullptr},
                                         {"общий (л):", "edtFuelExpTotal"},
                                         {"на холостых оборотах (л):", "edtFuelExpIdle"},
                                         {"без учета сливов (л):", "edtFuelExpTotalClean"},
                                         {"средний расход топлива (л/100км):", "edtAverGSM"}});
    memFuelActions_ = new QPlainTextEdit;
    memFuelActions_->setObjectName("memFuelActions");
    memFuelActions_->setReadOnly(true);
    QFormLayout* events =
        page("Заправки и сливы", {{"количество заправок:", "edtFuelIncCount"},
                                  {"количество сливов:", "edtFuelDecCount"},
                                  {"общий объем заправок (л):", "edtTotalFuelInc"},
                                  {"общий объем слива (л):", "edtTotalFuelDec"},
                                  {"Количество отключений\nрегистратора или носителя:", "edtRegOffCount"}});
    events->insertRow(0, "Перечень заправок/сливов:", memFuelActions_);
    for (const char* name : {"edtStartFuelVol2", "edtEndFuelVol2"}) {
        tank2_.push_back(fields_[name]);
        tank2_.push_back(fuel->labelForField(fields_[name]));
    }
    // The idle consumption is not shown for a period.
    fuel->setRowVisible(fields_["edtFuelExpIdle"], false);
}

void TChartStatisticsPanel::Show(const TStatisticsView& view, bool tank2)
{
    for (const TStatisticsField& f : view.Fields) {
        auto it = fields_.find(f.Name);
        if (it == fields_.end())
            continue;
        it->second->setText(f.Text);
        it->second->setEnabled(f.Enabled);
    }
    memFuelActions_->setPlainText(view.FuelActions.join('\n'));
    for (QWidget* w : tank2_)
        if (w)
            w->setVisible(tank2);
}

QString TChartStatisticsPanel::FieldText(const QString& name) const
{
    auto it = fields_.find(name);
    return it == fields_.end() ? QString() : it->second->text();
}
