#include "report_document.h"

#include "core/files/whole_file.h"
#include "core/interfaces/interaction.h"
#include "report_templates.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextFrame>
#include <kainjow/mustache.hpp>

namespace {

namespace mu = kainjow::mustache;

mu::object rowObject(const TReportRow& row)
{
    mu::object o;
    for (auto it = row.begin(); it != row.end(); ++it)
        o.emplace(it.key().toStdString(), mu::data(it.value().toStdString()));
    return o;
}

mu::data mustacheData(const TReportData& d)
{
    mu::object root = rowObject(d.fields);
    for (const auto& [name, rows] : d.lists) {
        mu::list list;
        for (const TReportRow& row : rows)
            list.emplace_back(rowObject(row));
        root[name.toStdString()] = mu::data(list);
    }
    for (auto it = d.switches.begin(); it != d.switches.end(); ++it)
        root[it.key().toStdString()] = mu::data(it.value() ? mu::data::type::bool_true : mu::data::type::bool_false);
    return mu::data(root);
}

int attribute(const QString& tag, const char* name, int fallback)
{
    const QRegularExpression re(QString("\\b%1\\s*=\\s*[\"']?(\\d+)").arg(name));
    const auto m = re.match(tag);
    return m.hasMatch() ? m.captured(1).toInt() : fallback;
}

} // namespace

std::vector<TReportPicture> ReportPictures(const QString& html)
{
    static const QRegularExpression img("<img\\b[^>]*\\bsrc\\s*=\\s*[\"']picture:(\\w+)[\"'][^>]*>",
                                        QRegularExpression::CaseInsensitiveOption);
    std::vector<TReportPicture> pictures;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        if (std::any_of(pictures.begin(), pictures.end(), [&](const TReportPicture& p) { return p.name == name; }))
            continue;
        const QString tag = m.captured(0);
        pictures.push_back({name, QSize(std::clamp(attribute(tag, "width", 600), 16, 2000),
                                        std::clamp(attribute(tag, "height", 300), 16, 2000))});
    }
    return pictures;
}

std::optional<QString> RenderReportHtml(const QString& templateText, const TReportData& data, QString& reason)
{
    mu::mustache tmpl(templateText.toStdString());
    if (!tmpl.is_valid()) {
        reason = QString::fromStdString(tmpl.error_message());
        return std::nullopt;
    }
    const std::string html = tmpl.render(mustacheData(data));
    if (!tmpl.is_valid()) {
        reason = QString::fromStdString(tmpl.error_message());
        return std::nullopt;
    }
    return QString::fromStdString(html);
}

std::unique_ptr<QTextDocument> PrepareReport(const QString& reportsPath, const QString& templateName,
                                             const TReportData& data, const TReportPainter& painter, Interaction& ui)
{
    QString reason;
    std::optional<QString> html;
    if (const auto text = LoadReportTemplate(reportsPath, templateName, reason))
        html = RenderReportHtml(*text, data, reason);
    if (!html) {
        ui.error(QStringLiteral("Ошибка подготовки отчета %1: %2").arg(templateName, reason));
        return nullptr;
    }
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(*html);
    // Laid out on A4 at 96 pixels to the inch with 15 mm margins; printing scales the page to the sheet.
    document->setPageSize(QSizeF(794, 1123));
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(57);
    document->rootFrame()->setFrameFormat(frame);
    const double scale = kReportPictureDpi / 96.0;
    for (const TReportPicture& p : ReportPictures(*html)) {
        const QImage image = painter ? painter(p.name, p.size, scale) : QImage();
        if (!image.isNull())
            document->addResource(QTextDocument::ImageResource, QUrl("picture:" + p.name), image);
    }
    return document;
}

void SetReportPageLayout(QPagedPaintDevice& device)
{
    // The document carries its own margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

void PaintReport(QTextDocument& document, QPagedPaintDevice& device)
{
    document.print(&device);
}

bool SaveReportPdf(QTextDocument& document, const QString& path)
{
    // Made in memory and written whole: a failed write leaves an older file of that name as it was.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetReportPageLayout(writer);
        writer.setResolution(int(kReportPictureDpi));
        writer.setCreator("KEMSys");
        PaintReport(document, writer);
    }
    return !pdf.isEmpty() && wholefile::Replace(path, pdf);
}
