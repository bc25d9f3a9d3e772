/*
 * Builds pieces of command lines as lists of words, one argument per word. A compile's options are
 * sorted into defines and includes by PreprocessorOptionLists, which offers them both as quoted
 * text and as lists; commandWords takes the two forms and chooses between them for each word of a
 * command.
 */
#include "CommandFragments.h"
#include "FileNameClasses.h"
#include "Path.h"
#include "ProductInformation.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

namespace {
// Option and file stay separate words: "-include" with a.h and b.h gives -include, a.h, -include,
// b.h.
QStringList pairedWith(const char *option, const QStringList &files)
{
    QStringList options;
    for (const QString &file : files)
        options << QString::fromLatin1(option) << file;
    return options;
}
}

void appendVersionMacros(StandardProjectSystem *, QStringList &options)
{
    options << QStringLiteral("-D__QUENMARK_MAJOR_VERSION=%1").arg(majorVersion())
            << QStringLiteral("-D__QUENMARK_MINOR_VERSION=%1").arg(minorVersion())
            << QStringLiteral("-D__QUENMARK_REVISION=%1").arg(revisionNumber());
}

QStringList StandardProjectSystem::includeFileOptions(ProjectElement *element, const QString &configuration,
                                                      int buildAction, bool escapedSplit, bool escapeQuotes)
{
    return pairedWith("-include", languageList(element, configuration, QStringLiteral("c_include_files"), buildAction,
                                               QString(), escapedSplit, escapeQuotes));
}

QStringList StandardProjectSystem::macroFileOptions(ProjectElement *element, const QString &configuration,
                                                    int buildAction, bool escapedSplit, bool escapeQuotes)
{
    return pairedWith("-imacros", languageList(element, configuration, QStringLiteral("c_macros_files"), buildAction,
                                               QString(), escapedSplit, escapeQuotes));
}

// Compared as Path objects rather than as text; without a system the answer is false.
bool isSolutionFile(StandardProjectSystem *system, const QString &path)
{
    return system && Path(system->solutionFileName()) == Path(path);
}

PreprocessorOptionLists::PreprocessorOptionLists(const QStringList &options)
{
    // The value must be in the same word as its option: "-isystem/usr/x" loses its 8 leading
    // characters and becomes "-I/usr/x". Other options, such as "-U", are dropped.
    for (const QString &option : options) {
        if (option.startsWith(QLatin1String("-D")))
            defineWords.append(option);
        else if (option.startsWith(QLatin1String("-I")))
            includeWords.append(option);
        else if (option.startsWith(QLatin1String("-isystem")))
            includeWords.append(QStringLiteral("-I") + option.mid(8));
    }
}

void PreprocessorOptionLists::addMacros(MacroMap &macros) const
{
    const auto joined = [](const QStringList &words) {
        QStringList quoted;
        for (const QString &word : words)
            quoted.append(quoteIfSpaced(word));
        return quoted.join(QLatin1Char(' '));
    };
    // Escaping runs over the joined text, so quotes that quoteIfSpaced may have put round a word
    // are escaped as well: -DN="a" becomes -DN=\"a\".
    macros.insert(QStringLiteral("DEFINES"), joined(defineWords).replace(QLatin1Char('"'), QStringLiteral("\\\"")));
    macros.insert(QStringLiteral("INCLUDES"), joined(includeWords));
}

QMap<QString, QStringList> PreprocessorOptionLists::lists() const
{
    return {{QStringLiteral("DEFINES"), defineWords}, {QStringLiteral("INCLUDES"), includeWords}};
}

QStringList commandWords(const QString &command, const MacroMap &macros, const QMap<QString, QStringList> &lists,
                         const SystemMacros &system)
{
    QStringList arguments;
    for (const QString &word : splitCommandLine(command)) {
        if (word.startsWith(QLatin1String("$(")) && word.endsWith(QLatin1Char(')'))) {
            // Drops "$(" and ")": "$(DEFINES)" has 10 characters, so 7 are taken from position 2.
            // A word like "$(A)$(B)" gives the name "A)$(B", matches no list and is expanded
            // below.
            auto list = lists.constFind(word.mid(2, word.size() - 3));
            if (list != lists.constEnd()) {
                // An empty list adds nothing, not even an empty argument.
                arguments += *list;
                continue;
            }
        }
        arguments.append(system.replaceMacros(macros, word, true, true));
    }
    return arguments;
}
