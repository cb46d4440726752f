#pragma once
// The orders list on the main window's "Список заданий".
class TData;
class TfrmMain;

void RegisterBrowsingWindows(TfrmMain& main, TData& data);
