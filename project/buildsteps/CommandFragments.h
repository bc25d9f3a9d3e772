#pragma once
// Command-line fragments every toolchain shares, and the open-solution-file test.
#include "MacroMaps.h"

#include <QStringList>

class StandardProjectSystem;
class SystemMacros;

// "-D__QUENMARK_MAJOR_VERSION=...", then the minor version and the revision, one option each.
void appendVersionMacros(StandardProjectSystem *system, QStringList &options);
// The path names the project system's open solution file.
bool isSolutionFile(StandardProjectSystem *system, const QString &path);

// A compile's "-D", "-I" and "-isystem" options as the $(DEFINES) and $(INCLUDES) of the analyzer's
// and the external tools' commands ("-isystem<path>" counts as "-I<path>").
struct PreprocessorOptionLists {
    explicit PreprocessorOptionLists(const QStringList &options);
    // Sets DEFINES (quoted words, every double quote escaped) and INCLUDES (quoted words).
    void addMacros(MacroMap &macros) const;
    // The two lists under their macro names, for commandWords.
    QMap<QString, QStringList> lists() const;

    QStringList defineWords;
    QStringList includeWords;
};

// The command split into words before any macro is expanded, so that no value (a file name with a
// blank or a quote) becomes extra arguments; a word that is just "$(name)" of one of the lists
// stands for each of its words.
QStringList commandWords(const QString &command, const MacroMap &macros, const QMap<QString, QStringList> &lists,
                         const SystemMacros &system);
