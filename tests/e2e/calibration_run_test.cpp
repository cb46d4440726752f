// A calibration run from the simulated recorder to the next trip, without windows: the recorder
// writes the run, the device request hands it to the calibration window's editor, the operator types
// the volumes and saves, and the next trip of that car is decoded with the table just saved.
#include "calibration_order_header.h"
#include "current_db.h"
#include "e2e_trip.h"
#include "recording_request_host.h"
#include "sim_process.h"
#include "waiting_progress.h"

#include "car_store.h"
#include "decode_tables_loader.h"
#include "device_operations.h"
#include "recorder_store.h"
#include "workflows/calibration/grad_run.h"

#include "core/calibration/grad_blob.h"
#include "core/decoding/decode_order.h"
#include "core/recorder/car_data.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPoints = 10; // points of two-tank.calib

// The recorder's codes at the points of two-tank.calib: tank 1 from 800 in steps of 1200, tank 2
// from 400 in steps of 600. The operator types litresPerPoint × point index for each.
QByteArray LinearTable(int firstCode, int codeStep, double litresPerPoint)
{
    TGrad t;
    for (int i = 0; i < kPoints; ++i) {
        TGradPoint p;
        p.U = firstCode + codeStep * i;
        p.VAL = litresPerPoint * i;
        p.U_POWER = 27.6L;
        t.push_back(p);
    }
    return GradToHeaderTable(t);
}

class CalibrationRun : public CurrentDbTest {
protected:
    void SetUp() override
    {
        CurrentDbTest::SetUp();
        ASSERT_TRUE(sim.started());
        // The car of the trip header, its recorder with the tables of an earlier calibration.
        TCarData car;
        FillCarFromHeader(car, TestTripHeader());
        ASSERT_TRUE(data_->RunOperation({"E", "E"}, [&] {
            return TCarStore(*data_).insert({{"CarNumber", kCar},
                                             {"InUse", 1},
                                             {"CarTank1Vol", car.CarTank1Vol},
                                             {"CarTank2Vol", car.CarTank2Vol},
                                             {"CarUPower", car.CarUPower},
                                             {"CarSpeedType", car.CarSpeedType},
                                             {"CarSpeedK", double(car.CarSpeedK)},
                                             {"CarTachType", car.CarTachType},
                                             {"CarTachK", double(car.CarTachK)},
                                             {"CarFuelMeasureType", 0}}) &&
                   TRecorderStore(*data_).insert({{"RegSerNum", kRecorder},
                                                  {"CarNumber", kCar},
                                                  {"Tank1K", TestTankTable(250)},
                                                  {"Tank2K", TestTankTable(200)}});
        }));
        dm.StartLink(sim.path());
        ASSERT_TRUE(WaitFor([&] { return dm.Connected(); }, 8000));
    }

    // An empty carrier but for the header on its header pages.
    void carrierWith(const TOrderHeader& h)
    {
        ASSERT_TRUE(sim.command("clear").startsWith("ok"));
        ASSERT_TRUE(sim.load(dir_.file("header.bin"), h.data(), hdr::kSize, 0));
    }

    SimProcess sim;
    TKemCommDM dm;
    WaitingProgress progress;
    DeviceOperations device{dm, progress};
};

} // namespace

TEST_F(CalibrationRun, ReachesTheCalibrationWindowAndTheNextTripUsesTheSavedTable)
{
    carrierWith(CalibrationOrderHeader(kCar, kRecorder, kCarrier));
    ASSERT_TRUE(sim.command("calibrate " + ScenarioPath("two-tank.calib")).startsWith("ok"));

    RecordingRequestHost window; // the device information window, as far as the request needs it
    TDeviceRequest request(*data_, &device, window);
    ASSERT_EQ(request.RequestCarrier(), TRequestOutcome::Calibration) << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(window.car, kCar);
    ASSERT_EQ(window.run.Tank1.size(), size_t(kPoints));
    ASSERT_EQ(window.run.Tank2.size(), size_t(kPoints));

    // The calibration window's content: typed volumes, then "Сохранить".
    TGradEditor editor(*data_, ui_);
    ASSERT_TRUE(
        editor.loadFromRecorder(window.car, window.run.Tank1, GradCoefficientsOf(window.run), window.run.Tank2));
    for (int i = 0; i < kPoints; ++i) {
        ASSERT_TRUE(editor.setValue(1, i, 10.0 * i));
        ASSERT_TRUE(editor.setValue(2, i, 7.5 * i));
    }
    ui_.clear();
    ASSERT_TRUE(editor.save());
    ASSERT_EQ(ui_.messages().size(), 1u) << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(ui_.messages()[0].kind, "information");
    EXPECT_EQ(ui_.messages()[0].text, "Градуировка сохранена.");

    // The next trip's sensors answer with twice the volumes typed at the same codes, so litres from
    // the saved table are half the trip's true levels; the recorder's earlier table and the one the
    // trip header carries would both give other figures.
    TOrderHeader trip = TestTripHeader();
    trip.SetTank1K(LinearTable(800, 1200, 20.0));
    trip.SetTank2K(LinearTable(400, 600, 15.0));
    trip.SetCarNumber(kCar);
    trip.SetRegSerNum(kRecorder);
    trip.SetCarrierSerNum(kCarrier);
    trip.Seal();
    carrierWith(trip);
    const QString answer = sim.command("drive " + ScenarioPath("highway.trip"));
    ASSERT_TRUE(answer.startsWith("ok")) << qPrintable(answer);
    const QJsonObject truth = Truth(answer);

    ASSERT_TRUE(device.RefreshDeviceState());
    TProtokolRecords records;
    ASSERT_EQ(device.ReadProtocol(DecodeRecordingPosition(dm.Registers()[regs::RecordingPosition]), ui_, records),
              DeviceOperations::ProtocolRead);
    TCarData car;
    FillCarFromHeader(car, trip);
    std::optional<TDbRow> row;
    ASSERT_TRUE(TCarStore(*data_).find(kCar, row) && row);
    FillCarFromRow(car, row->values());
    TDecodeTables tables;
    ui_.clear();
    ASSERT_TRUE(LoadDecodeTables(*data_, car, trip, ui_, tables));
    EXPECT_TRUE(ui_.messages().empty()) << qPrintable(ui_.texts().join('\n')); // no fallback to the header
    TKDDData samples;
    double start = 0, end = 0;
    ASSERT_TRUE(DecodeProtocol(records, &car, tables, false, {}, samples, end, start));
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](const TKDDSample& s) { return (s.Flags & 7) == 7; });
    ASSERT_NE(first, samples.end());
    EXPECT_NEAR(first->Tank1 / 100.0, truth["start_level1_l"].toDouble() / 2, 0.5);
    EXPECT_NEAR(first->Tank2 / 100.0, truth["start_level2_l"].toDouble() / 2, 0.5);
}
