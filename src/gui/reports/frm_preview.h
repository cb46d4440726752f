#pragma once
// "Предварительный просмотр": a prepared report on A4 pages, with zoom, page navigation, saving to
// a file (PDF, or HTML and ODT to edit further) and printing. Each Show… prepares its report and
// shows it; false when the report could not be prepared (the caller then closes the window).
#include "report_builders.h"

#include <QWidget>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    TfrmPreview(TData& data, TReportPlace place, Interaction& ui, QWidget* parent = nullptr);
    ~TfrmPreview() override;

    bool ShowFiscalReport(int orderNumber);
    bool ShowMovementReport(int orderNumber);
    bool ShowProtocolReport(int orderNumber);
    // Only with a car record, an order header and statistics (else false, as the chart window
    // always has them when it offers the report).
    bool ShowPeriodReport(const TPeriodReportInput& input, const TChartData* block);
    bool ShowGradBlank(const QString& carNumber, const QString& carTypeName);

    // The commands of the tool bar.
    void SaveToFile();
    void Print();

    QTextDocument* document() const { return document_.get(); }
    QSize sizeHint() const override { return {500, 400}; }
    QPrintPreviewWidget* preview = nullptr;
    QToolBar* toolBar = nullptr;

private:
    bool showDocument(std::unique_ptr<QTextDocument> document);
    void buildToolBar();

    TData& data_;
    TReportPlace place_;
    Interaction& ui_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QTextDocument> document_;
};
