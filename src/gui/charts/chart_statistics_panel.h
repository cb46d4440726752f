#pragma once
// The statistics of the visible period below the charts: "Движение", "Топливо" and "Заправки и
// сливы", shown with the order window's value rules.
#include "core/fuel/statistics_view.h"

#include <QTabWidget>
#include <map>

class QLineEdit;
class QPlainTextEdit;

class TChartStatisticsPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit TChartStatisticsPanel(QWidget* parent = nullptr);

    void Show(const TStatisticsView& view, bool tank2);
    QString FieldText(const QString& name) const;

private:
    QLineEdit* field(const QString& name);

    std::map<QString, QLineEdit*> fields_;
    std::vector<QWidget*> tank2_;
    QPlainTextEdit* memFuelActions_ = nullptr;
};
