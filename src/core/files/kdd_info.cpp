#include "kdd_info.h"

#include "core/decoding/kdd_sample.h"
#include "core/files/kdd_file.h"
#include "core/fuel/decimal_text.h"
#include "core/recorder/byte_fields.h"

#include <cstring>

namespace {

constexpr int kSectionFieldsShown = 48; // the section fields shown end at byte 47

const uint8_t* bytesAt(const QByteArray& b, qsizetype at)
{
    return reinterpret_cast<const uint8_t*>(b.constData()) + at;
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    return blockio::U32(bytesAt(b, at));
}
quint8 u8(const QByteArray& b, qsizetype at)
{
    return quint8(b[at]);
}

QString hex(quint32 v)
{
    return QString("%1").arg(v, 8, 16, QChar('0')).toUpper();
}

QString minuteText(const QByteArray& b, qsizetype at)
{
    // minute, hour, day, month, year - 2000 as stored
    return QString("%1.%2.%3 %4:%5")
        .arg(u8(b, at + 2))
        .arg(u8(b, at + 3))
        .arg(u8(b, at + 4))
        .arg(u8(b, at + 1))
        .arg(u8(b, at));
}

QString stepText(quint8 code)
{
    switch (code) {
    case 1:
        return "30 сек";
    case 2:
        return "1 мин";
    case 3:
        return "1 мин 30 сек";
    default:
        return {};
    }
}

} // namespace

QStringList TKddInfo::HeaderHeadings()
{
    return {"№", "Смещ", "Имя", "Описание", "Данные"};
}

QStringList TKddInfo::SampleHeadings()
{
    return {"№", "Смещ", "Фл", "Скор", "Путь", "S путь", "V1", "V2", "RPM", "Расх", "U"};
}

QString TKddInfo::FlagLetters(quint32 flags)
{
    static const struct {
        quint32 bit;
        char letter;
    } letters[] = {{0x1, 'V'},   {0x2, 'E'},    {0x4, 'P'},     {0x8, 'G'},     {0x10, 'M'},   {0x20, 'I'},
                   {0x40, 'B'},  {0x80, 'T'},   {0x100, 'O'},   {0x200, 'o'},   {0x400, 'F'},  {0x1000, 'f'},
                   {0x800, 'D'}, {0x2000, 'd'}, {0x10000, 'K'}, {0x20000, '!'}, {0x40000, 'r'}};
    QString out;
    for (const auto& l : letters)
        if (flags & l.bit)
            out += QChar(l.letter);
    return out;
}

QString TKddInfo::DateTimeText(const QDateTime& t)
{
    // A fixed form whatever the locale: the C locale would give "1 Mar 2024".
    QString text = t.date().toString(QStringLiteral("dd.MM.yyyy"));
    if (t.time() != QTime(0, 0))
        text += ' ' + t.time().toString(QStringLiteral("hh:mm:ss"));
    return text;
}

std::optional<TKddInfo> TKddInfo::Open(const QByteArray& image, QChar decimalSeparator)
{
    const std::optional<TKddLayout> layout = ReadKddLayout(image, kSectionFieldsShown);
    if (!layout)
        return std::nullopt;
    const qsizetype s = layout->SectionOffset;
    TKddInfo info;
    info.image_ = image;
    info.separator_ = decimalSeparator;
    const QDate day(u8(image, s + 16) + 2000, u8(image, s + 15), u8(image, s + 14));
    const QTime time(u8(image, s + 13), u8(image, s + 12));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    // Rows step by wall-clock minutes: UTC keeps the arithmetic clear of daylight-saving jumps.
    info.t0_ = QDateTime(day, time, Qt::UTC);
    info.claimed_ = layout->ClaimedCount;
    // Rows are read only below the samples present, which lie inside the image.
    info.samplesAt_ = int(std::min<uint64_t>(layout->SamplesAt, uint64_t(image.size())));
    info.present_ = int(layout->PresentCount);

    auto dec = [&](qsizetype at) { return QString::number(u32(image, at)); };
    auto has = [&](qsizetype at, const char* yes, const char* no) { return QString(u8(image, at) ? yes : no); };
    info.header_ = {{
        {"", "", "====== ЗАГОЛОВОК ФАЙЛА =========", ""},
        {"0000", "Signature", "сигнатура", hex(u32(image, 0))},
        {"0004", "Version", "версия", hex(u32(image, 4))},
        {"0008", "FileName", "оригинальное имя файла", ""},
        {"0028", "CRC", "CRC", hex(u32(image, 40))},
        {"002C", "GUID", "GUID пользователя", ""},
        {"0040", "HeaderOffset", "смещение заголовка", hex(u32(image, 64))},
        {"0044", "HeaderSize", "размер заголовка", dec(68)},
        {"0048", "DataOffset", "смещение данных", hex(u32(image, 72))},
        {"004C", "DataSize", "размер данных", dec(76)},
        {"0050", "INIOffset", "смещение переменных", hex(u32(image, 80))},
        {"0054", "INISize", "размер переменных", dec(84)},
        {"", "", "====== ОБЛАСТЬ ДАННЫХ =============", ""},
        {"", "Size", "размер", hex(u32(image, s))},
        {"", "DataVersion", "версия формата данных", hex(u32(image, s + 4))},
        {"", "CRC", "CRC данных", hex(u32(image, s + 8))},
        {"", "", "Время первой записи", minuteText(image, s + 12)},
        {"", "", "Время последней записи", minuteText(image, s + 17)},
        {"", "RecCount", "количество записей", QString::number(info.claimed_)},
        {"", "RecOffset", "смещение первой записи в данных", hex(u32(image, s + 24))},
        {"", "TimeStep", "шаг записи", stepText(u8(image, s + 28))},
        {"", "RecSize", "размер записи", QString::number(u8(image, s + 29))},
        {"", "Tank2Flag", "флаг наличия второго бака", has(s + 30, "Второй бак ЕСТЬ", "Второго бака нет")},
        {"", "TachFlag", "флаг наличия тахометра", has(s + 32, "Тахометр ЕСТЬ", "Тахометра нет")},
        {"", "FlowFlag", "флаг наличия расходомера", has(s + 33, "Расходомер ЕСТЬ", "Расходомера нет")},
        {"", "Tank1Vol", "объем основного бака в литрах", dec(s + 36)},
        {"", "Tank2Vol", "объем дополнительного бака в литрах", dec(s + 40)},
        {"", "IdleRPM", "максимальные обороты хх", dec(s + 44)},
        {"", "", "", ""},
    }};
    return info;
}

QStringList TKddInfo::SampleRow(int i) const
{
    if (i < 0 || i >= present_)
        return {};
    TKDDSample x;
    std::memcpy(&x, image_.constData() + samplesAt_ + qsizetype(i) * qsizetype(sizeof x), sizeof x);
    // One row a minute whatever the interval code says.
    const QDateTime t = t0_.addSecs(60ll * i);
    return {QString::number(i + 1),
            DateTimeText(t),
            FlagLetters(x.Flags),
            QString::number(x.Speed),
            ShortestDecimalText(x.PathStep / 10.0, separator_),
            ShortestDecimalText(x.Path / 100.0, separator_),
            ShortestDecimalText(x.Tank1 / 100.0, separator_),
            ShortestDecimalText(x.Tank2 / 100.0, separator_),
            ShortestDecimalText(x.RPM, separator_),
            QString(),
            ShortestDecimalText(x.UBoard / 100.0, separator_)};
}
