#pragma once
// One line of GDB's machine-interface output cut into its optional token, its kind character
// ("^" result, "*" exec, "+" status, "=" notify, "~" console, "@" target, "&" log) and the rest.
#include <QString>

struct GDBMIRecord
{
    // False for a line that is no record (the prompt, an empty line, anything else).
    static bool match(const QString &line, QString &token, char &kind, QString &rest);
    // Splits "class,results" at the first comma; without one the class is the whole text and the
    // results are empty.
    static void splitClass(const QString &rest, QString &recordClass, QString &results);
};

// The text of a stream record's C string: quotes dropped, "\n" and "\t" decoded, "\r" dropped,
// any other escaped character kept; a trailing lone backslash stays.
QString decodeCString(const QString &text);

// The text as one MI argument: in double quotes, with backslashes, quotes and control characters
// escaped, so that whatever it holds reaches GDB as that one argument and ends no command.
QString encodeCString(const QString &text);
