#pragma once
// Sensor calibration points (T_GRAD) of a recorder: TYPE_GRAD 1 is the engine temperature sensor.
#include "table_store.h"

struct TGradRow {
    double u = 0;    // sensor reading
    double val = 0;  // physical value
    QVariant uPower; // supply voltage recorded with the point (NULL when none)
};

class TGradStore : public TTableStore {
public:
    explicit TGradStore(TData& data) : TTableStore(data, "T_GRAD", {"REGSERNUM", "TYPE_GRAD", "U"}) {}

    bool addPoint(const QString& serial, int type, const TGradRow& point);
    // The points of a recorder and kind, ordered by U.
    bool points(const QString& serial, int type, std::vector<TGradRow>& out);
    bool removePoints(const QString& serial, int type);
    // The rows as stored (an empty VAL or U_POWER stays NULL), ordered by U.
    bool rows(const QString& serial, int type, std::vector<TDbRow>& out)
    {
        return select({{"REGSERNUM", serial}, {"TYPE_GRAD", type}}, out, "U");
    }
    // One point found by its key (the U it was read with): the given columns changed.
    bool updatePoint(const QString& serial, int type, double oldU, const QVariantMap& values, int& changedRows);
    // One point found by its key and the VAL it was read with, deleted. A point read without VAL
    // matches nothing and stays.
    bool removePoint(const QString& serial, int type, double oldU, const QVariant& oldVal, int& changedRows);
    // Every point of a recorder (deleting a recorder).
    bool removeRecorder(const QString& serial) { return removeWhere({{"REGSERNUM", serial}}); }
};
