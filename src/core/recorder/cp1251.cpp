#include "core/recorder/cp1251.h"

#include <QTextCodec>

namespace {
QTextCodec* codec()
{
    static QTextCodec* const c = QTextCodec::codecForName("Windows-1251");
    return c;
}
} // namespace

QByteArray ToCp1251(const QString& text)
{
    return codec()->fromUnicode(text);
}

bool FitsCp1251(const QString& text)
{
    return codec()->canEncode(text);
}

QString FromCp1251(const QByteArray& bytes)
{
    return codec()->toUnicode(bytes);
}

QString FromCp1251(const char* data, int length)
{
    return codec()->toUnicode(data, length);
}

QString UpperCp1251(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const QChar upper = c.toUpper();
        if (upper != c && codec()->canEncode(upper))
            c = upper;
    }
    return out;
}
