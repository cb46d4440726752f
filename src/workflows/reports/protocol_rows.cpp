#include "protocol_rows.h"

#include "report_text.h"

const QString kIgnitionOnEvent = QStringLiteral("СОБЫТИЕ: включение зажигания");
const QString kIgnitionOffEvent = QStringLiteral("СОБЫТИЕ: выключение зажигания");

namespace {

TReportRow eventRow(const QDateTime& t, const QString& event)
{
    TReportRow row;
    PutDateTime(row, "pdDataTime", t);
    row.insert("pdEvent", event);
    return row;
}

} // namespace

std::vector<TReportRow> ProtocolRows(const TKDDFile& file)
{
    std::vector<TReportRow> rows;
    int8_t lastTemp = 0;
    uint32_t lastFlags = 0;
    const TKDDData& samples = file.Samples();
    for (size_t i = 0; i < samples.size(); ++i) {
        const TKDDSample& s = samples[i];
        const bool taken = i == 0 || (s.PathStep != 0 && s.Speed != 0 && s.Temp != lastTemp && s.Flags != lastFlags);
        if (!taken)
            continue;
        const QDateTime t = file.SampleTime(int(i));
        if (s.Flags & sfSegStart)
            rows.push_back(eventRow(t, kIgnitionOnEvent));
        TReportRow row = eventRow(t, QString());
        PutInteger(row, "pdSpeed", s.Speed);
        PutInteger(row, "pdObor", s.RPM);
        // The byte holds degrees minus 50, signed: 90 °C is stored as 40, -10 °C as -60.
        PutInteger(row, "pdTemp", int(s.Temp) + 50);
        PutInteger(row, "pdProbeg", s.PathStep);
        rows.push_back(row);
        lastTemp = s.Temp;
        lastFlags = s.Flags;
        if (s.Flags & sfSegEnd)
            rows.push_back(eventRow(t, kIgnitionOffEvent));
    }
    return rows;
}
