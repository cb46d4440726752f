// The report engine: templates written out once and then the user's, every value escaped, the
// pictures a template asks for drawn at their size, and a template that cannot be prepared said.
#include "reports/report_document.h"
#include "reports/report_templates.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

#include <QFile>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ReportTemplates, DefaultsAreWrittenOutOnceAndTheUsersCopyIsKept)
{
    TestDir dir;
    const QString reports = dir.file("Reports");
    for (const QString& name :
         {kFiscalTemplate, kMovementTemplate, kProtocolTemplate, kPeriodTemplate, kGradBlankTemplate}) {
        SCOPED_TRACE(name.toStdString());
        QString reason;
        const auto text = LoadReportTemplate(reports, name, reason);
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->isEmpty());
        EXPECT_EQ(readFile(reports + "/" + name), text->toUtf8()); // the copy users edit
    }
    ASSERT_TRUE(WriteFile(reports + "/Fiscal.html", "<p>мой отчет {{CarNumber}}</p>"));
    QString reason;
    EXPECT_EQ(*LoadReportTemplate(reports, kFiscalTemplate, reason), "<p>мой отчет {{CarNumber}}</p>");
    EXPECT_EQ(readFile(reports + "/Fiscal.html"), QByteArray("<p>мой отчет {{CarNumber}}</p>"));
}

TEST(ReportDocument, FailuresToPrepareAreSaidWithTheTemplateAndReason)
{
    TestDir dir;
    const QString reports = dir.file("Reports");
    QDir().mkpath(reports + "/Period.html"); // a directory where the template should be
    ASSERT_TRUE(WriteFile(reports + "/Fiscal.html", "{{#FuelActions}} unclosed"));
    const struct {
        QString name;
        QString reason;
    } cases[] = {
        {kFiscalTemplate, "Unclosed section"},
        {kPeriodTemplate, "Period.html"},
        {"Unknown.html", "не найден"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ScriptedInteraction ui;
        EXPECT_FALSE(PrepareReport(reports, c.name, {}, {}, ui));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, "error");
        EXPECT_TRUE(ui.messages()[0].text.startsWith("Ошибка подготовки отчета " + c.name + ": "))
            << ui.messages()[0].text.toStdString();
        EXPECT_TRUE(ui.messages()[0].text.contains(c.reason)) << ui.messages()[0].text.toStdString();
    }
}

TEST(ReportDocument, ValuesAreEscapedAndOnlyTheTemplatesPicturesAreDrawn)
{
    TestDir dir;
    ASSERT_TRUE(WriteFile(dir.file("Fiscal.html"),
                          "<p>{{PathName}}</p>{{#FuelActions}}<p>{{TypeAction}} {{VolumeAction}}</p>{{/FuelActions}}"
                          "{{#PictureChart2}}<img src=\"picture:PictureChart2\">{{/PictureChart2}}"
                          "<img src=\"picture:PictureFT\" width=\"300\" height=\"120\"><img src='picture:PictureFT'>"));
    TReportData data;
    data.fields["PathName"] = "<b>Склад</b> & \"Магазин\"";
    data.lists["FuelActions"] = {{{"TypeAction", "слив"}, {"VolumeAction", "12.5"}}};
    data.switches["PictureChart2"] = false;
    QStringList drawn;
    ScriptedInteraction ui;
    const auto doc = PrepareReport(
        dir.path(), "Fiscal.html", data,
        [&](const QString& name, QSize size, double scale) {
            drawn << QString("%1 %2x%3").arg(name).arg(size.width()).arg(size.height());
            QImage image(size * scale, QImage::Format_RGB32);
            image.fill(Qt::red);
            return image;
        },
        ui);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(drawn, QStringList{"PictureFT 300x120"});
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.contains("<b>Склад</b> & \"Магазин\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("слив 12.5"));
    const QImage picture = doc->resource(QTextDocument::ImageResource, QUrl("picture:PictureFT")).value<QImage>();
    EXPECT_EQ(picture.width(), qRound(300 * kReportPictureDpi / 96));
}

TEST(ReportDocument, LongProtocolRunsOverPagesWithItsHeaderOnEach)
{
    TestDir dir;
    TReportData data;
    std::vector<TReportRow>& rows = data.lists["Protocol"];
    for (int i = 0; i < 300; ++i)
        rows.push_back({{"pdDataTime_text", QString("01.03.2024 %1").arg(i)}, {"pdSpeed", "60"}});
    ScriptedInteraction ui;
    const auto doc = PrepareReport(dir.path(), kProtocolTemplate, data, {}, ui);
    ASSERT_TRUE(doc);
    EXPECT_GT(doc->pageCount(), 3);
    QTextTable* table = nullptr;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 301);
    EXPECT_EQ(table->format().headerRowCount(), 1);
}

TEST(ReportDocument, PdfIsWrittenWholeOrNotAtAll)
{
    TestDir dir;
    QTextDocument doc;
    doc.setHtml("<h1>Отчет</h1>");
    EXPECT_TRUE(SaveReportPdf(doc, dir.file("a.pdf")));
    EXPECT_TRUE(readFile(dir.file("a.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(SaveReportPdf(doc, dir.file("no-such-dir/a.pdf")));
}

} // namespace
