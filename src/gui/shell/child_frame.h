#pragma once
// Where the windows of the program open and how their frames go: every child window of the
// multi-document frame opens inside the workspace and fully in view, and its frame closes with it.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Puts the content into a new frame of the area, sized as the content asked (its own size when its
// creator resized it, else its size hint) but never larger than the workspace nor smaller than the
// content needs, placed where it is fully in view. When the content closes itself (its own
// "Закрыть"), the frame closes too, so no empty frame stays behind.
QMdiSubWindow* AddChildFrame(QMdiArea& area, QWidget* content);

// Brings the frame of a child window's content forward as the window the user works in: shown,
// restored when minimised (a maximised one stays maximised), active and on top. Returns the frame;
// null when the content is not in a frame.
QMdiSubWindow* BringChildForward(QWidget* content);

// Moves and, where needed, shrinks a frame of the area so that it lies fully in the workspace; a
// frame that needs more room than the workspace has keeps its least size at the workspace's
// top or left edge (the workspace then scrolls). Frames of a hidden area are fitted when it shows.
void FitIntoWorkspace(QMdiArea& area, QMdiSubWindow& frame);

// Shows a separate window owned by the window of `owner` (it closes and ends with it, and never
// keeps the program running), placed over that window's workspace and fully inside it.
void ShowOwnedWindow(QWidget& window, QWidget& owner);
