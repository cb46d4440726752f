#include "gif_encoder.h"

#include <gif_lib.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace {

struct TIndexedImage {
    std::vector<GifColorType> Palette;
    std::vector<GifByteType> Pixels;
};

bool ExactPalette(const QImage& img, TIndexedImage& out)
{
    std::unordered_map<QRgb, GifByteType> index;
    out.Pixels.resize(size_t(img.width()) * img.height());
    size_t at = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x, ++at) {
            const QRgb c = line[x] & 0xFFFFFF;
            auto it = index.find(c);
            if (it == index.end()) {
                if (index.size() == 256) return false;
                it = index.emplace(c, GifByteType(index.size())).first;
                out.Palette.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
            }
            out.Pixels[at] = it->second;
        }
    }
    return true;
}

void CubePalette(const QImage& img, TIndexedImage& out)
{
    constexpr int R = 6, G = 7, B = 6;
    out.Palette.clear();
    for (int r = 0; r < R; ++r)
        for (int g = 0; g < G; ++g)
            for (int b = 0; b < B; ++b)
                out.Palette.push_back({GifByteType(r * 255 / (R - 1)), GifByteType(g * 255 / (G - 1)),
                                       GifByteType(b * 255 / (B - 1))});
    std::array<GifByteType, 256> rq, gq, bq;
    for (int v = 0; v < 256; ++v) {
        rq[v] = GifByteType((v * (R - 1) + 127) / 255 * G * B);
        gq[v] = GifByteType((v * (G - 1) + 127) / 255 * B);
        bq[v] = GifByteType((v * (B - 1) + 127) / 255);
    }
    size_t at = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x, ++at)
            out.Pixels[at] = GifByteType(rq[qRed(line[x])] + gq[qGreen(line[x])] + bq[qBlue(line[x])]);
    }
}

int AppendToArray(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

int ColourBits(size_t colours)
{
    int bits = 1;
    while ((size_t(1) << bits) < colours) ++bits;
    return bits;
}

bool Write(GifFileType* gif, const QImage& img, TIndexedImage& indexed)
{
    const int bits = ColourBits(indexed.Palette.size());
    indexed.Palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(1 << bits, indexed.Palette.data());
    if (!map) return false;
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, img.width(), img.height(), bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.height(); ++y)
        ok = EGifPutLine(gif, indexed.Pixels.data() + size_t(y) * img.width(), img.width()) == GIF_OK;
    GifFreeMapObject(map);
    return ok;
}

}  // namespace

QByteArray EncodeGif(const QImage& image)
{
    if (image.isNull()) return {};
    QImage img;
    if (!image.hasAlphaChannel()) {
        img = image.convertToFormat(QImage::Format_RGB32);
    } else {
        img = QImage(image.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const int a = qAlpha(c);
                auto mix = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
                img.setPixel(x, y, qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c))));
            }
    }
    TIndexedImage indexed;
    if (!ExactPalette(img, indexed)) CubePalette(img, indexed);

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToArray, &error);
    if (!gif) return {};
    const bool ok = Write(gif, img, indexed);
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok) return {};
    return out;
}
