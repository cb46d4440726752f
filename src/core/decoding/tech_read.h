#pragma once
// The technological read: every measurement group of a recorder's raw protocol as one row, in
// physical units without any car-specific conversion, and each channel as a chart over the row
// number. A full carrier makes well over 100,000 rows, so a row keeps the recorded codes and a few
// flags, and its texts are made when shown.
#include "core/decoding/protokol_record.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace techread {

// Table columns: the row number, the calibration button, the twelve channels, the status byte and
// an empty last column.
enum Column {
    colNumber,
    colButton,
    colU1,
    colU2,
    colDU12,
    colU3,
    colU4,
    colDU34,
    colU5,
    colU6,
    colD1,
    colD2,
    colD3,
    colD4,
    colDState,
    colEmpty,
    kColumns
};

// Channels in column order (colU1 ... colD4); each has its chart.
enum Channel { chU1, chU2, chDU12, chU3, chU4, chDU34, chU5, chU6, chD1, chD2, chD3, chD4, kChannels };
constexpr int ChannelOfColumn(int column)
{
    return column - colU1;
}
constexpr bool IsVoltChannel(int channel)
{
    return channel < chD1;
}

// The colour of a row, by the last rule that applied to it.
enum class RowColour : uint8_t { None, Button, Status, SwitchOff };

QStringList Headings();
// "U1 (В)" ... "U6 (В)", "D1 (имп.)" ... "D4 (имп.)".
QString ChartTitle(int channel);

} // namespace techread

// One measurement group as recorded.
struct TTechRow {
    std::array<uint16_t, techread::kChannels> Codes{}; // converter codes and counters; old-format U5: byte 2
    uint16_t Present = 0;                              // bit per channel, then bit kChannels for D_state
    uint8_t DState = 0;
    uint8_t Flags = 0;
    techread::RowColour Colour = techread::RowColour::None;

    enum : uint8_t {
        fButton = 1,     // the calibration button was pressed ("Кн")
        fOldU5 = 2,      // U5 is the old format's signed byte, not a voltage
        fNarrowDU12 = 4, // dU12 recorded at the 10 V scale
        fNarrowDU34 = 8, // dU34 likewise
    };

    bool has(int channel) const { return Present & (1u << channel); }
    bool hasDState() const { return Present & (1u << techread::kChannels); }
    bool button() const { return Flags & fButton; }
    // The channel's value: volts for U channels (the old U5 as its signed integer), counts for D.
    double value(int channel) const;
};

// A chart point: x is the row number (index + 1), y the channel's value.
struct TTechPoint {
    uint32_t Row; // index
    float Value;
};

struct TTechRead {
    std::vector<TTechRow> Rows;
    std::array<std::vector<TTechPoint>, techread::kChannels> Charts;
};

// Rows and chart points of the records, in order. A measurement record starts a row when its group
// tag differs from the last tag seen or there is no row yet; otherwise it fills the current row.
TTechRead BuildTechRead(const TProtokolRecords& records);

// The text of a cell: volts "%.3f" with the separator, counters and the old U5 as integers, the
// status byte as two hexadecimal digits; empty where the row has no value ("Кн" is a check box).
QString TechCellText(const TTechRow& row, int rowIndex, int column, QChar separator);
