#pragma once
// The points of a recorder's temperature sensor calibration (T_GRAD rows of one type): listed in
// ascending U, added, changed and deleted one at a time, each change committed at once so that no
// later rollback elsewhere drops it.
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Interaction;
class TData;

struct TTempGradPoint {
    std::optional<double> u; // volts; required
    std::optional<double> uPower;
    std::optional<double> val; // degrees
};

// A changed row: only the columns marked changed are written.
struct TTempGradPointEdit {
    TTempGradPoint values;
    bool uChanged = false, uPowerChanged = false, valChanged = false;
};

class TGradTempList {
public:
    static constexpr int kEngineTemperature = 1;

    TGradTempList(TData& data, Interaction& ui) : data_(data), ui_(ui) {}

    // Refuses a blank serial ("Не задан регистратор автомобиля!"); false also when the list
    // cannot be read.
    bool open(const QString& serial, int type);
    bool reload();

    const QString& serial() const { return serial_; }
    const std::vector<TTempGradPoint>& points() const { return points_; }

    // Each returns true when the change is stored and committed; the list is then read again.
    bool insert(const TTempGradPoint& point);
    bool update(int index, const TTempGradPointEdit& edit);
    // A point without VAL is not deleted: the delete finds points by U and VAL.
    bool remove(int index);

    // The curve: the listed points with U and VAL, ascending U.
    std::vector<std::pair<double, double>> chartPoints() const;

private:
    bool requireU(const std::optional<double>& u);
    // Runs one change in the main transaction and commits it; a failure is rolled back and its
    // database text shown; a change that found no row is a failure as well, told with noRow.
    bool commitChange(const std::function<bool(int& changedRows)>& change, const QString& noRow = kNotFound);
    static const QString kNotFound;

    TData& data_;
    Interaction& ui_;
    QString serial_;
    int type_ = kEngineTemperature;
    std::vector<TTempGradPoint> points_;
};
