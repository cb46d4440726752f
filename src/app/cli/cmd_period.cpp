// kemsys-cli period --db LOCATION --from D --to D [--car NUMBER] [--csv OUT.csv]: the rows and the
// footer of the period data window as JSON, and as a CSV file when asked.
#include "cli_period_args.h"
#include "core/export/csv_field.h"
#include "core/interfaces/interaction.h"
#include "data.h"
#include "period/period_data.h"

#include <QJsonArray>

namespace {

QString isoOrNull(const QDateTime& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QJsonObject rowJson(const PeriodOrder& order, const PeriodRow& row)
{
    return {{"orderUID", order.orderUid},
            {"period", row.period},
            {"startRecordDate", isoOrNull(order.startRecordDate)},
            {"endRecordDate", isoOrNull(order.endRecordDate)},
            {"carNumber", row.carNumber},
            {"pathReal", row.pathKm},
            {"fuelExpTotal", row.fuelLitres},
            {"averGSM", row.averGSM},
            {"averGSMText", row.averGSMText},
            {"pathName", row.pathName}};
}

QJsonObject footerJson(const PeriodFooter& f)
{
    return {{"caption", f.caption},
            {"pathReal", f.pathKm},
            {"fuelExpTotal", f.fuelLitres},
            {"averGSM", f.averGSM},
            {"averGSMText", f.averGSMText}};
}

QString csvLine(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << CsvField(f);
    return out.join(';') + "\r\n";
}

// The grid as a table: the captions, one line per row, the footer.
QByteArray periodCsv(const PeriodData& d)
{
    QString text = csvLine(kPeriodColumns);
    for (const PeriodRow& r : d.rows)
        text += csvLine({r.period, r.carNumber, QString::number(r.pathKm), QString::number(r.fuelLitres), r.averGSMText,
                         r.pathName});
    const PeriodFooter& f = d.footer;
    text += csvLine({f.caption, "", QString::number(f.pathKm), QString::number(f.fuelLitres), f.averGSMText, ""});
    return text.toUtf8();
}

int runPeriod(const CliArgs& args, Interaction& ui)
{
    QString error;
    const auto period = ParseCliPeriod(args, error);
    if (!period)
        return CliFail(error);
    if (!CheckPeriodRange(period->from, period->to, ui))
        return 1;
    const auto data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    const QString car = args.option("--car");
    const PeriodData result = LoadPeriodData(*data, period->from, period->to, car, '.');
    data->Rollback();
    if (!result.loaded)
        return CliFail("the orders of the period could not be read");

    const QString csvPath = args.option("--csv");
    if (!csvPath.isEmpty() && !CliWriteFile(csvPath, periodCsv(result)))
        return 1;
    QJsonArray rows;
    for (size_t i = 0; i < result.rows.size(); ++i)
        rows.append(rowJson(result.orders[i], result.rows[i]));
    PrintJson({{"from", period->from.toString("dd.MM.yyyy")},
               {"to", period->to.toString("dd.MM.yyyy")},
               {"car", car},
               {"rows", rows},
               {"footer", footerJson(result.footer)}});
    return 0;
}

const CliCommand reg("period", "period --db LOCATION --from DD.MM.YYYY --to DD.MM.YYYY [--car NUMBER] [--csv OUT.csv]",
                     runPeriod, kCliPeriodOptions + QStringList{"--car", "--csv"});

} // namespace
