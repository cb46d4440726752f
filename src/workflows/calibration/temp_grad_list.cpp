#include "temp_grad_list.h"

#include "core/interfaces/interaction.h"
#include "data.h"
#include "stores/grad_store.h"

namespace {

QVariant Nullable(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> Column(const TDbRow& row, const char* name)
{
    return row.isNull(name) ? std::nullopt : std::optional<double>(row.real(name));
}

} // namespace

bool TGradTempList::open(const QString& serial, int type)
{
    if (serial.trimmed().isEmpty()) {
        ui_.error("Не задан регистратор автомобиля!");
        return false;
    }
    serial_ = serial.trimmed();
    type_ = type;
    return reload();
}

bool TGradTempList::reload()
{
    points_.clear();
    std::vector<TDbRow> rows;
    if (!TGradStore(data_).rows(serial_, type_, rows))
        return false;
    for (const TDbRow& r : rows)
        points_.push_back({Column(r, "U"), Column(r, "U_POWER"), Column(r, "VAL")});
    return true;
}

bool TGradTempList::requireU(const std::optional<double>& u)
{
    if (u)
        return true;
    ui_.error("Field 'U' must have a value");
    return false;
}

bool TGradTempList::commitChange(const std::function<bool(int&)>& change, const QString& noRow)
{
    int changed = 0;
    const bool ok = data_.StartTransaction() && change(changed);
    if (!ok || changed != 1) {
        const QString why = ok ? noRow : data_.LastErrorText();
        data_.Rollback();
        ui_.error(why);
        return false;
    }
    if (!data_.Commit()) {
        ui_.error(data_.LastErrorText());
        return false;
    }
    reload();
    return true;
}

const QString TGradTempList::kNotFound = QStringLiteral("Точка градуировки не найдена в базе данных!");

bool TGradTempList::insert(const TTempGradPoint& p)
{
    if (!requireU(p.u))
        return false;
    return commitChange([&](int& changed) {
        const bool ok = TGradStore(data_).insert({{"REGSERNUM", serial_},
                                                  {"TYPE_GRAD", type_},
                                                  {"U", *p.u},
                                                  {"VAL", Nullable(p.val)},
                                                  {"U_POWER", Nullable(p.uPower)}});
        changed = ok ? 1 : 0;
        return ok;
    });
}

bool TGradTempList::update(int index, const TTempGradPointEdit& e)
{
    if (index < 0 || index >= int(points_.size()))
        return false;
    if (e.uChanged && !requireU(e.values.u))
        return false;
    QVariantMap values;
    if (e.uChanged)
        values["U"] = *e.values.u;
    if (e.uPowerChanged)
        values["U_POWER"] = Nullable(e.values.uPower);
    if (e.valChanged)
        values["VAL"] = Nullable(e.values.val);
    if (values.isEmpty())
        return true;
    const double oldU = points_[index].u.value_or(0);
    return commitChange(
        [&](int& changed) { return TGradStore(data_).updatePoint(serial_, type_, oldU, values, changed); });
}

bool TGradTempList::remove(int index)
{
    if (index < 0 || index >= int(points_.size()))
        return false;
    // The point is found by its U and its VAL as read: one read without VAL stays (and says so).
    const TTempGradPoint& p = points_[index];
    return commitChange(
        [&](int& changed) {
            return TGradStore(data_).removePoint(serial_, type_, p.u.value_or(0), Nullable(p.val), changed);
        },
        QStringLiteral("Точка градуировки не удалена!"));
}

std::vector<std::pair<double, double>> TGradTempList::chartPoints() const
{
    std::vector<std::pair<double, double>> out;
    for (const TTempGradPoint& p : points_)
        if (p.u && p.val)
            out.emplace_back(*p.u, *p.val);
    return out;
}
