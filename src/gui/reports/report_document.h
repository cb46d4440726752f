#pragma once
// A report prepared for the preview, the printer or a file: the template rendered with the
// report's data (every value escaped) into HTML and laid out on A4 pages, with the pictures the
// template asks for drawn at the printer's resolution.
//
// A picture is an image whose source names it: <img src="picture:PictureFT" width="600"
// height="290">; width and height are its size on the page in pixels (96 to the inch).
#include "workflows/reports/report_data.h"

#include <QImage>
#include <QTextDocument>
#include <functional>
#include <memory>

class Interaction;
class QPagedPaintDevice;

// Draws the named picture at logical × scale pixels; a null image when the report has no such picture.
using TReportPainter = std::function<QImage(const QString& name, QSize logical, double scale)>;

// The resolution pictures are drawn at: sharp on paper, small enough to keep a report light.
constexpr double kReportPictureDpi = 300;

struct TReportPicture {
    QString name;
    QSize size; // on the page, in pixels of 96 to the inch
};

// The pictures a rendered report contains, each once, in the order they first appear.
std::vector<TReportPicture> ReportPictures(const QString& html);

// The template rendered with the data; nothing, with the reason, on a template error.
std::optional<QString> RenderReportHtml(const QString& templateText, const TReportData& data, QString& reason);

// The template loaded from the reports directory and rendered, its pictures drawn; on failure
// "Ошибка подготовки отчета {template}: {reason}" (error) and nothing.
std::unique_ptr<QTextDocument> PrepareReport(const QString& reportsPath, const QString& templateName,
                                             const TReportData& data, const TReportPainter& painter, Interaction& ui);

// A4 without margins of the device's own: the report's pages carry them.
void SetReportPageLayout(QPagedPaintDevice& device);

// Lays the report out on the device's pages (a printer, a PDF writer) and paints it.
void PaintReport(QTextDocument& document, QPagedPaintDevice& device);

// The report as a PDF file on A4; false when the file cannot be written.
bool SaveReportPdf(QTextDocument& document, const QString& path);
