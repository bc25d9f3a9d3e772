#pragma once
// Reading the make-style dependency rules that compilers write for header dependencies: target
// and prerequisite names, with the escapes make uses for spaces, "#", ":" and "$".
#include <QString>
#include <QStringList>

// The complete rules of a dependency file's text: a line ending in a backslash goes on in the
// next line (the backslash dropped); empty lines are left out.
QStringList dependencyRules(const QString &text);
// Appends the names before the first ": " to the targets and those after it to the
// prerequisites; a rule without ": " holds prerequisites only.
void parseDependencyRule(const QString &rule, QStringList &targets, QStringList &prerequisites);
// Appends the word with "$$" read as "$" and a backslash before a space, "#" or ":" dropped.
void unescapeDependencyWord(QStringList &list, const QString &word);
