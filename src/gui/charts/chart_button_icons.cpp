#include "chart_button_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <cstring>

namespace {

struct Sign {
    const char* button;
    const char* text;
};

constexpr Sign kSigns[] = {
    {"tbtnChartSpeedTime", "V"},         {"tbtnChartVolume1Time", "Б1"}, {"tbtnChartVolume2Time", "Б2"},
    {"tbtnChartVolumeAllTime", "ΣБ"},    {"tbtnChartRPSTime", "об"},     {"tbtnChartLengthTime", "км"},
    {"tbtnChartFlowLength", "л/км"},     {"tbtnChartPowerTime", "U"},    {"tbtnChartTemperTime", "Д2"},
    {"tbtnChartTemperEngineTime", "t°"}, {"tbtnChartDig3Time", "С3"},    {"tbtnChartDig4Time", "С4"},
};

QPixmap signPixmap(const QString& text, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x90), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 3, 3);
    QFont font;
    font.setBold(true);
    font.setPixelSize(side / 2);
    // A longer sign gets a smaller font, so that it fits inside the frame.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > side - 3)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QIcon ChartButtonIcon(const char* buttonName)
{
    QString text;
    for (const Sign& s : kSigns)
        if (std::strcmp(s.button, buttonName) == 0)
            text = QString::fromUtf8(s.text);
    QIcon icon;
    for (int side : {16, 22, 32})
        icon.addPixmap(signPixmap(text, side));
    return icon;
}
