#include "golden_cases.h"

#include "core/decoding/decode_order.h"
#include "decoder_fixture.h"
#include "trip/calibration_run.h"
#include "trip/trip_generator.h"
#include "trip_header.h"

#include <QFile>

namespace {

QString DataFile(const QString& name)
{
    QFile f(QString(KEM_TEST_DATA) + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
    return QString::fromUtf8(f.readAll());
}

// The records the trip generator writes for a scenario of the golden folder, with the car of the header.
TProtokolRecords TripRecords(const TOrderHeader& header, const QString& scenarioFile)
{
    TTripScenario sc;
    QString error;
    EXPECT_TRUE(ParseTripScenario(DataFile("golden/" + scenarioFile), sc, error)) << qPrintable(error);
    TCarData car;
    FillCarFromHeader(car, header);
    return GenerateTrip(sc, DecodeCarFrom(car, false), DecodeTablesFromHeader(car, header)).records;
}

// The recorder's converter calibration run (block and points) followed by a trip of a car whose
// tank sensors are measured by current: the decoder corrects them with the block's coefficients.
TGoldenInput CalibrationCarrier()
{
    TCarData car = TestTripCar();
    car.CarFuelMeasureType = 1;
    car.CarFuelMeasureRObr = 100;
    car.Tank1K = TestTankTable(250, true);
    car.Tank2K = TestTankTable(200, true);
    TGoldenInput in{TestTripHeader(car), {}};
    TCalibrationScenario calibration;
    QString error;
    EXPECT_TRUE(ParseCalibrationScenario(DataFile("scenarios/two-tank.calib"), calibration, error))
        << qPrintable(error);
    in.records = GenerateCalibrationRun(calibration);
    const TProtokolRecords trip = TripRecords(in.header, "calibration.trip");
    in.records.insert(in.records.end(), trip.begin(), trip.end());
    return in;
}

// The test car's tank code of about the given litres (the table is nearly linear).
int TankCode(double litres)
{
    return int(600 + litres / 250 * 13000);
}

// A protocol such as a failing recorder or a worn carrier leaves: every oddity the decoder passes
// over, fills in or corrects, among plain minutes.
TProtokolRecords DamagedRecords()
{
    TProtokolRecords r;
    r.push_back(Part1(1, kEngineOn, TankCode(100))); // before the first clock: no sample
    r.push_back(ClockRec(8, 61, 0));                 // minute 61: not a time
    r.push_back(ClockRec(8, 0, 0));
    for (uint8_t seq = 2; seq < 7; ++seq)
        minute(r, seq, TankCode(100 - seq), 3000, 3600);
    r.push_back(Part1(7, kEngineOn, TankCode(94))); // parts 2 and 3 lost
    r.push_back(Part2(99));                         // another minute's part: ignored
    r.push_back(Part3(99, 3000, 3600));
    minute(r, 8, 16000, 3000, 3600);        // above 9 V: the last level stays
    minute(r, 8, TankCode(93), 1500, 1600); // the same sequence byte fills the same sample
    for (uint8_t type : {3, 6, 8, 99})
        r.push_back(Rec(9, type));                 // types the decoder passes over
    r.push_back(ClockRec(8, 12, 0, 11, 12, 2029)); // a damaged year: not a pause
    r.push_back(ClockRec(8, 20, 0));               // a pause: empty minutes up to here
    for (uint8_t seq = 10; seq < 13; ++seq)
        r.push_back(Rec(seq, protokol::rtEngineOff, {{9, kEngineOff}})); // engine off
    r.push_back(Rec(13, protokol::rtSwitchOff));                         // switched off
    r.push_back(ClockRec(8, 24, 0));                                     // 60 s on after a switch-off: one empty minute
    TProtokolRecord twelveHour = ClockRec(8, 30, 0);
    twelveHour.b[5] = 0x40 | 0x08; // 8 AM in 12-hour mode
    r.push_back(twelveHour);
    r.push_back(
        Rec(14, protokol::rtOldAnalog, {{3, TankCode(92)}, {5, TankCode(92) + 2000}, {9, kEngineOn}})); // older format
    r.push_back(Rec(14, protokol::rtOldMotion, {{7, 2400}, {9, 3000}}));
    r.push_back(Rec(15, protokol::rtCalibrationChunk,
                    {{2, 0x1234}, {4, 0x5678}, {6, 0x9ABC}, {8, 0xDEF0}}));     // a stray calibration chunk
    r.push_back(Rec(15, protokol::rtCalibrationHeader, {{3, 0x0403}, {5, 4}})); // narrow reference scale
    for (uint8_t seq = 16; seq < 20; ++seq)
        minute(r, seq, TankCode(112 - seq), 0, 1400);
    TProtokolRecord late = ClockRec(8, 40, 0);
    late.b[1] = 40; // the second clock type
    r.push_back(late);
    minute(r, 20, TankCode(91), 2000, 3000);
    r.push_back(Part1(21, kEngineOn, TankCode(91))); // the protocol ends inside a minute
    return r;
}

} // namespace

TGoldenInput MakeGoldenInput(const QString& name)
{
    if (name == "short-trip" || name == "midnight") {
        TGoldenInput in{TestTripHeader(), {}};
        in.records = TripRecords(in.header, name + ".trip");
        return in;
    }
    if (name == "calibration")
        return CalibrationCarrier();
    EXPECT_EQ(name, "damaged");
    return {TestTripHeader(), DamagedRecords()};
}
