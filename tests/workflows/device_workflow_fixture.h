#pragma once
// An order in its window and the order workflows' context on a simulated recorder and a real
// embedded database: car А1 with the simulator's recorder, car Б2 without one, and a new order of
// А1 stored in state "Создано".
#include "orders/order_context.h"

#include "db_fixture.h"
#include "device_operations.h"
#include "order_store.h"
#include "schema_upgrade.h"
#include "sim_process.h"
#include "waiting_progress.h"

#include <QDir>
#include <gtest/gtest.h>

inline const QString kDeviceRecorder = "1.01.0001.9-0000001.2"; // the simulator's own

class DeviceWorkflowsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(sim.started());
        prepare(path,
                {"INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarSpeedType, CarTachType) VALUES ('А1', 100, 1, 1)",
                 "INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarSpeedType, CarTachType) VALUES ('Б2', 300, 1, 1)",
                 "INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES ('" + kDeviceRecorder + "', 'А1')"});
        UpgradeSchema(open(path));
        QDir().mkpath(dir.file("Data"));
        storage = std::make_unique<TOrderStorage>(TOrderStorage{*data, dir.file("Data")});
        order.NewOrder(QDateTime::currentDateTime());
        order.Edit([](TOrderFields& f) { f.CarNumber = "А1"; });
        ASSERT_TRUE(SaveOrder(order, *storage));
        dm.StartLink(sim.path());
        ASSERT_TRUE(WaitFor([&] { return dm.Connected(); }, 5000));
        ui.clear();
    }

    // The order's context; onSuspend runs when the workflow switches polling off (after its first
    // save, before the recorder is asked anything).
    TOrderContext context()
    {
        TOrderContext c{order, *storage, &device, {}, {}, {}};
        c.SuspendPolling = [this] {
            ++suspended;
            if (onSuspend)
                onSuspend();
        };
        c.ResumePolling = [this] { ++resumed; };
        return c;
    }
    // A read order of car Б2 in this window: state "Считано" with its samples, changed since its save.
    void holdReadOrderOfAnotherCar()
    {
        order.NewOrder(QDateTime::currentDateTime());
        order.Edit([](TOrderFields& f) { f.CarNumber = "Б2"; });
        ui.queueYes(); // Б2 has no recorder
        ASSERT_TRUE(SaveOrder(order, *storage));
        order.SetOrderState(osRead);
        order.Samples.resize(30);
        order.SeriesStart = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        order.SeriesEnd = order.SeriesStart.addSecs(30 * 60);
        ASSERT_TRUE(SaveOrder(order, *storage));
        order.Edit([](TOrderFields& f) { f.DocNum = "17"; });
        ui.clear();
    }
    TDbRow storedRow(int number)
    {
        std::optional<TDbRow> r;
        EXPECT_TRUE(TOrderStore(*data).find(number, r));
        return r ? *r : TDbRow{};
    }
    int storedState()
    {
        std::optional<TDbRow> r;
        EXPECT_TRUE(TOrderStore(*data).find(order.OrderNumber, r));
        return r ? r->integer("OrderState") : -1;
    }

    // Simulator commands, each of which must be taken.
    void simulate(const QStringList& commands)
    {
        for (const QString& command : commands)
            ASSERT_TRUE(sim.command(command).startsWith("ok")) << qPrintable(command);
    }
    // The recorder is pulled right after the next state fetch (it falls silent and the link notices),
    // so that a command needing the link afterwards fails; restoreLink stops pulling it.
    void loseLinkAfterRefresh()
    {
        device.SetAfterRefresh([this] { loseLink(); });
    }
    void loseLink()
    {
        sim.command("silent on");
        EXPECT_TRUE(WaitFor([&] { return !dm.Connected(); }, 10000));
    }
    void restoreLink() { device.SetAfterRefresh({}); }

    SimProcess sim;
    TKemCommDM dm;
    WaitingProgress progress;
    DeviceOperations device{dm, progress};
    std::unique_ptr<TOrderStorage> storage;
    TOrder order;
    int suspended = 0, resumed = 0;
    std::function<void()> onSuspend;
};
