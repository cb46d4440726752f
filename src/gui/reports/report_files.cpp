#include "report_files.h"

#include "report_document.h"

#include "core/files/whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextDocumentWriter>

const QString kReportFileFilter =
    QStringLiteral("Документ PDF (*.pdf *.PDF);;Веб-страница HTML (*.html *.htm *.HTML *.HTM);;"
                   "Документ ODT (*.odt *.ODT)");

QString ReportFilePath(const QString& chosen)
{
    static const QStringList known = {"pdf", "html", "htm", "odt"};
    return known.contains(QFileInfo(chosen).suffix().toLower()) ? chosen : chosen + ".pdf";
}

namespace {

// The HTML with its pictures inside it, so the file stands alone.
QByteArray selfContainedHtml(QTextDocument& document)
{
    QString html = document.toHtml();
    for (const TReportPicture& picture : ReportPictures(html)) {
        const QString& name = picture.name;
        const QImage image = document.resource(QTextDocument::ImageResource, QUrl("picture:" + name)).value<QImage>();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        html.replace("src=\"picture:" + name + "\"", "src=\"data:image/png;base64," + png.toBase64() + "\"");
    }
    return html.toUtf8();
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    return wholefile::Replace(path, bytes);
}

} // namespace

bool SaveReportFile(QTextDocument& document, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "html" || suffix == "htm")
        return writeWhole(path, selfContainedHtml(document));
    if (suffix == "odt") {
        QByteArray odt;
        QBuffer buffer(&odt);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "odf");
        return writer.write(&document) && writeWhole(path, odt);
    }
    return SaveReportPdf(document, path);
}
