#pragma once
// The five chart pictures of an order. A picture drawn in this program is kept as an image and
// encoded when the order is stored; a picture loaded from a row keeps its stored bytes, so storing
// it again writes them unchanged.
#include <QByteArray>
#include <QImage>
#include <array>

enum TOrderChart : int { ocFuel = 0, ocPath, ocSpeed, ocRPM, ocDayMove, ocChartCount };

struct TOrderPicture {
    QImage Image;
    QByteArray Gif;   // stored encoding; empty until encoded or loaded

    bool IsEmpty() const { return Image.isNull() && Gif.isEmpty(); }
    // The image, decoded from the stored bytes when needed (null for unreadable bytes).
    QImage Shown() const;
};

using TOrderPictures = std::array<TOrderPicture, ocChartCount>;
