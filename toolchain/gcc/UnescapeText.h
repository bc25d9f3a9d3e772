#pragma once
// Backslash escapes of the debugger's reply texts resolved: "\n" a line feed, "\t" a tab, "\r"
// nothing, a backslash before any other character that character; a final lone backslash stays.
#include <QString>

QString unescapeText(const QString &text);
