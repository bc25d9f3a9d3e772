#pragma once
// Small helpers for programs that walk their argument words themselves.
#include <QMap>
#include <QString>
#include <QStringList>

namespace QTx {

// Stores map[name] = value for a text "name=value" (split at the first "=");
// false, and the map unchanged, when there is no "=".
bool parseAssignment(QMap<QString, QString> &map, const QString &text);

// A copy of the application's arguments, the program's own path first.
QStringList applicationArguments();
// main's words decoded in the current locale, the program's own path first: for programs that
// run without an application object.
QStringList argumentWords(int argc, char *argv[]);
// Makes the list the process-wide pending words and takes the first one, as takeArgument does.
QString setArguments(const QStringList &words, const QString &message);
// Removes and returns the first pending word; when there is none, throws HException
// with the message unchanged, or returns a null text when the message is empty.
QString takeArgument(const QString &message);

} // namespace QTx
