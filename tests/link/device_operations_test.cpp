// Device operations for windows, with a progress host that records what it followed.
#include "core/recorder/date_time.h"
#include "device_operations.h"
#include "manager_fixture.h"
#include "recorder_clock.h"
#include "scripted_interaction.h"

#include <QThread>

namespace {
struct RecordingProgress : ProgressHost {
    QStringList captions;
    bool abort = false; // the user presses Abort as soon as the window shows
    void follow(ProgressSource& source, const QString& caption) override
    {
        captions << caption;
        if (abort)
            source.requestAbort();
        while (source.busy())
            QThread::msleep(1);
    }
};
} // namespace

class DeviceOps : public ManagerOverPty {
protected:
    RecordingProgress progress;
    DeviceOperations ops{*dm, progress};
};

TEST_F(DeviceOps, NothingButTheCarrierSerialWorksWhileDisconnected)
{
    QString text = "x";
    EXPECT_FALSE(ops.RecorderSerialText(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(ops.CarrierSerialText(text));
    EXPECT_EQ(text, "0.00.0000.0-0000000.0");
    EXPECT_FALSE(ops.ResetCarrier());
    EXPECT_FALSE(ops.ClearCarrierWithProgress());
    EXPECT_FALSE(ops.SetRecordingMode(0));
    EXPECT_FALSE(ops.SetDeviceClock(0));
    EXPECT_FALSE(ops.RefreshDeviceState());
    EXPECT_TRUE(progress.captions.isEmpty());
}

TEST_F(DeviceOps, SerialTextsModeClockAndRefresh)
{
    Connect();
    QString text;
    ASSERT_TRUE(ops.RecorderSerialText(text));
    EXPECT_EQ(text, "1.01.0001.9-0000001.2");
    ASSERT_TRUE(ops.CarrierSerialText(text));
    EXPECT_EQ(text, "1.02.0304.E-0000012.1");
    EXPECT_FALSE(ops.SetRecordingMode(2));
    ASSERT_TRUE(ops.SetRecordingMode(1));
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 0));
    ASSERT_TRUE(ops.SetDeviceClock(DaysFromDateTime(t)));
    bool refreshed = false;
    ops.SetAfterRefresh([&] { refreshed = true; });
    ASSERT_TRUE(ops.RefreshDeviceState());
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(dm->Status().Mode, 2);
    EXPECT_EQ(dm->Status().CalibrationCarrier, 0xFF);
    EXPECT_LE(std::abs(DateTimeFromDays(dm->StateEx().DeviceTime).secsTo(t)), 5);
}

TEST_F(DeviceOps, ResetCarrierFailsWhenClearingIsNotAcknowledged)
{
    Connect();
    sim.command("nak 1");
    EXPECT_FALSE(ops.ResetCarrier());
    EXPECT_EQ(progress.captions, QStringList{"Сброс носителя"});
    EXPECT_EQ(dm->Outcome().text, "Нет связи с устройством");
    EXPECT_TRUE(ops.ResetCarrier());
    EXPECT_EQ(dm->Progress(), 100);
}

TEST_F(DeviceOps, ClearCarrierWithProgressEmptiesTheCarrier)
{
    Connect();
    sim.command("mode 2");
    ASSERT_TRUE(ops.ClearCarrierWithProgress());
    EXPECT_EQ(progress.captions, QStringList{"Очистка носителя"});
    ASSERT_TRUE(ops.RefreshDeviceState());
    EXPECT_EQ(dm->Status().Mode, 4);
}

TEST_F(DeviceOps, ProtocolReadStopsOnEmptyProtocolAndReadErrors)
{
    Connect();
    ScriptedInteraction ui;
    TProtokolRecords records;
    EXPECT_EQ(ops.ReadProtocol({128, 0}, ui, records), DeviceOperations::ProtocolCancelled);
    EXPECT_TRUE(ui.saw("E1735: Протокол пуст! Невозможно закрыть задание"));
    sim.command("skip-packet 0 4"); // damaged on the first read and on its three retries
    EXPECT_EQ(ops.ReadProtocol({129, 3}, ui, records), DeviceOperations::ProtocolReadError);
    EXPECT_TRUE(ui.saw("E1736: Ошибка чтения протокола!"));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(ops.ReadProtocol({129, 3}, ui, records), DeviceOperations::ProtocolRead);
    EXPECT_EQ(records.size(), 47u);
    EXPECT_EQ(progress.captions.back(), "Чтение протокола");
}

TEST_F(DeviceOps, AnAbortedProtocolReadIsAWarningAndNoRecords)
{
    Connect();
    ScriptedInteraction ui;
    TProtokolRecords records;
    progress.abort = true;
    EXPECT_EQ(ops.ReadProtocol({129, 3}, ui, records), DeviceOperations::ProtocolCancelled);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "warning");
    EXPECT_EQ(ui.messages()[0].text, "Прервано пользователем!");
    EXPECT_TRUE(records.empty());
}
