// Stand-in pictures until the chart builder's report pictures arrive: a light-grey image with the
// picture's name on it.
#include "report_pictures.h"

#include "core/charts/chart_kinds.h"

#include <QPainter>

namespace {

QImage namedImage(const QString& name, QSize logical, double scale)
{
    QImage image(logical * scale, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(int(16 * scale));
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, name);
    return image;
}

bool known(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

} // namespace

QImage FiscalPicture(const QString& name, const TChartData&, QSize logical, double scale)
{
    if (!known(name, {"PictureFT", "PictureST", "PictureRPM", "PictureLT", "PictureDayMove"}))
        return {};
    return namedImage(name, logical, scale);
}

QImage MovementPicture(const QString& name, const TChartData&, double, double, QSize logical, double scale)
{
    if (!known(name, {"PictureFT", "PictureOB", "Pictemp", "PicPower"}))
        return {};
    return namedImage(name, logical, scale);
}

QImage PeriodPicture(int kind, const TCarData& car, const TChartData& data, double, double, QSize logical, double scale,
                     QString* title)
{
    if (title)
        *title = ChartTitle(kind, data.header);
    (void)car;
    return namedImage(QString("Chart %1").arg(kind), logical, scale);
}
