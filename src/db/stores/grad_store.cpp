#include "grad_store.h"

bool TGradStore::addPoint(const QString& serial, int type, const TGradRow& p)
{
    return insert({{"REGSERNUM", serial}, {"TYPE_GRAD", type}, {"U", p.u}, {"VAL", p.val}, {"U_POWER", p.uPower}});
}

bool TGradStore::points(const QString& serial, int type, std::vector<TGradRow>& out)
{
    out.clear();
    std::vector<TDbRow> rows;
    if (!select({{"REGSERNUM", serial}, {"TYPE_GRAD", type}}, rows, "U"))
        return false;
    for (const TDbRow& r : rows)
        out.push_back({r.real("U"), r.real("VAL"), r.value("U_POWER")});
    return true;
}

bool TGradStore::removePoints(const QString& serial, int type)
{
    return removeWhere({{"REGSERNUM", serial}, {"TYPE_GRAD", type}});
}

bool TGradStore::updatePoint(const QString& serial, int type, double oldU, const QVariantMap& values, int& changedRows)
{
    return update({serial, type, oldU}, values, changedRows);
}

bool TGradStore::removePoint(const QString& serial, int type, double oldU, const QVariant& oldVal, int& changedRows)
{
    return data().ExecCounted("DELETE FROM T_GRAD WHERE REGSERNUM = ? AND TYPE_GRAD = ? AND U = ? AND VAL = ?",
                              {serial, type, oldU, oldVal}, changedRows);
}
