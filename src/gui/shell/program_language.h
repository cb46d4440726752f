#pragma once
// The workstation speaks Russian whatever the desktop's language.
class QApplication;

// Call before the QApplication is made. Qt takes the desktop's locale from the environment then, and
// its file dialogs show sizes and dates in it ("5 bytes", "13 Nov 2026"): that reading sees Russian.
void PresentRussianDesktop();

// Call once the application exists, before the first window: the Russian locale for numbers, dates,
// calendars and date pickers (a widget takes the default locale when it is made), and Qt's own
// translations for the standard dialogs and buttons. Gives programs started later (the help browser)
// the environment back as the desktop set it.
void InstallProgramLanguage(QApplication& app);
