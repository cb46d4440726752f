// Pictures drawn by the chart builder: the size at any scale, the colours each element is drawn in,
// and the order's five pictures through the painter the programs install.
#include "../orders/order_charts_sample.h"
#include "../window_shot.h"
#include "gui/charts/chart_picture.h"
#include "orders/gif_encoder.h"
#include "orders/order_chart_pictures.h"

#include "core/charts/day_move_series.h"

#include <gtest/gtest.h>

namespace {

int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TChartSeries wave(TPointColour colour)
{
    TChartSeries s;
    s.title = "Скорость / Время";
    for (int i = 0; i < 300; ++i)
        s.addPoint(46083.5 + i / 1440.0, 50 + 40 * std::sin(i / 20.0), colour);
    s.bottom = {s.x.front(), s.x.back()};
    return s;
}

} // namespace

TEST(ChartPicture, DrawsEachElementInItsColourAtAnyScale)
{
    TChartSeries rpm = wave(pcBlue);
    rpm.idleLine = 70;
    rpm.idleColour = pcOlive;
    TChartSeries arrows;
    arrows.tickLabels = false;
    arrows.arrows = {{46083.6, 0, 1}, {46083.7, 1, 0}};
    arrows.bottom = {46083.5, 46083.8};
    arrows.left = TAxisRange{-0.1, 1.1};
    const struct {
        const char* what;
        TChartSeries series;
        QRgb colour;
    } cases[] = {
        {"line", wave(pcBlue), qRgb(0, 0, 255)},
        {"grey line", wave(pcGrey), qRgb(0x80, 0x80, 0x80)},
        {"level line", rpm, qRgb(0x80, 0x80, 0x00)},
        {"day bars", DayMoveSeries({{46083, QDate(2026, 3, 2), "02.03.2026", 400}}, pcRed), qRgb(255, 0, 0)},
        {"arrows", arrows, qRgb(0x00, 0x80, 0x00)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (double scale : {1.0, 300.0 / 72}) {
            const QImage image = RenderChartPicture(c.series, QSize(300, 150), scale);
            ASSERT_EQ(image.size(), QSize(300, 150 * 1) * scale);
            EXPECT_GT(pixelsOf(image, c.colour), 15 * scale) << scale;
        }
    }
    EXPECT_TRUE(RenderChartPicture(wave(pcBlue), QSize(0, 10)).isNull());
}

// The programs install the builder as the order workflows' painter; the test program does the same.
TEST(ChartPicture, OrderPicturesComeFromTheInstalledBuilder)
{
    const TOrderChartData charts = SampleOrderCharts();

    SetChartPainter({});
    for (const TOrderPicture& p : DrawOrderCharts(charts))
        EXPECT_TRUE(p.IsEmpty()); // no painter, no pictures
    InstallOrderPicturePainter();
    const TOrderPictures pictures = DrawOrderCharts(charts);
    for (const TOrderPicture& p : pictures) {
        ASSERT_EQ(p.Image.size(), kOrderPictureSize);
        // What is stored reads back as drawn.
        const QImage stored = QImage::fromData(EncodeGif(p.Image), "GIF");
        EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), p.Image.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_GT(pixelsOf(pictures[ocRPM].Image, qRgb(255, 255, 0)), 300); // the CarBestRPM line
    EXPECT_GT(pixelsOf(pictures[ocDayMove].Image, qRgb(255, 0, 0)), 1000);
    if (!ScreenshotDir().isEmpty())
        for (int i = 0; i < ocChartCount; ++i)
            pictures[size_t(i)].Image.save(QDir(ScreenshotDir()).filePath(QString("order-picture%1.png").arg(i)));
}
