#include "frm_preview.h"

#include "core/interfaces/interaction.h"
#include "report_document.h"
#include "report_files.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

TfrmPreview::TfrmPreview(TData& data, TReportPlace place, Interaction& ui, QWidget* parent)
    : QWidget(parent), data_(data), place_(std::move(place)), ui_(ui),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("frmPreview");
    setWindowTitle("Предварительный просмотр");
    SetReportPageLayout(*printer_);
    preview = new QPrintPreviewWidget(printer_.get(), this);
    preview->setObjectName("PreviewWidget");
    connect(preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (document_)
            PaintReport(*document_, *printer);
    });
    buildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(preview, 1);
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::buildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName("ToolBar");
    const struct {
        const char* name;
        const char* hint;
        QStyle::StandardPixmap icon;
        std::function<void()> run;
    } commands[] = {
        {"tbtnZoom100", "Масштаб: 100%", QStyle::SP_FileDialogContentsView,
         [this] { preview->setZoomMode(QPrintPreviewWidget::CustomZoom), preview->setZoomFactor(1.0); }},
        {"tbtnZoomPage", "Масштаб: страница целиком", QStyle::SP_TitleBarMaxButton, [this] { preview->fitInView(); }},
        {"tbtnZoomWidth", "Масштаб: по ширине страницы", QStyle::SP_ToolBarHorizontalExtensionButton,
         [this] { preview->fitToWidth(); }},
        {"tbtnFirstPage", "Первая страница", QStyle::SP_MediaSkipBackward, [this] { preview->setCurrentPage(1); }},
        {"tbtnPriorPage", "Предыдущая страница", QStyle::SP_MediaSeekBackward,
         [this] { preview->setCurrentPage(std::max(1, preview->currentPage() - 1)); }},
        {"tbtnNextPage", "Следующая страница", QStyle::SP_MediaSeekForward,
         [this] { preview->setCurrentPage(std::min(preview->pageCount(), preview->currentPage() + 1)); }},
        {"tbtnLastPage", "Последняя страница", QStyle::SP_MediaSkipForward,
         [this] { preview->setCurrentPage(preview->pageCount()); }},
        {"tbtnSave", "Сохранить в файл", QStyle::SP_DialogSaveButton, [this] { SaveToFile(); }},
        {"tbtnPrint", "Печать", QStyle::SP_FileDialogDetailedView, [this] { Print(); }},
        {"tbtnExit", "Выход", QStyle::SP_DialogCloseButton,
         [this] { window() == this ? close() : parentWidget()->close(); }},
    };
    for (const auto& c : commands) {
        QAction* a = toolBar->addAction(style()->standardIcon(c.icon), QString::fromUtf8(c.hint));
        a->setObjectName(c.name);
        a->setToolTip(QString::fromUtf8(c.hint));
        a->setStatusTip(QString::fromUtf8(c.hint));
        connect(a, &QAction::triggered, this, c.run);
        if (QString(c.name) == "tbtnSave" || QString(c.name) == "tbtnFirstPage")
            toolBar->insertSeparator(a);
    }
}

bool TfrmPreview::showDocument(std::unique_ptr<QTextDocument> document)
{
    if (!document)
        return false;
    document_ = std::move(document);
    preview->updatePreview();
    preview->setCurrentPage(1);
    return true;
}

bool TfrmPreview::ShowFiscalReport(int orderNumber)
{
    return showDocument(BuildFiscalReport(data_, place_, orderNumber, ui_));
}

bool TfrmPreview::ShowMovementReport(int orderNumber)
{
    return showDocument(BuildMovementReport(data_, place_, orderNumber, ui_));
}

bool TfrmPreview::ShowProtocolReport(int orderNumber)
{
    return showDocument(BuildProtocolReport(data_, place_, orderNumber, ui_));
}

bool TfrmPreview::ShowPeriodReport(const TPeriodReportInput& input, const TChartData* block)
{
    return showDocument(BuildPeriodReport(place_, input, block, ui_));
}

bool TfrmPreview::ShowGradBlank(const QString& carNumber, const QString& carTypeName)
{
    return showDocument(BuildGradBlank(data_, place_, carNumber, carTypeName, ui_));
}

void TfrmPreview::SaveToFile()
{
    if (!document_)
        return;
    const QString chosen = ui_.chooseSaveFile("Сохранить в файл", place_.reportsPath, kReportFileFilter);
    if (chosen.isEmpty())
        return;
    const QString path = ReportFilePath(chosen);
    if (!SaveReportFile(*document_, path))
        ui_.error(QStringLiteral("Не удалось сохранить отчет в файл %1").arg(path));
}

void TfrmPreview::Print()
{
    if (!document_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SetReportPageLayout(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PaintReport(*document_, printer);
    if (printer.printerState() == QPrinter::Error)
        ui_.error(QStringLiteral("Не удалось начать печать на принтере %1").arg(printer.printerName()));
}
