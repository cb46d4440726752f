#pragma once
// The rules of the cars window, decided without widgets: each takes what the user typed (and what
// the database answered) and returns a verdict that the window only shows and follows — go on or
// stop, the message with its kind, the normalised text to put back, the field to focus.
#include "db/refdata/car_ref_store.h"

#include <QString>
#include <QStringList>
#include <optional>

class Interaction;

// The command that checks: its messages carry its own codes.
enum class CarEdit { Create, Change, Delete };

struct TCarVerdict {
    enum class Show { Nothing, Error, Warning, WarningCancel };
    bool ok = true;
    Show show = Show::Nothing;
    QString message;
    QString text;              // the normalised number or serial, to put back into its field
    bool focusNumber = false;  // the cursor goes into the number field
    bool selectNumber = false; // ... with its text selected
    explicit operator bool() const { return ok; }
};

// Shows the verdict's message of its kind; true when the command goes on.
bool ShowVerdict(Interaction& ui, const TCarVerdict& verdict);

// The number typed for a command: empty numbers refused with the command's code; a new car's number
// must also fit the carrier (length, characters), a refusal that puts the cursor back into the field.
TCarVerdict CarNumberVerdict(CarEdit command, const QString& typed);
// A new car whose number the table holds already (or whose check failed).
TCarVerdict DuplicateVerdict(const QString& number, TCarRefStore::Exists exists);

// Whether a recorder bound to boundCar may be bound to the car number (empty: to no car): free, or
// already this car's.
bool RecorderFreeFor(const QString& boundCar, const QString& number = {});
// The recorders the recorder field offers: those bound to no car.
QStringList FreeRecorders(const QList<RecorderBinding>& recorders);
// The recorder field: empty (no recorder) or a valid serial number, upper case.
TCarVerdict RecorderSerialVerdict(CarEdit command, const QString& typed);
// The recorder's row as the binding sees it: a failed look-up stops without a word; a change needs a
// recorder the table knows; a recorder bound to another car is refused.
TCarVerdict RecorderBindingVerdict(CarEdit command, const QString& number, const RecorderLookup& lookup);
// A new car stored with a recorder the table does not know: it could not be bound.
std::optional<QString> UnboundRecorderNote(const QString& serial, const RecorderLookup& lookup);

// The nominal supply voltage in hundredths of a volt (nullopt: no number was typed).
TCarVerdict VoltageVerdict(CarEdit command, std::optional<int> centivolts);
// The reference resistor stored for the typed one: below 1 Ohm the default of 10.
int StoredReferenceResistor(int typed);
// The warnings a save gives before it stores (they do not stop it), in the command's order.
QStringList CarSaveWarnings(CarEdit command, const CarEquipment& equipment, int typedResistor);
