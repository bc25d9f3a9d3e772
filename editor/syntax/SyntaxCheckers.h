#pragma once
// The process-wide registry of syntax checkers by lower-case file suffix and by display name,
// filled once at start-up; the checkers live as long as the process.
#include <QList>
#include <QStringList>

class CodeSyntaxChecker;

// A later registration of a suffix or name replaces the earlier; each checker is listed once.
void registerSyntaxChecker(const QStringList &suffixes, const QString &name, CodeSyntaxChecker *checker);
// The suffix is lower-cased first; null when none is registered.
CodeSyntaxChecker *checkerForSuffix(const QString &suffix);
CodeSyntaxChecker *checkerForName(const QString &name);
const QList<CodeSyntaxChecker *> &syntaxCheckers();
// The IDE's one checker, for XML and the file types written in it, under "&XML".
void registerStandardSyntaxCheckers();
