#pragma once
// The title-bar buttons of a child window of the multi-document frame.
class QMdiSubWindow;

// A child whose content cannot grow both ways (a fixed size, or a maximum width and height) has
// no maximise button: maximising could not fill the frame. Others keep it. The main window applies
// this when it adds a child; a window that changes its size limits later calls it again.
void UpdateMaximizeButton(QMdiSubWindow& sub);
