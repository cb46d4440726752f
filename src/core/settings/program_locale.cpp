#include "core/settings/program_locale.h"

#include <QRegularExpression>

void UseProgramLocale()
{
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(russian);
}

QLocale DisplayLocale()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QString ShortDateFormat()
{
    return DisplayLocale().dateFormat(QLocale::ShortFormat);
}

QString ShortDateFormatTwoDigitYear()
{
    // The separator is the first character of the short format that is no field letter.
    static const QRegularExpression notField("[^dMy]");
    const QRegularExpressionMatch m = notField.match(ShortDateFormat());
    const QString sep = m.hasMatch() ? m.captured(0) : QStringLiteral(".");
    return QString("dd%1MM%1yy").arg(sep);
}
