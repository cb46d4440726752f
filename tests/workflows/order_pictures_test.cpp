// Chart pictures stored as GIF: what Qt reads back is what was drawn, and a stored picture is
// kept byte for byte through load and save.
#include "orders/gif_encoder.h"
#include "orders/order_chart_pictures.h"
#include "orders/order_storage.h"

#include "db_fixture.h"
#include "order_store.h"
#include "schema_upgrade.h"

#include <gtest/gtest.h>

namespace {

// A chart-like picture: white, a grey frame, a few coloured strokes.
QImage FewColours()
{
    QImage img(120, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 0; x < 120; ++x) {
        img.setPixel(x, 0, qRgb(128, 128, 128));
        img.setPixel(x, 25 + (x % 7), qRgb(0, 0, 255));
        img.setPixel(x, 40, qRgb(205, 123, 63));
    }
    return img;
}

QImage Gradient()
{
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    return img;
}

int MaxChannelError(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

TEST(GifEncoder, QtReadsBackWhatWasEncoded)
{
    struct Case {
        const char* what;
        QImage image;
        int tolerance; // per channel
    };
    QImage translucent(20, 10, QImage::Format_ARGB32);
    translucent.fill(qRgba(0, 0, 0, 0));
    translucent.setPixel(3, 3, qRgba(255, 0, 0, 255));
    QImage expectedTranslucent(20, 10, QImage::Format_RGB32);
    expectedTranslucent.fill(Qt::white);
    expectedTranslucent.setPixel(3, 3, qRgb(255, 0, 0));
    const Case cases[] = {
        {"few colours, exact palette", FewColours(), 0},
        {"one colour", QImage(7, 3, QImage::Format_RGB32), 0}, // 21 pixels: at most 21 colours
        {"more than 256 colours, nearest of the cube", Gradient(), 32},
        {"transparency painted white", translucent, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray gif = EncodeGif(c.image);
        ASSERT_TRUE(gif.startsWith("GIF89a"));
        const QImage back = QImage::fromData(gif, "GIF");
        ASSERT_EQ(back.size(), c.image.size());
        const QImage& expected = c.image.hasAlphaChannel() ? expectedTranslucent : c.image;
        EXPECT_LE(MaxChannelError(back, expected), c.tolerance);
    }
    EXPECT_TRUE(EncodeGif(QImage()).isEmpty());
}

class OrderPicturesDbTest : public DbTest {};

TEST_F(OrderPicturesDbTest, PicturesAreStoredAndLoadedUnchanged)
{
    UpgradeSchema(open(path));
    TOrderStorage storage{*data, dir.file("Data")};
    TOrder order;
    order.NewOrder(QDateTime::currentDateTime());
    order.Pictures[ocFuel].Image = FewColours();
    order.Pictures[ocDayMove].Image = Gradient();
    ui.queueYes(3);
    ASSERT_TRUE(SaveOrder(order, storage));

    std::optional<TDbRow> row;
    ASSERT_TRUE(TOrderStore(*data).find(order.OrderNumber, row) && row);
    const QByteArray fuel = row->bytes("FuelGraph");
    EXPECT_TRUE(fuel.startsWith("GIF89a"));
    EXPECT_TRUE(row->bytes("SpeedGraph").isEmpty());

    TOrder loaded;
    ASSERT_TRUE(LoadOrder(loaded, order.OrderNumber, storage));
    EXPECT_EQ(loaded.Pictures[ocFuel].Gif, fuel);
    EXPECT_EQ(loaded.Pictures[ocFuel].Shown().convertToFormat(QImage::Format_RGB32), FewColours());
    EXPECT_TRUE(loaded.Pictures[ocSpeed].IsEmpty());
    EXPECT_TRUE(loaded.Pictures[ocSpeed].Shown().isNull());

    // Bytes that are no picture stay as they are and show nothing.
    data->Rollback(); // the fixture's change is then seen by the next transaction
    prepare(path,
            {QString("UPDATE T_Orders SET PathGraph = x'0102030405' WHERE OrderUID = %1").arg(order.OrderNumber)});
    ASSERT_TRUE(LoadOrder(loaded, order.OrderNumber, storage));
    EXPECT_TRUE(loaded.Pictures[ocPath].Shown().isNull());
    ui.queueYes(3);
    ASSERT_TRUE(SaveOrder(loaded, storage)) << ui.texts().join('\n').toStdString();
    ASSERT_TRUE(TOrderStore(*data).find(order.OrderNumber, row) && row);
    EXPECT_EQ(row->bytes("PathGraph"), QByteArray::fromHex("0102030405"));
    EXPECT_EQ(row->bytes("FuelGraph"), fuel);
}

// The workflows draw no widgets: the painter the application installs draws each of the five charts
// at the stored picture size; without one the pictures stay empty.
TEST(OrderChartPictures, TheInstalledPainterDrawsEveryChart)
{
    TOrder order;
    order.NewOrder(QDateTime::currentDateTime());
    order.SeriesStart = QDateTime(QDate(2026, 3, 2), QTime(23, 0));
    TKDDSample s;
    s.Flags = sfData | sfNew | sfEngine | sfMoving;
    s.Speed = 50;
    order.Samples.assign(120, s);
    TCalcCar car;
    car.CarTank1Vol = 100;
    car.CarBestRPM = 1500;

    QStringList titles;
    SetChartPainter([&titles](const TChartSeries& series, QSize size, double scale) {
        titles << series.title;
        QImage image(size * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    });
    DrawOrderPictures(order, car);
    SetChartPainter({});
    EXPECT_EQ(titles, QStringList({"Объем топлива / Время", "Пройденный путь / Время", "Скорость / Время",
                                   "Частота двигателя / Время", "Суточная работа двигателя"}));
    for (const TOrderPicture& p : order.Pictures)
        EXPECT_EQ(p.Image.size(), kOrderPictureSize);

    // Without a painter the pictures stay empty, and the log says why (never silently).
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg)
                logged << text;
        });
    DrawOrderPictures(order, car);
    qInstallMessageHandler(previous);
    for (const TOrderPicture& p : order.Pictures)
        EXPECT_TRUE(p.IsEmpty());
    EXPECT_EQ(logged,
              QStringList{"order pictures: no chart painter installed, the order's chart pictures are not drawn"});
}
