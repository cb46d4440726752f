#pragma once
// The directories the program writes its files into (data files, kept protocols) are made by the
// program itself, at start-up and again before each write: a fresh working directory has none.
#include <QString>

class Interaction;
struct TConfig;

// Makes the directory with its parents; true when it exists afterwards. When it cannot be made
// and ui is given, says so with the path (an error).
bool MakeWorkDirectory(const QString& path, Interaction* ui = nullptr);

// Makes the data and the protocol directory of the settings; true when both exist afterwards.
bool MakeWorkDirectories(const TConfig& config, Interaction* ui = nullptr);

// The message for a directory that could not be made.
QString WorkDirectoryNotMadeText(const QString& path);
