// kemsys-cli calibration show NUMBER --db LOCATION: the car's tank tables and its recorder's
// temperature points as JSON.
// kemsys-cli calibration import NUMBER --tank 1|2 FILE.csv --db LOCATION: one tank's table from a
// spreadsheet sheet, saved into the recorder's row as the calibration window saves it.
#include "calibration/grad_editor.h"
#include "calibration/temp_grad_list.h"
#include "cli_database.h"
#include "cli_registry.h"
#include "core/recorder/carrier_text.h"
#include "data.h"
#include "stores/recorder_store.h"

#include <QJsonArray>

namespace {

QJsonValue Nullable(const std::optional<double>& v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}

QJsonArray TableJson(const TGrad& table)
{
    QJsonArray out;
    for (const TGradPoint& p : table)
        out.append(QJsonObject{{"VAL", double(p.VAL)},
                               {"U", double(p.U)},
                               {"U_POWER", double(p.U_POWER)},
                               {"U_REDUCED", double(p.U_REDUCED)},
                               {"R_SENSOR", double(p.R_SENSOR)},
                               {"U_REF", double(p.U_REF)}});
    return out;
}

QString RecorderOf(TData& data, const QString& car)
{
    std::optional<TDbRow> row;
    return TRecorderStore(data).findByCar(car, row) && row ? row->text("RegSerNum").trimmed() : QString();
}

// The database of --db and the stored tables of the car named first; false after the reason.
bool LoadCar(const CliArgs& args, std::unique_ptr<TData>& data, std::unique_ptr<TGradEditor>& editor, Interaction& ui)
{
    data = OpenCliDatabase(args, ui);
    if (!data)
        return false;
    editor = std::make_unique<TGradEditor>(*data, ui);
    return editor->loadForCar(CarrierKey(args.positional[0]));
}

int runShow(const CliArgs& args, Interaction& ui)
{
    if (args.positional.size() != 1)
        return CliUsage(args);
    std::unique_ptr<TData> data;
    std::unique_ptr<TGradEditor> editor;
    if (!LoadCar(args, data, editor, ui))
        return 1;
    const QString car = editor->carNumber();
    const QString serial = RecorderOf(*data, car);
    QJsonArray temperature;
    TGradTempList points(*data, ui);
    if (!serial.isEmpty() && points.open(serial, TGradTempList::kEngineTemperature))
        for (const TTempGradPoint& p : points.points())
            temperature.append(
                QJsonObject{{"U", Nullable(p.u)}, {"U_POWER", Nullable(p.uPower)}, {"VAL", Nullable(p.val)}});
    data->Rollback();
    PrintJson({{"car", car},
               {"recorder", serial},
               {"tank1", TableJson(editor->table(1))},
               {"tank2", TableJson(editor->table(2))},
               {"temperature", temperature}});
    return 0;
}

int runImport(const CliArgs& args, Interaction& ui)
{
    const QString tankText = args.option("--tank");
    if (args.positional.size() != 2 || (tankText != "1" && tankText != "2"))
        return CliUsage(args);
    const int tank = tankText.toInt();
    std::unique_ptr<TData> data;
    std::unique_ptr<TGradEditor> editor;
    if (!LoadCar(args, data, editor, ui) || !editor->importCsv(tank, args.positional[1]) || !editor->save())
        return 1;
    PrintJson({{"car", editor->carNumber()}, {"tank", tank}, {"points", int(editor->table(tank).size())}});
    return 0;
}

const CliCommand show("calibration show", "calibration show NUMBER --db LOCATION", runShow, kCliDatabaseOptions);
const CliCommand import("calibration import", "calibration import NUMBER --tank 1|2 FILE.csv --db LOCATION", runImport,
                        kCliDatabaseOptions + QStringList{"--tank"});

} // namespace
