#pragma once
// The text of the message box a command shows, read and closed as soon as it is up; empty when the
// command shows none.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

template <typename Command> QString MessageBoxTextOf(Command&& command)
{
    QString shown;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->reject();
        }
    });
    closer.start(0);
    command();
    return shown;
}
