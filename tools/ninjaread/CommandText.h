#pragma once
// Taking CMake's command texts apart: option texts into options (honouring double quotes), and
// the change-directory steps out of a command.
#include <QStringList>
#include <string>

// The manifest's own 8-bit text (a path, an option) as the importer reads file names: in the
// local encoding.
QString manifestText(const std::string &bytes);
// Space-separated options; a token wholly in double quotes loses them. Options become texts
// through manifestText.
QStringList splitOptions(const std::string &text);
// Removes every "cd <dir> && " step (and a command-interpreter wrapper) from the command and
// returns the directory of the last one, or the empty text.
std::string splitWorkingDirectory(std::string &command);
// The argument a POSIX shell makes of one option as CMake quotes it on a command line: quotes
// removed and backslash escapes resolved, so -DNAME="\"a b\"" becomes -DNAME="a b".
QString shellWord(const QString &option);
