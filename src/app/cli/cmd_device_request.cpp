// kemsys-cli device request --db LOCATION (--port PORT | --file F.kpr) [--yes|--no|--cancel]: the
// device information request, as the main window runs it when a recorder is found; prints what it
// did (the order found or created, a calibration run with its points, an empty carrier).
#include "cli_database.h"
#include "cli_device_session.h"
#include "cli_order_session.h"
#include "cli_registry.h"

#include "device/device_request.h"
#include "orders/order_storage.h"

#include "core/settings/config.h"

#include <QJsonArray>

namespace {

const char* const kUsage =
    "device request --db LOCATION [--workdir DIR] (--port PORT | --file F.kpr) [--yes|--no|--cancel]";

// The request's windows, without windows: one order model, the calibration run kept.
class CliRequestHost : public TDeviceRequestHost {
public:
    CliRequestHost(TData& data, DeviceOperations* device)
        : storage_{data, AppConfig().DataPath},
          context_{order_, storage_, device, {}, {}, {}, WorkflowSettingsFrom(AppConfig())}
    {
    }

    void SetBusy(bool) override {}
    void ShowFields(const TDeviceFields&) override {}
    void EnableCarButtons(bool) override {}
    void EnableTechnologicalRead(bool) override {}
    bool OpenStoredOrder(int orderNumber, bool fileMode, const QString& path) override
    {
        if (!LoadOrder(order_, orderNumber, storage_))
            return false;
        order_.FileMode = fileMode;
        order_.ProtocolFileName = path;
        return true;
    }
    TOrderContext* NewOrderWindow(bool fileMode, const QString& path) override
    {
        order_.FileMode = fileMode;
        order_.ProtocolFileName = path;
        return &context_;
    }
    void ShowCalibration(const QString& car, const TCalibrationRun& run) override
    {
        calibrationCar_ = car;
        run_ = run;
    }

    const TOrder& order() const { return order_; }
    const QString& calibrationCar() const { return calibrationCar_; }
    const TCalibrationRun& run() const { return run_; }

private:
    TOrder order_;
    TOrderStorage storage_;
    TOrderContext context_;
    QString calibrationCar_;
    TCalibrationRun run_;
};

QString OutcomeName(TRequestOutcome outcome)
{
    switch (outcome) {
    case TRequestOutcome::Failed:
        return "failed";
    case TRequestOutcome::Stopped:
        return "stopped";
    case TRequestOutcome::EmptyCarrier:
        return "empty carrier";
    case TRequestOutcome::Calibration:
        return "calibration";
    case TRequestOutcome::OrderLoaded:
        return "order found";
    case TRequestOutcome::OrderCreated:
        return "order created";
    case TRequestOutcome::OrderNotAdded:
        return "order not added";
    }
    return {};
}

QJsonArray PointsJson(const TGrad& points)
{
    QJsonArray out;
    for (const TGradPoint& p : points)
        out.append(QJsonObject{{"U", double(p.U)}, {"U_REF", double(p.U_REF)}, {"U_POWER", double(p.U_POWER)}});
    return out;
}

QJsonObject ResultJson(TDeviceRequest& request, TRequestOutcome outcome, const CliRequestHost& host)
{
    const TDeviceFields& f = request.Fields();
    QJsonObject out{{"outcome", OutcomeName(outcome)},
                    {"RegSerNum", f.RegSerNum},
                    {"HWVersion", f.HWVersion},
                    {"SWVersion", f.SWVersion},
                    {"Car", f.Car},
                    {"InstallDate", f.InstallDate},
                    {"CarrierSerNum", f.CarrierSerNum}};
    if (outcome == TRequestOutcome::OrderLoaded || outcome == TRequestOutcome::OrderCreated) {
        out["OrderUID"] = request.OrderNumber();
        out["OrderState"] = host.order().State();
        out["GUID"] = request.Header().GuidText();
    }
    if (outcome == TRequestOutcome::Calibration)
        out["calibration"] = QJsonObject{{"car", host.calibrationCar()},
                                         {"tank1", PointsJson(host.run().Tank1)},
                                         {"tank2", PointsJson(host.run().Tank2)}};
    return out;
}

bool Succeeded(TRequestOutcome outcome)
{
    return outcome != TRequestOutcome::Failed && outcome != TRequestOutcome::Stopped;
}

int RunDeviceRequest(const CliArgs& args, Interaction& ui)
{
    const QString port = args.option("--port"), file = args.option("--file");
    if (port.isEmpty() == file.isEmpty())
        return CliUsage(args);
    LoadCliOrderConfig(args, ui);
    std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    std::unique_ptr<CliDeviceSession> device;
    if (!port.isEmpty()) {
        device = std::make_unique<CliDeviceSession>(port);
        if (!device->connect())
            return 1;
    }
    CliRequestHost host(*data, device ? &device->ops() : nullptr);
    TDeviceRequest request(*data, device ? &device->ops() : nullptr, host, WorkflowSettingsFrom(AppConfig()));
    const TRequestOutcome outcome = port.isEmpty() ? request.RequestFromFile(file) : request.RequestCarrier();
    PrintJson(ResultJson(request, outcome, host));
    return Succeeded(outcome) ? 0 : 1;
}

const CliCommand reg("device request", kUsage, RunDeviceRequest,
                     kCliDatabaseOptions + QStringList{"--port", "--file", "--workdir"});

} // namespace
