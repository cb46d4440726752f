#include "core/decoding/tech_read.h"

#include "core/decoding/converter_calibration.h"
#include "core/recorder/recorder_codes.h"

using namespace techread;
using namespace protokol;

namespace {

constexpr uint8_t kStatusBit = 0x40; // byte 2: status bit 6
constexpr int kFullScale = 40;       // volts of the converter's full scale
constexpr int kNarrowScale = 10;     // the difference channels' scale when Options bit 2 is set

class Builder {
public:
    // A measurement group takes three records (parts 1 to 3); older recorders wrote two.
    explicit Builder(size_t records) { out_.Rows.reserve(records / 3 + 1); }

    void add(const TProtokolRecord& r)
    {
        switch (r.type()) {
        case rtSwitchOff:
            break;
        case rtOldAnalog:
        case rtOldAnalogB:
            oldAnalog(r);
            break;
        case rtOldMotion:
        case rtOldMotionB:
            oldMotion(r);
            break;
        case rtPart1:
            part1(r);
            break;
        case rtPart2:
            part2(r);
            break;
        case rtPart3:
            part3(r);
            break;
        case rtEngineOff:
            engineOff(r);
            break;
        case rtCalibrationHeader:
            options_ = r.b[5];
            break;
        default:
            return; // not a record of this view: the tag stays
        }
        tag_ = r.sequence();
    }

    TTechRead take() { return std::move(out_); }

private:
    // The row a measurement record fills.
    TTechRow& rowFor(const TProtokolRecord& r)
    {
        if (r.sequence() != tag_ || out_.Rows.empty())
            out_.Rows.emplace_back();
        return out_.Rows.back();
    }
    uint32_t current() const { return uint32_t(out_.Rows.size() - 1); }

    void put(TTechRow& row, int channel, uint16_t code)
    {
        row.Codes[size_t(channel)] = code;
        row.Present |= uint16_t(1u << channel);
        out_.Charts[size_t(channel)].push_back({current(), float(row.value(channel))});
    }
    void putDifference(TTechRow& row, int channel, uint16_t code, uint8_t narrowFlag)
    {
        if (ReferenceScale(options_) == kNarrowScale)
            row.Flags |= narrowFlag;
        else
            row.Flags &= uint8_t(~narrowFlag);
        put(row, channel, code);
    }
    void setDState(TTechRow& row, uint8_t value)
    {
        row.DState = value;
        row.Present |= uint16_t(1u << kChannels);
    }
    // Later rules win: the status bit's colour over the button's.
    static void markButtons(TTechRow& row, uint8_t b2)
    {
        if (b2 & kButtonBit) {
            row.Colour = RowColour::Button;
            row.Flags |= TTechRow::fButton;
        }
        if (b2 & kStatusBit)
            row.Colour = RowColour::Status;
    }
    void counters(TTechRow& row, const TProtokolRecord& r)
    {
        put(row, chD1, r.word(3));
        put(row, chD2, r.word(5));
        put(row, chD3, r.word(7));
        put(row, chD4, r.word(9));
    }

    void oldAnalog(const TProtokolRecord& r)
    {
        TTechRow& row = rowFor(r);
        put(row, chU1, r.word(3));
        put(row, chU2, r.word(5));
        put(row, chU3, r.word(7));
        put(row, chU6, r.word(9));
        markButtons(row, r.b[2]);
    }
    void oldMotion(const TProtokolRecord& r)
    {
        TTechRow& row = rowFor(r);
        row.Flags |= TTechRow::fOldU5;
        put(row, chU5, r.b[2]);
        counters(row, r);
    }
    void part1(const TProtokolRecord& r)
    {
        TTechRow& row = rowFor(r);
        put(row, chU1, r.word(3));
        put(row, chU2, r.word(5));
        putDifference(row, chDU12, r.word(7), TTechRow::fNarrowDU12);
        put(row, chU6, r.word(9));
        markButtons(row, r.b[2]);
    }
    void part2(const TProtokolRecord& r)
    {
        TTechRow& row = rowFor(r);
        put(row, chU3, r.word(3));
        put(row, chU4, r.word(5));
        putDifference(row, chDU34, r.word(7), TTechRow::fNarrowDU34);
        row.Flags &= uint8_t(~TTechRow::fOldU5);
        put(row, chU5, r.word(9));
    }
    void part3(const TProtokolRecord& r)
    {
        TTechRow& row = rowFor(r);
        counters(row, r);
        setDState(row, r.b[2]);
    }
    // A switch-off group holds the board voltage only; the other charts drop to 0 there.
    void engineOff(const TProtokolRecord& r)
    {
        if (r.sequence() == tag_ && !out_.Rows.empty())
            return;
        TTechRow& row = out_.Rows.emplace_back();
        put(row, chU6, r.word(3));
        setDState(row, r.b[5]);
        row.Colour = RowColour::SwitchOff;
        for (int channel = 0; channel < kChannels; ++channel)
            if (channel != chU6)
                out_.Charts[size_t(channel)].push_back({current(), 0.0f});
    }

    TTechRead out_;
    uint8_t tag_ = 0;
    uint8_t options_ = 0;
};

QString Volts(double value, QChar separator)
{
    QString text = QString::number(value, 'f', 3);
    if (separator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

} // namespace

QStringList techread::Headings()
{
    return {"№п/п", "Кн", "U1", "U2", "dU12", "U3", "U4", "dU34", "U5", "U6", "D1", "D2", "D3", "D4", "D_state", ""};
}

QString techread::ChartTitle(int channel)
{
    const QString name = Headings().value(channel + colU1);
    return name + (IsVoltChannel(channel) ? " (В)" : " (имп.)");
}

double TTechRow::value(int channel) const
{
    const uint16_t code = Codes[size_t(channel)];
    if (!IsVoltChannel(channel))
        return code;
    if (channel == chU5 && (Flags & fOldU5))
        return int(code) - 128;
    const bool narrow = (channel == chDU12 && (Flags & fNarrowDU12)) || (channel == chDU34 && (Flags & fNarrowDU34));
    return code * double(narrow ? kNarrowScale : kFullScale) / 65535;
}

TTechRead BuildTechRead(const TProtokolRecords& records)
{
    Builder builder(records.size());
    for (const TProtokolRecord& r : records)
        builder.add(r);
    return builder.take();
}

QString TechCellText(const TTechRow& row, int rowIndex, int column, QChar separator)
{
    if (column == colNumber)
        return QString::number(rowIndex + 1);
    if (column == colDState)
        return row.hasDState() ? QString::number(row.DState, 16).toUpper().rightJustified(2, QLatin1Char('0'))
                               : QString();
    if (column < colU1 || column > colD4)
        return {};
    const int channel = ChannelOfColumn(column);
    if (!row.has(channel))
        return {};
    const bool integer = !IsVoltChannel(channel) || (channel == chU5 && (row.Flags & TTechRow::fOldU5));
    return integer ? QString::number(qint64(row.value(channel))) : Volts(row.value(channel), separator);
}
