#include "chart_statistics_panel.h"

#include "core/fuel/statistics_fields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A statistics field of the table, or a heading above the fields that follow.
struct Row {
    const char* field;
    const char* heading = nullptr;
};

Row Heading(const char* text)
{
    return {nullptr, text};
}

} // namespace

QLineEdit* TChartStatisticsPanel::field(const QString& name)
{
    StatisticField(name); // refuses a name the table does not have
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
                form->addRow(new QLabel(QString("<b>%1</b>").arg(r.heading)));
                continue;
            }
            QLineEdit* e = field(r.field);
            form->addRow(StatisticField(r.field).ChartCaption, e);
        }
        addTab(w, title);
        return form;
    };
    page("Движение", {{"edtAverSpeed"},
                      {"edtAverSpeedTotal"},
                      {"edtMaxSpeed"},
                      {"edtPathReal"},
                      {"edtPathRol"},
                      {"edtTotalTime"},
                      {"edtEngineActiveTime"},
                      {"edtEngineIdleTime"},
                      {"edtAverRPM"},
                      {"edtStopTime"},
                      {"edtRolTime"}});
    QFormLayout* fuel = page("Топливо", {Heading("Бак 1"),
                                         {"edtStartFuelVol1"},
                                         {"edtEndFuelVol1"},
                                         Heading("Бак 2"),
                                         {"edtStartFuelVol2"},
                                         {"edtEndFuelVol2"},
                                         Heading("Расход топлива"),
                                         {"edtFuelExpTotal"},
                                         {"edtFuelExpIdle"},
                                         {"edtFuelExpTotalClean"},
                                         {"edtAverGSM"}});
    memFuelActions_ = new QPlainTextEdit;
    memFuelActions_->setObjectName("memFuelActions");
    memFuelActions_->setReadOnly(true);
    QFormLayout* events =
        page("Заправки и сливы",
             {{"edtFuelIncCount"}, {"edtFuelDecCount"}, {"edtTotalFuelInc"}, {"edtTotalFuelDec"}, {"edtRegOffCount"}});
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
        QLineEdit* e = fields_.at(f.Name); // the panel has every field of the table
        e->setText(f.Text);
        e->setEnabled(f.Enabled);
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
