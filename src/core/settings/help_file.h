#pragma once
// Where the program's help is: the HTML help beside the program (the build tree's copy, or one the
// user placed there), then in the installed program's shared data directory; an old compiled help
// beside the program last.
#include <QString>
#include <QStringList>

// The places looked at, in order.
QStringList HelpFileCandidates(const QString& programDir);
// The first of them that exists; empty when there is none.
QString FindHelpFile(const QString& programDir);
// The message shown when no help is found.
QString HelpMissingText();
