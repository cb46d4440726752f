#include "grad_editor.h"

#include "core/calibration/grad_blob.h"
#include "core/calibration/grad_recorder.h"
#include "core/interfaces/interaction.h"
#include "stores/car_store.h"
#include "stores/recorder_store.h"

#include <algorithm>

namespace {

constexpr int kMinTableBlob = 4 + 2 * kGradPointSize; // a table needs two whole points

// The table of a stored blob; its count when above 1, else -1.
int ReadTable(const QByteArray& blob, TGrad& table)
{
    table = blob.size() < kMinTableBlob ? TGrad{} : GradFromBlob(blob);
    return table.size() > 1 ? int(table.size()) : -1;
}

TGrad FirstPoints(const TGrad& t, size_t n)
{
    return TGrad(t.begin(), t.begin() + std::min(t.size(), n));
}

} // namespace

bool TGradEditor::readCar(const QString& carNumber)
{
    std::optional<TDbRow> row;
    if (!TCarStore(data_).find(carNumber, row) || !row)
        return false;
    car_ = TGradCar::FromRow(*row);
    return true;
}

bool TGradEditor::loadForCar(const QString& carNumber)
{
    reset(carNumber, Origin::Car);
    bool loaded = readCar(carNumber);
    if (loaded) {
        std::optional<TDbRow> recorder;
        loaded = TRecorderStore(data_).findByCar(carNumber, recorder);
        if (loaded && recorder) {
            const int count1 = ReadTable(recorder->bytes("Tank1K"), tank1_);
            if (secondTank() && ReadTable(recorder->bytes("Tank2K"), tank2_) != count1)
                ui_.warning("E1606: Нарушена целостность данных градуировки!");
        }
    }
    editable_ = true;
    if (!loaded)
        ui_.warning("E1601: Градуировка отсутствует или некорректна!");
    return loaded;
}

bool TGradEditor::RecorderTanksAgree(const TGrad& tank1, const TGrad& tank2)
{
    return std::min<size_t>(tank1.size(), kRowsFromRecorder) == std::min<size_t>(tank2.size(), kRowsFromRecorder);
}

bool TGradEditor::loadFromRecorder(const QString& carNumber, const TGrad& tank1, const TGradCoefficients& c,
                                   const TGrad& tank2)
{
    const size_t m = std::min<size_t>(tank1.size(), kRowsFromRecorder);
    // Checked before anything changes: the window keeps its car and tables on a mismatch.
    if (!RecorderTanksAgree(tank1, tank2)) {
        ui_.warning("E1607: Нарушена целостность градуировки!");
        return false;
    }
    reset(carNumber, Origin::Recorder);
    coefficients_ = c;
    const bool loaded = readCar(carNumber);
    tank1_ = RecorderGradPoints(FirstPoints(tank1, m), c.k1, c.d1, car_.uPower, car_.rObr);
    tank2_ = RecorderGradPoints(FirstPoints(tank2, m), c.k2, c.d2, car_.uPower, car_.rObr);
    editable_ = true;
    saveAllowed_ = loaded;
    if (!loaded)
        ui_.warning("E1602: Градуировка отсутствует или некорректна!");
    return loaded;
}
