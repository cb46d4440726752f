// The golden files: every protocol file of tests/data/golden decodes, with the program's default
// settings, to exactly the JSON and samples CSV beside it. KEM_REGENERATE_GOLDEN rewrites them
// (see the README there).
#include "core/decoding/decode_order.h"
#include "core/files/protocol_file.h"
#include "core/fuel/trip_summary_text.h"
#include "core/interfaces/interaction.h"
#include "core/settings/config.h"
#include "core/settings/decode_settings.h"
#include "golden_cases.h"
#include "golden_files.h"
#include "temp_dir.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QString GoldenPath(const QString& file)
{
    return QString(KEM_TEST_DATA) + "/golden/" + file;
}

struct DecodedText {
    QByteArray json, csv;
};

// What kemsys-cli decode FILE --samples CSV gives without a database and with the default settings.
DecodedText DecodeGolden(const QString& name)
{
    TOrderHeader header;
    TProtokolRecords records;
    SilentInteraction silent;
    EXPECT_TRUE(LoadProtocolFile(GoldenPath(name + ".kpr"), &header, &records, silent));
    TCarData car;
    FillCarFromHeader(car, header);
    TConfig config;
    SetDefaults(config);
    const TFilterSettings filters = FilterSettingsFrom(config);
    const TTripSummary trip = SummarizeTrip(records, car, header, DecodeTablesFromHeader(car, header),
                                            DecodeSettingsFromConfig(config), filters);
    EXPECT_EQ(trip.status, TTripSummary::Ok);
    const TTripSummarySource source{name + ".kpr", car.CarNumber, qint64(records.size()), filters.ApplyFilter};
    return {QJsonDocument(TripSummaryJson(trip, source)).toJson(QJsonDocument::Indented),
            SamplesCsv(trip.decoded.Samples, trip.decoded.StartTime)};
}

void WriteProtocol(const QString& name)
{
    const TGoldenInput in = MakeGoldenInput(name);
    TestDir dir;
    QString written;
    ASSERT_TRUE(SaveProtocolFile(in.records, in.header, dir.path(), kpr::kOrder, &written));
    QFile::remove(GoldenPath(name + ".kpr"));
    ASSERT_TRUE(QFile::copy(written, GoldenPath(name + ".kpr")));
}

} // namespace

TEST(GoldenFiles, DecodeToTheRecordedJsonAndSamples)
{
    const GoldenRegeneration regenerate = GoldenRegenerationRequested();
    for (const QString& name : kGoldenCases) {
        SCOPED_TRACE(name.toStdString());
        if (regenerate == GoldenRegeneration::Inputs)
            WriteProtocol(name);
        const DecodedText text = DecodeGolden(name);
        if (regenerate != GoldenRegeneration::None) {
            ASSERT_TRUE(WriteFile(GoldenPath(name + ".json"), text.json));
            ASSERT_TRUE(WriteFile(GoldenPath(name + ".csv"), text.csv));
            continue;
        }
        EXPECT_EQ(Difference(ReadWholeFile(GoldenPath(name + ".json")), text.json), "")
            << "in " << name.toStdString() << ".json";
        EXPECT_EQ(Difference(ReadWholeFile(GoldenPath(name + ".csv")), text.csv), "")
            << "in " << name.toStdString() << ".csv";
    }
}

TEST(GoldenFiles, FirstDifferenceNamesTheLine)
{
    const struct {
        const char *expected, *actual, *difference;
    } cases[] = {
        {"a\nb\n", "a\nb\n", ""},
        {"a\nb\nc\n", "a\nB\nc\n", "line 2: expected 'b', got 'B'"},
        {"a\nb\n", "a\n", "line 2: expected 'b', got ''"},
        {"a\n", "a\nb\n", "line 2: expected '', got 'b'"},
        {"a", "a\n", "line 2: expected the end, got ''"},
        {"a\n", "a", "line 2: expected '', got the end"},
        {"1.0000000000000002\n", "1\n", "line 1: expected '1.0000000000000002', got '1'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Difference(c.expected, c.actual), c.difference) << c.expected;
}
