// kemsys-cli decode FILE.kpr [--db LOCATION] [--no-filter] [--samples FILE.csv]
// Decodes a protocol file with the program's own settings, marks refuels and drains, computes the
// trip statistics and prints them as JSON.
#include "cli_database.h"
#include "cli_registry.h"

#include "core/decoding/decode_order.h"
#include "core/files/protocol_file.h"
#include "core/files/whole_file.h"
#include "core/fuel/trip_summary_text.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/car_data.h"
#include "core/settings/config.h"
#include "core/settings/decode_settings.h"
#include "decode_tables_loader.h"
#include "stores/car_store.h"

#include <memory>

namespace {

// The car and tables: from the database when one is given (the recorder's tables, the car row),
// else everything from the header, as for a car the database does not know.
bool CarAndTables(const CliArgs& args, const TOrderHeader& header, Interaction& ui, TCarData& car,
                  TDecodeTables& tables)
{
    FillCarFromHeader(car, header);
    const QString location = args.option("--db");
    if (location.isEmpty()) {
        tables = DecodeTablesFromHeader(car, header);
        return true;
    }
    const std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return false;
    std::optional<TDbRow> row;
    if (TCarStore(*data).find(car.CarNumber, row) && row)
        FillCarFromRow(car, row->values());
    const bool ok = LoadDecodeTables(*data, car, header, ui, tables);
    data->Rollback();
    return ok;
}

int RunDecode(const CliArgs& args, Interaction& ui)
{
    if (args.positional.size() != 1)
        return CliUsage(args);
    CliSettings();

    TOrderHeader header;
    TProtokolRecords records;
    if (!LoadProtocolFile(args.positional[0], &header, &records, ui))
        return CliFail("cannot read the protocol file " + args.positional[0]);
    TCarData car;
    TDecodeTables tables;
    if (!CarAndTables(args, header, ui, car, tables))
        return 1;

    TFilterSettings filters = FilterSettingsFrom(AppConfig());
    if (args.has("--no-filter"))
        filters.ApplyFilter = false;
    const TTripSummary trip =
        SummarizeTrip(records, car, header, tables, DecodeSettingsFromConfig(AppConfig()), filters);
    if (trip.status == TTripSummary::NothingToDecode)
        return CliFail("nothing to decode (no records or no car number)");
    if (trip.decoded.Report.Truncated)
        ui.warning(QString("the series stops at %1 samples: the protocol's clock runs too far")
                       .arg(trip.decoded.Samples.size()));
    if (trip.status == TTripSummary::NoSamples)
        return CliFail("the protocol holds no samples");

    const QString csv = args.option("--samples");
    if (!csv.isEmpty() && !wholefile::Replace(csv, SamplesCsv(trip.decoded.Samples, trip.decoded.StartTime)))
        return CliFail("cannot write " + csv);

    PrintJson(TripSummaryJson(trip, {args.positional[0], car.CarNumber, qint64(records.size()), filters.ApplyFilter}));
    return 0;
}

const CliCommand reg("decode", "decode FILE.kpr [--db LOCATION] [--no-filter] [--samples FILE.csv]", RunDecode,
                     kCliDatabaseOptions + QStringList{"--samples"});

} // namespace
