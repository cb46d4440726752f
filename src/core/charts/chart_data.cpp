#include "chart_data.h"

#include "core/files/kdd_file.h"
#include "core/recorder/date_time.h"

#include <QtEndian>
#include <cstring>

namespace {

quint32 u32(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint8 u8(const QByteArray& b, qint64 at)
{
    return quint8(b[qsizetype(at)]);
}

// minute, hour, day, month, year - 2000
std::optional<double> storedTime(const QByteArray& b, qint64 at)
{
    const QDate d(2000 + u8(b, at + 4), u8(b, at + 3), u8(b, at + 2));
    const QTime t(u8(b, at + 1), u8(b, at));
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return DaysFromDateTime(QDateTime(d, t));
}

} // namespace

int IntervalSeconds(quint8 code)
{
    switch (code) {
    case 0:
        return 10;
    case 1:
        return 30;
    case 3:
        return 90;
    default:
        return 60;
    }
}

std::optional<TChartData> ChartDataFromImage(const QByteArray& image)
{
    if (image.size() < kdd::kFileHeaderSize + hdr::kSize)
        return std::nullopt;
    const qint64 s = u32(image, 72);
    if (s + kdd::kSectionHeaderSize > image.size())
        return std::nullopt;
    const auto first = storedTime(image, s + 12);
    if (!first)
        return std::nullopt;
    TChartData d;
    d.block = image;
    d.header = TOrderHeader::FromBytes(image.constData() + kdd::kFileHeaderSize, hdr::kSize);
    d.firstTime = *first;
    d.interval = IntervalSeconds(u8(image, s + 28));
    d.tank2 = u8(image, s + 30) != 0;
    d.speed = u8(image, s + 31) != 0;
    d.tach = u8(image, s + 32) != 0;
    d.tank1Vol = u32(image, s + 36);
    d.tank2Vol = u32(image, s + 40);
    d.maxIdleRPM = u32(image, s + 44);
    d.claimedCount = u16(image, s + 22) + (u32(image, s + 4) != 0 ? quint32(u16(image, s + 34)) << 16 : 0u);
    const qint64 at = s + u32(image, s + 24);
    const qint64 room = at <= image.size() ? (image.size() - at) / kdd::kSampleSize : 0;
    d.samples.resize(size_t(std::min<qint64>(d.claimedCount, room)));
    if (!d.samples.empty())
        std::memcpy(d.samples.data(), image.constData() + at, d.samples.size() * sizeof(TKDDSample));
    return d;
}
