#pragma once
// GIF encoding of the chart pictures stored with an order (Qt reads GIF but cannot write it).
#include <QByteArray>
#include <QImage>

// The image as a GIF89a of at most 256 colours: the exact colours when the image has no more,
// otherwise the nearest colours of a fixed 6 × 7 × 6 cube. Transparency is painted white.
// A null image gives an empty result.
QByteArray EncodeGif(const QImage& image);
