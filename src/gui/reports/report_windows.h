#pragma once
// The report preview of the main frame: one window at a time, created when a report is asked for
// and freed when closed. The order window's report menu and the chart window's "Отчет" open it;
// a report that cannot be prepared closes it again.
#include <QString>

class TData;
class TfrmMain;
class TfrmPreview;

// The preview window, created in the frame when there is none.
TfrmPreview* PreviewWindow(TfrmMain& main, TData& data);
// The preview window when one is open.
TfrmPreview* CurrentPreview();
// Closes the preview window and forgets it.
void ClosePreview();

// The calibration blank of a car in the preview; the preview closes when the car or its recorder
// is not found or the blank cannot be prepared.
void PrintGradBlank(TfrmMain& main, TData& data, const QString& carNumber, const QString& carTypeName);

// Fills the report seams of the order window and the chart window.
void RegisterReportWindows(TfrmMain& main, TData& data);
