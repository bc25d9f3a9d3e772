#pragma once
// Writing argument lists as POSIX shell text that gives the shell back exactly those words.
#include <QString>
#include <QStringList>

// The word as it stands when the shell reads nothing special in it, else in single quotes (a
// single quote inside becoming '\''); the empty word is ''.
QString shellQuote(const QString &word);
// The words quoted and joined with blanks, then each redirection operator as written followed
// by its quoted file. Operators come only from the caller's own text, never from a value.
QString shellCommandLine(const QStringList &words, const QStringList &redirections = QStringList());
