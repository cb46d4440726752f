// kemsys-cli device state / device read against the simulator.
#include "cli_run.h"
#include "core/files/protocol_file.h"
#include "core/recorder/order_header.h"
#include "scripted_interaction.h"
#include "sim_process.h"
#include "temp_dir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A carrier with an order header on pages 0 ... 15 and numbered protocol records from page 128.
class CarrierImage {
public:
    explicit CarrierImage(int records) : bytes_(128 * 528 + records * 12 + 528, '\xFF')
    {
        header.SetCarNumber("А123ВС");
        header.Seal();
        bytes_.replace(0, hdr::kSize, header.ToByteArray());
        for (int i = 0; i < records; ++i) {
            TProtokolRecord r;
            for (int k = 0; k < 12; ++k)
                r.b[size_t(k)] = uint8_t(i * 13 + k);
            expected.push_back(r);
            bytes_.replace(128 * 528 + i * 12, 12, reinterpret_cast<const char*>(r.b.data()), 12);
        }
    }
    bool write(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes_) == bytes_.size();
    }
    TOrderHeader header;
    TProtokolRecords expected;

private:
    QByteArray bytes_;
};

bool SameRecords(const TProtokolRecords& a, const TProtokolRecords& b, size_t n)
{
    if (a.size() != n || b.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (a[i].b != b[i].b)
            return false;
    return true;
}

// The records of a protocol file that device read wrote; empty when it does not load.
TProtokolRecords RecordsOf(const QString& path, TOrderHeader* header = nullptr)
{
    ScriptedInteraction ui;
    TOrderHeader h;
    TProtokolRecords records;
    if (!LoadProtocolFile(path, &h, &records, ui))
        return {};
    if (header)
        *header = h;
    return records;
}

// A simulator whose carrier holds data (mode 2) up to a recording position.
class CliCarrier : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.started()); }
    void Put(const CarrierImage& image, int page, int records)
    {
        ASSERT_TRUE(image.write(dir.file("carrier.bin")));
        ASSERT_TRUE(sim.command("load " + dir.file("carrier.bin")).startsWith("ok"));
        sim.command("mode 2");
        sim.command(QString("position %1 %2").arg(page).arg(records));
    }
    CliRun Read(const QString& out, const QStringList& more = {})
    {
        return RunCli(QStringList{"device", "read", "--port", sim.path(), "--out", out} + more);
    }
    TestDir dir;
    SimProcess sim;
};

} // namespace

TEST(CliDevice, StateReportsStatusRegistersFlashClockAndSerials)
{
    SimProcess sim({"--pages", "4096"});
    ASSERT_TRUE(sim.started());
    sim.command("reg 8 0xABCD");
    const CliRun r = RunCli({"device", "state", "--port", sim.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["status"].toObject()["Mode"].toInt(), 4);
    EXPECT_EQ(r.json()["registers"].toArray()[8].toString(), "0x000000000000ABCD");
    EXPECT_EQ(r.json()["flash"].toObject()["name"].toString(), "AT45DB161B");
    EXPECT_EQ(r.json()["flash"].toObject()["size"].toInt(), 2162688);
    EXPECT_EQ(r.json()["carrierSerial"].toObject()["text"].toString(), "1.02.0304.E-0000012.1");
    EXPECT_TRUE(r.json()["carrierSerial"].toObject()["valid"].toBool());
    EXPECT_EQ(r.json()["recorderSerial"].toObject()["text"].toString(), "1.01.0001.9-0000001.2");
    EXPECT_TRUE(QDateTime::fromString(r.json()["clock"].toString(), Qt::ISODate).isValid());
}

TEST(CliDevice, StateFailsWhenNothingAnswers)
{
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    sim.command("silent on");
    const CliRun r = RunCli({"device", "state", "--port=" + sim.path(), "--timeout", "2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Нет связи с устройством"));
}

TEST_F(CliCarrier, ReadWritesAProtocolFileThatLoadsBack)
{
    const CarrierImage image(2 * 44 + 5 + 30); // more on the carrier than the position says
    Put(image, 130, 5);                        // pages = 2, n = 2 x 44 + 5 = 93 records
    const CliRun r = Read(dir.file("out.kpr"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["records"].toInt(), 93);
    EXPECT_EQ(r.json()["carNumber"].toString(), "А123ВС");

    TOrderHeader header;
    EXPECT_TRUE(SameRecords(RecordsOf(dir.file("out.kpr"), &header), image.expected, 93));
    EXPECT_EQ(header.ToByteArray(), image.header.ToByteArray());
}

TEST_F(CliCarrier, ReadAsksAboutARecordCountAbove44)
{
    const CarrierImage image(100);
    Put(image, 129, 50);
    const CliRun no = Read(dir.file("no.kpr"), {"--no"});
    EXPECT_NE(no.exitCode, 0);
    EXPECT_TRUE(no.err.contains("Нарушена целостность протокола!"));
    EXPECT_FALSE(QFile::exists(dir.file("no.kpr")));
    // Yes reads whole pages only: c = 0 gives 1 x 44 records.
    const CliRun yes = Read(dir.file("yes.kpr"), {"--yes"});
    ASSERT_EQ(yes.exitCode, 0) << yes.err.toStdString();
    EXPECT_EQ(yes.json()["records"].toInt(), 44);
    EXPECT_TRUE(SameRecords(RecordsOf(dir.file("yes.kpr")), image.expected, 44));
}

TEST(CliDevice, ReadRefusesAnEmptyCarrier)
{
    TestDir dir;
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    const CliRun r = RunCli({"device", "read", "--port", sim.path(), "--out", dir.file("x.kpr")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Носитель пуст"));
    EXPECT_FALSE(QFile::exists(dir.file("x.kpr")));
}

TEST(CliDevice, UsageErrorsExit2AndFailuresExit1)
{
    TestDir dir;
    struct Case {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"device", "state"}, 2},
        {{"device", "state", "--port", "/dev/null", "--timeout", "soon"}, 2},
        {{"device", "state", "--port", "/dev/null", "--timeout", "0"}, 2},
        {{"device", "read", "--port", "/dev/null"}, 2},
        {{"device", "read", "--out", dir.file("x.kpr")}, 2},
        {{"crc32"}, 2},
        {{"serial"}, 2},
        {{"header", "a", "b"}, 2},
        {{"kdd"}, 2},
        {{"decode"}, 2},
        {{"crc32", dir.file("missing.bin")}, 1},
        {{"header", dir.file("missing.bin")}, 1},
        {{"device", "state", "--port", dir.file("no-such-port"), "--timeout", "1"}, 1},
    };
    for (const Case& c : cases) {
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        if (c.exitCode == 2) {
            EXPECT_TRUE(r.err.startsWith("usage: kemsys-cli")) << c.args.join(' ').toStdString();
        }
    }
}

TEST_F(CliCarrier, ReadChecksItsOutputBeforeTouchingTheRecorder)
{
    Put(CarrierImage(50), 129, 6);
    sim.command("reset-stats");
    const QString out = dir.file("missing-dir/out.kpr");
    const CliRun r = Read(out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("cannot write " + out.toUtf8()));
    EXPECT_EQ(sim.stats()["ping"], 0);
}

TEST_F(CliCarrier, ADamagedHeaderIsReadOnlyWhenTheUserSaysSo)
{
    Put(CarrierImage(50), 129, 6);
    ASSERT_TRUE(sim.load(dir.file("damage.bin"), "\x55", 1, 0)); // one byte of the car number changed
    sim.command("overflow on");
    const QByteArray question = "question: Нарушена целостность данных! Все равно продолжить?";
    for (const QStringList& answer : {QStringList{}, QStringList{"--no"}}) {
        const CliRun r = Read(dir.file("x.kpr"), answer);
        EXPECT_EQ(r.exitCode, 1) << answer.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(question + " -> no")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.file("x.kpr")));
    }
    const CliRun yes = Read(dir.file("x.kpr"), {"--yes"});
    ASSERT_EQ(yes.exitCode, 0) << yes.err.toStdString();
    EXPECT_TRUE(yes.err.contains(question + " -> yes"));
    EXPECT_FALSE(yes.json()["headerIntact"].toBool());
    EXPECT_TRUE(yes.json()["carrierOverflow"].toBool());
    EXPECT_EQ(yes.json()["records"].toInt(), 50);
}

TEST_F(CliCarrier, ALossyLinkIsWaitedFor)
{
    const CarrierImage image(50);
    Put(image, 129, 6);
    sim.command("lossy 3"); // every third reply lost: every command gets through on its resend
    const CliRun r = Read(dir.file("x.kpr"), {"--timeout", "60"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.json()["headerIntact"].toBool());
    EXPECT_FALSE(r.json()["carrierOverflow"].toBool());
    EXPECT_TRUE(SameRecords(RecordsOf(dir.file("x.kpr")), image.expected, 50));
}
