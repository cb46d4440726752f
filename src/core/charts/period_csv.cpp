#include "period_csv.h"

#include "chart_kinds.h"
#include "core/export/csv_field.h"
#include "core/fuel/decimal_text.h"
#include "core/recorder/date_time.h"

#include <QStringList>

QString CsvColumnName(int kind, const TChartData& data)
{
    const QString title = ChartTitle(kind, data.header);
    const qsizetype cut = title.indexOf(" / ");
    return cut >= 0 ? title.left(cut) : title;
}

QByteArray PeriodCsv(const TChartData& d, const std::vector<int>& kinds, TAxisRange period, QChar sep)
{
    QStringList header{"Время"};
    for (int k : kinds)
        header << CsvField(CsvColumnName(k, d));
    QString out = header.join(';') + "\r\n";
    // Half a second of tolerance keeps a sample exactly on a bound inside.
    const double eps = 0.5 / 86400;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const double t = d.SampleTime(i);
        if (t < period.min - eps || t > period.max + eps)
            continue;
        QStringList row{DateTimeFromDays(t).toString("dd.MM.yyyy hh:mm:ss")};
        for (int k : kinds)
            row << ShortestDecimalText(SampleValue(k, d.samples[i], d), sep);
        out += row.join(';') + "\r\n";
    }
    return "\xEF\xBB\xBF" + out.toUtf8();
}
