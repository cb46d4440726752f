#pragma once
// Pictures of windows for a look at labels and layout: taken only when KEM_SCREENSHOT_DIR names a
// directory (under Xvfb: KEM_SCREENSHOT_DIR=/tmp/shots xvfb-run -a gui_tests ...).
#include <QDir>
#include <QTest>
#include <QWidget>

inline QString ScreenshotDir()
{
    return qEnvironmentVariable("KEM_SCREENSHOT_DIR");
}

// Shows the window, lets it settle and saves it as NAME.png in the screenshot directory.
inline void ShootWindow(QWidget& w, const QString& name)
{
    w.show();
    QTest::qWait(200);
    w.grab().save(QDir(ScreenshotDir()).filePath(name + ".png"));
}
