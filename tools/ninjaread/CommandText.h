#pragma once
// Taking CMake's command texts apart: option texts into options (honouring double quotes), and
// the change-directory steps out of a command.
#include <QStringList>
#include <string>

// Space-separated options; a token wholly in double quotes loses them. Options become texts
// through Latin-1.
QStringList splitOptions(const std::string &text);
// Removes every "cd <dir> && " step (and a command-interpreter wrapper) from the command and
// returns the directory of the last one, or the empty text.
std::string splitWorkingDirectory(std::string &command);
// The argument a POSIX shell makes of one option as CMake quotes it on a command line: quotes
// removed and backslash escapes resolved, so -DNAME="\"a b\"" becomes -DNAME="a b".
QString shellWord(const QString &option);
