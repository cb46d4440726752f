#pragma once
// The calibration window's content: the two tank tables of a car, loaded from its recorder's row or
// from points just read from a recorder, edited point by point and saved back into the row.
#include "core/calibration/grad_chart.h"
#include "grad_car.h"

#include <QString>
#include <functional>

class Interaction;
class TData;

// The converter coefficients of the two tank channels (eK1, eD1, eK2, eD2).
struct TGradCoefficients {
    long double k1 = 0, d1 = 0, k2 = 0, d2 = 0;
};

class TGradEditor {
public:
    enum class Origin { None, Car, Recorder };
    enum class CellMark { None, Direction, LowPower };
    static constexpr int kRowsFromRecorder = 20;

    TGradEditor(TData& data, Interaction& ui) : data_(data), ui_(ui) {}

    // Loading (replaces both tables). False when the load failed (the message has been shown);
    // the tables then hold what could be read.
    bool loadForCar(const QString& carNumber);
    // Whether points read from a recorder can be shown: both tanks with the same number of points
    // (counting at most kRowsFromRecorder); otherwise loadFromRecorder gives E1607.
    static bool RecorderTanksAgree(const TGrad& tank1, const TGrad& tank2);
    // False on E1607 (nothing changed then) or when the car could not be read.
    bool loadFromRecorder(const QString& carNumber, const TGrad& tank1, const TGradCoefficients& c, const TGrad& tank2);

    // Before another table replaces unsaved edits: Yes saves first, No discards, Cancel keeps them.
    // True when the tables may be replaced.
    bool confirmReplace();
    // Closing: true when the window may close (saved, discarded or nothing to save).
    bool confirmClose();

    // Saves both tables into the car's recorder row; true after "Градуировка сохранена.".
    bool save();

    // Runs after every save attempt that reached the database (the cars window re-reads its car).
    std::function<void()> afterSave;

    // Editing; tank is 1 or 2, row zero-based. A row a table has no point for is left alone.
    bool setValue(int tank, int row, double value);
    bool clearValue(int tank, int row);
    void removeRow(int row);

    QString carNumber() const { return carNumber_; }
    QString caption() const;
    const TGradCar& car() const { return car_; }
    const TGrad& table(int tank) const { return tank == 2 ? tank2_ : tank1_; }
    int rowCount() const { return int(std::max(tank1_.size(), tank2_.size())); }
    bool hasPoint(int tank, int row) const { return row >= 0 && row < int(table(tank).size()); }
    bool editable() const { return editable_; }
    bool modified() const { return modified_; }
    bool saveAllowed() const { return saveAllowed_; }
    Origin origin() const { return origin_; }
    bool secondTank() const { return car_.tank2Vol != 0; }

    // What the grid and the charts show.
    QString cellText(int tank, int row) const;
    CellMark cellMark(int tank, int row) const;
    QString pointInfo(int row) const; // the information box of a row while not editable
    TGradChart chart(int tank, QChar separator) const;

    // A sheet of one tank's table; the import takes the derived values from the car and the
    // coefficients of the last points read from a recorder (0 when none).
    bool exportCsv(int tank, const QString& path) const;
    bool importCsv(int tank, const QString& path);

private:
    TGrad& tableRef(int tank) { return tank == 2 ? tank2_ : tank1_; }
    bool readCar(const QString& carNumber);
    void reset(const QString& carNumber, Origin origin);

    TData& data_;
    Interaction& ui_;
    QString carNumber_;
    TGradCar car_;
    TGrad tank1_, tank2_;
    TGradCoefficients coefficients_;
    Origin origin_ = Origin::None;
    bool editable_ = false;
    bool modified_ = false;
    bool saveAllowed_ = true;
};
