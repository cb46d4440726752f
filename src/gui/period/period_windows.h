#pragma once
// The main window's commands of this folder and of the options: "Данные за период" (one window),
// "Экспорт топлива" (the modal export window, then the export) and "Настройка" (the options dialog
// on the global settings, one window).
class TData;
class TfrmMain;

void RegisterPeriodWindows(TfrmMain& main, TData& data);
void RegisterOptionsDialog(TfrmMain& main, TData& data);
