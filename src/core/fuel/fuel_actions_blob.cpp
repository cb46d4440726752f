#include "core/fuel/fuel_actions_blob.h"

#include "core/recorder/byte_fields.h"

#include <QtEndian>

namespace {
constexpr qsizetype kCountSize = 4;
constexpr qsizetype kEventSize = qsizetype(sizeof(TFuelAction));

void putDouble(char* at, double v)
{
    blockio::PutF64(reinterpret_cast<uint8_t*>(at), v);
}

double getDouble(const char* at)
{
    return blockio::F64(reinterpret_cast<const uint8_t*>(at));
}
} // namespace

QByteArray FuelActionsToBlob(const TFuelActions& actions)
{
    QByteArray blob(kCountSize + kEventSize * qsizetype(actions.size()), '\0');
    char* p = blob.data();
    qToLittleEndian(int32_t(actions.size()), p);
    p += kCountSize;
    for (const TFuelAction& a : actions) {
        putDouble(p, a.StartTime);
        putDouble(p + 8, a.EndTime);
        qToLittleEndian(a.Amount, p + 16);
        p += kEventSize;
    }
    return blob;
}

TFuelActions FuelActionsFromBlob(const QByteArray& blob)
{
    if (blob.size() < kCountSize)
        return {};
    const int32_t count = qFromLittleEndian<int32_t>(blob.constData());
    if (count < 0 || (blob.size() - kCountSize) / kEventSize < count)
        return {};
    TFuelActions actions(static_cast<size_t>(count));
    const char* p = blob.constData() + kCountSize;
    for (TFuelAction& a : actions) {
        a.StartTime = getDouble(p);
        a.EndTime = getDouble(p + 8);
        a.Amount = qFromLittleEndian<int32_t>(p + 16);
        p += kEventSize;
    }
    return actions;
}
