#include "chart_windows.h"

#include "core/files/kdd_file.h"
#include "core/interfaces/interaction.h"
#include "core/settings/app_state.h"
#include "core/settings/config.h"
#include "orders/frm_order_data.h"
#include "shell/main_window.h"
#include "workflows/orders/order_data_file.h"

#include <QDir>
#include <QFile>

std::optional<TChartData> LoadChartData(const TChartSource& source, Interaction& ui)
{
    if (source.stream) {
        auto data = ChartDataFromImage(*source.stream);
        if (!data || data->Truncated())
            ui.error(QStringLiteral("E2003: Ошибка чтения данных!"));
        return data;
    }
    QFile file(source.fileName);
    if (source.fileName.isEmpty())
        return std::nullopt;
    if (!file.exists()) {
        ui.warning(
            QStringLiteral("Файл данных задания не найден: \"%1\"").arg(QDir::toNativeSeparators(source.fileName)));
        return std::nullopt;
    }
    std::optional<TChartData> data;
    if (file.size() <= kdd::kMaxFileSize && file.open(QIODevice::ReadOnly)) {
        const QByteArray image = file.readAll();
        if (image.size() == file.size())
            data = ChartDataFromImage(image);
    }
    if (!data || data->Truncated()) {
        ui.error(QStringLiteral("E2002: Ошибка чтения файла!"));
        return std::nullopt;
    }
    return data;
}

TfrmKDDCharts* ShowChartWindow(const TChartSource& source, std::optional<TChartOrder> order, Interaction& ui)
{
    auto* window = new TfrmKDDCharts(ui, std::move(order), AppState().DebugMode, AppConfig().ShowButtonCaptions);
    window->Load(LoadChartData(source, ui));
    return window;
}

void RegisterChartWindows(TfrmMain& main)
{
    TfrmMain* m = &main;
    TfrmOrderData::chartWindowFactory() = [m](TfrmOrderData& orderWindow) -> QWidget* {
        const TOrder& o = orderWindow.order();
        TChartSource source;
        if (!o.DataStream.isEmpty())
            source.stream = &o.DataStream;
        else if (const QString stored = o.Fields().OrderFileName.trimmed(); !stored.isEmpty()) {
            // A name without a file part is said to be missing as it is stored.
            const QString path = OrderDataFilePath(orderWindow.dataPath(), stored);
            source.fileName = path.isEmpty() ? stored : path;
        }
        TChartOrder order{o.StatisticsCar()};
        TfrmKDDCharts* window = ShowChartWindow(source, order, m->interaction());
        m->addChildWindow(window);
        return window;
    };
}
