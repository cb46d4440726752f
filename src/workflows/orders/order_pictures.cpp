#include "order_pictures.h"

QImage TOrderPicture::Shown() const
{
    if (!Image.isNull() || Gif.isEmpty()) return Image;
    return QImage::fromData(Gif, "GIF");
}
