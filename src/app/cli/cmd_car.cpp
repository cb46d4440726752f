// kemsys-cli car export NUMBER --db LOCATION --out FILE.kcr: the car with its recorder, tank tables
// and temperature points written to a car file, as the cars window's "В файл..." writes it.
// kemsys-cli car import FILE.kcr --db LOCATION [--yes|--no]: the car and its recorder of a car file
// added to the database, as "Из файла..." adds them, with its questions answered by the flags.
#include "cli_database.h"
#include "cli_registry.h"

#include "car_store.h"
#include "cars/car_files.h"
#include "recorder_store.h"

#include "core/calibration/grad_blob.h"
#include "core/recorder/carrier_text.h"

#include <QFileInfo>

namespace {

QJsonObject RecordJson(const TOrderHeader& record)
{
    return {{"car", record.CarNumber()},
            {"carType", record.CarTypeName()},
            {"recorder", record.RegSerNum()},
            {"tank1Points", int(GradFromHeaderTable(record.Tank1K()).size())},
            {"tank2Points", int(GradFromHeaderTable(record.Tank2K()).size())},
            {"temperaturePoints", record.TempPointCount()}};
}

int RunExport(const CliArgs& args, Interaction& ui)
{
    const QString out = args.option("--out");
    if (args.positional.size() != 1 || out.isEmpty())
        return CliUsage(args);
    std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    TOrderHeader record;
    if (!SaveCarToFile(*data, CarrierKey(args.positional[0]), out, &record))
        return 1;
    data->Rollback();
    QJsonObject json = RecordJson(record);
    json.insert("file", QFileInfo(out).absoluteFilePath());
    PrintJson(json);
    return 0;
}

// What the database holds of the record's car and recorder after the import.
QJsonObject ImportedJson(TData& data, const TOrderHeader& record)
{
    std::optional<TDbRow> car, recorder;
    const bool carFound = TCarStore(data).find(record.CarNumber(), car) && car;
    const bool recorderFound =
        !record.RegSerNum().isEmpty() && TRecorderStore(data).find(record.RegSerNum(), recorder) && recorder;
    data.Rollback();
    QJsonObject json = RecordJson(record);
    json.insert("carStored", carFound);
    json.insert("recorderBound",
                recorderFound && recorder->text("CarNumber").trimmed() == record.CarNumber().trimmed());
    return json;
}

int RunImport(const CliArgs& args, Interaction& ui)
{
    if (args.positional.size() != 1 || (args.has("--yes") && args.has("--no")))
        return CliUsage(args);
    const QString path = args.positional[0];
    if (!QFileInfo(path).isFile())
        return CliFail("no such file: " + path);
    std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    TOrderHeader record;
    const TCarFileAdd result = AddCarFromFile(*data, path, &record);
    if (result == TCarFileAdd::NotRead)
        return 1;
    QJsonObject json = ImportedJson(*data, record);
    json.insert("file", QFileInfo(path).absoluteFilePath());
    PrintJson(json);
    return result == TCarFileAdd::Added ? 0 : 1;
}

const CliCommand exportCommand("car export", "car export NUMBER --db LOCATION --out FILE.kcr", RunExport,
                               kCliDatabaseOptions + QStringList{"--out"});
const CliCommand
    importCommand("car import",
                  "car import FILE.kcr --db LOCATION [--yes|--no]\n"
                  "      --yes adds an unknown car or recorder and binds a free recorder to the car; --no leaves them\n"
                  "      out and goes on; without either the first question cancels the import and nothing is added",
                  RunImport, kCliDatabaseOptions);

} // namespace
