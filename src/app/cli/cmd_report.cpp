// kemsys-cli report fiscal|movement|protocol N --db LOCATION --pdf OUT.pdf and
// kemsys-cli report blank NUMBER --db LOCATION --pdf OUT.pdf: a report as a PDF file, prepared
// from the templates in the reports directory as the preview window prepares it.
#include "cli_database.h"
#include "cli_order_session.h"
#include "cli_registry.h"

#include "core/recorder/carrier_text.h"
#include "gui/reports/report_builders.h"
#include "gui/reports/report_document.h"

#include <QFileInfo>

namespace {

TReportPlace place()
{
    return {CliSettings().DataPath, CliSettings().ReportsPath};
}

// The report's PDF and what was written; the exit code.
int writePdf(const CliArgs& args, QTextDocument* document, QJsonObject result)
{
    if (!document)
        return 1;
    const QString pdf = args.option("--pdf");
    if (!SaveReportPdf(*document, pdf))
        return CliFail("cannot write " + pdf);
    result["pdf"] = QFileInfo(pdf).absoluteFilePath();
    result["pages"] = document->pageCount();
    PrintJson(result);
    return 0;
}

using OrderReport = std::unique_ptr<QTextDocument> (*)(TData&, const TReportPlace&, int, Interaction&);

int runOrderReport(const CliArgs& args, Interaction& ui, const char* name, OrderReport build)
{
    bool number = false;
    const int n = args.positional.size() == 1 ? args.positional[0].toInt(&number) : 0;
    if (!number || args.option("--pdf").isEmpty())
        return CliUsage(args);
    LoadCliOrderConfig(args, ui); // --workdir: where the order commands put the data files
    const auto data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    const auto document = build(*data, place(), n, ui);
    data->Rollback();
    return writePdf(args, document.get(), {{"report", name}, {"order", n}});
}

int runFiscal(const CliArgs& args, Interaction& ui)
{
    return runOrderReport(args, ui, "fiscal", BuildFiscalReport);
}

int runMovement(const CliArgs& args, Interaction& ui)
{
    return runOrderReport(args, ui, "movement", BuildMovementReport);
}

int runProtocol(const CliArgs& args, Interaction& ui)
{
    return runOrderReport(args, ui, "protocol", BuildProtocolReport);
}

// The name of the car's type, empty when it has none.
QString carTypeName(TData& data, const QString& car)
{
    std::optional<TDbRow> row;
    data.SelectOne("SELECT T.TypeName FROM T_Cars C JOIN T_CarTypes T ON T.UID = C.CarTypeRef WHERE C.CarNumber = ?",
                   {car}, row);
    return row ? row->text("TypeName") : QString();
}

int runBlank(const CliArgs& args, Interaction& ui)
{
    if (args.positional.size() != 1 || args.option("--pdf").isEmpty())
        return CliUsage(args);
    const QString car = CarrierKey(args.positional[0]);
    const auto data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    const QString type = carTypeName(*data, car);
    const auto document = BuildGradBlank(*data, place(), car, type, ui);
    data->Rollback();
    if (!document)
        return CliFail("no blank for " + car + ": the car, its recorder or the template is missing");
    return writePdf(args, document.get(), {{"report", "blank"}, {"car", car}, {"carTypeName", type}});
}

const QStringList kOptions = kCliDatabaseOptions + QStringList{"--pdf"};
const QStringList kOrderOptions = kOptions + QStringList{"--workdir"};
const CliCommand fiscal("report fiscal", "report fiscal N --db LOCATION [--workdir DIR] --pdf OUT.pdf", runFiscal,
                        kOrderOptions);
const CliCommand movement("report movement", "report movement N --db LOCATION [--workdir DIR] --pdf OUT.pdf",
                          runMovement, kOrderOptions);
const CliCommand protocol("report protocol", "report protocol N --db LOCATION [--workdir DIR] --pdf OUT.pdf",
                          runProtocol, kOrderOptions);
const CliCommand blank("report blank", "report blank NUMBER --db LOCATION --pdf OUT.pdf", runBlank, kOptions);

} // namespace
