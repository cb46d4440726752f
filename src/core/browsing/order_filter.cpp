#include "order_filter.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/cp1251.h"
#include "core/settings/program_locale.h"

#include <QStringList>

namespace {

QString chosen(const QString& text)
{
    const QString t = text.trimmed();
    return t == kNoChoice ? QString() : t;
}

} // namespace

bool TOrderFilter::IsEmpty() const
{
    return carNumber.isEmpty() && carType.isEmpty() && driver.isEmpty() && state == OrderStateFilter::All && !usePeriod;
}

QString TOrderFilter::Description(const QString& dateFormat) const
{
    const QString format = dateFormat.isEmpty() ? ShortDateFormat() : dateFormat;
    QStringList parts;
    for (const QString& text : {carNumber, carType, driver})
        if (!text.isEmpty())
            parts << text;
    if (state == OrderStateFilter::Complete)
        parts << QStringLiteral("завершен.");
    if (state == OrderStateFilter::Incomplete)
        parts << QStringLiteral("незавершен.");
    if (usePeriod)
        parts << from.toString(format) + "..." + to.toString(format);
    return parts.join(", ");
}

std::optional<TOrderFilter> MakeOrderFilter(const TOrderFilterInput& input, Interaction& ui)
{
    if (input.to < input.from) {
        ui.warning(QStringLiteral("Дата начала периода больше даты конца периода! Фильтрация невозможна."));
        return std::nullopt;
    }
    TOrderFilter f;
    f.carNumber = UpperCp1251(chosen(input.carNumber));
    f.carType = chosen(input.carType);
    f.driver = chosen(input.driver);
    f.state = input.state;
    f.usePeriod = input.usePeriod;
    if (f.usePeriod) {
        f.from = input.from;
        f.to = input.to;
    }
    return f;
}

TFilterLabel OrderFilterLabel(const TOrderFilter& filter, const QString& dateFormat)
{
    if (filter.IsEmpty())
        return {QStringLiteral("Фильтр: нет"), false};
    return {QStringLiteral("Фильтр: ") + filter.Description(dateFormat), true};
}
