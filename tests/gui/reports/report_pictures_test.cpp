// Every picture a report names is drawn, on screen and at a printer's 300 dpi; a name no report uses
// gives no picture. With KEM_SCREENSHOT_DIR set the 300 dpi pictures are written there for a look.
#include "gui/reports/report_pictures.h"

#include "../window_shot.h"
#include "chart_trip.h"
#include "core/charts/chart_kinds.h"

#include <gtest/gtest.h>

namespace {

constexpr QSize kLogical(500, 220);
constexpr double kPrinter = 300.0 / 72; // points of the report page to printer dots

// White pictures would mean nothing was drawn: a chart has pixels of several colours.
bool drawn(const QImage& image, double scale)
{
    if (image.size() != kLogical * scale)
        return false;
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            coloured += image.pixel(x, y) != qRgb(255, 255, 255);
    return coloured > 100;
}

void keep(const QImage& image, const QString& name)
{
    if (!ScreenshotDir().isEmpty())
        image.save(QDir(ScreenshotDir()).filePath("report-" + name + ".png"));
}

TChartData trip()
{
    TChartData d = ChartTrip(2 * 1440); // two days from 06:00
    for (size_t i = 30; i < d.samples.size(); i += 300) {
        d.samples[i].Flags |= sfSegStart;
        d.samples[i + 200].Flags |= sfSegEnd;
    }
    return d;
}

} // namespace

TEST(ReportPictures, EveryNamedPictureIsDrawnAtScreenAndPrinterResolution)
{
    const TChartData d = trip();
    const double d0 = std::floor(d.firstTime), d1 = std::floor(d.LastSampleTime()) + 1439.0 / 1440;
    TCarData car;
    car.CarTank1Vol = 300;
    car.CarTank2Vol = 200;
    car.DInput3Type = 2;
    for (double scale : {1.0, kPrinter}) {
        SCOPED_TRACE(scale);
        for (const char* name : {"PictureFT", "PictureST", "PictureRPM", "PictureLT", "PictureDayMove"}) {
            const QImage image = FiscalPicture(name, d, kLogical, scale);
            EXPECT_TRUE(drawn(image, scale)) << name;
            if (scale > 1)
                keep(image, QString("fiscal-") + name);
        }
        for (const char* name : {"PictureFT", "PictureOB", "Pictemp", "PicPower"}) {
            const QImage image = MovementPicture(name, d, d0, d1, kLogical, scale);
            EXPECT_TRUE(drawn(image, scale)) << name;
            if (scale > 1)
                keep(image, QString("movement-") + name);
        }
        for (int kind = ckSpeed; kind <= ckDigital4; ++kind) {
            QString title;
            const QImage image =
                PeriodPicture(kind, car, d, d.firstTime + 0.25, d.firstTime + 0.75, kLogical, scale, &title);
            EXPECT_TRUE(drawn(image, scale)) << kind;
            EXPECT_FALSE(title.isEmpty()) << kind;
            if (scale > 1)
                keep(image, QString("period-%1").arg(kind));
        }
    }
    EXPECT_TRUE(FiscalPicture("PictureOB", d, kLogical, 1).isNull());
    EXPECT_TRUE(MovementPicture("PictureST", d, d0, d1, kLogical, 1).isNull());
    EXPECT_TRUE(MovementPicture("PictureChart1", d, d0, d1, kLogical, 1).isNull());
    QString title = "old";
    EXPECT_TRUE(PeriodPicture(-1, car, d, d0, d1, kLogical, 1, &title).isNull());
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(PeriodPicture(ckFlowPath, car, d, d0, d1, kLogical, 1, &title).size(), kLogical);
    EXPECT_EQ(title, "Общий объем топлива (л) / Пройденное расстояние (км)");
}
