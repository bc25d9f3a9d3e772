// The static analysis step of one C or C++ file.
#include "Builder.h"
#include "CommandFragments.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>

// With this empty result, a word of the user command that is just $(DEFINES) or $(INCLUDES) adds
// no argument.
QStringList StandardProjectSystem::preprocessorOptions(ProjectElement *, const QString &)
{
    return {};
}

void StandardProjectSystem::clangTidyStep(ProjectElement *element, const QString &configuration, Builder *builder)
{
    const QString directory = baseDirectory(element);
    QString path = getFileName(element, configuration);
    if (QDir::isRelativePath(path))
        path = directory + QLatin1Char('/') + path;
    const bool isC = fileType(element, configuration) == QLatin1String("C");
    const auto list = [&](const char *name) {
        return getPropertyValueList(element, ProjectSystem::findPropertyClass(name), configuration, QString(), true,
                                    true, false);
    };
    const QStringList options = list(isC ? "analyze_command_c_options" : "analyze_command_cpp_options");
    const QString userCommand =
        getPropertyValue(element, ProjectSystem::findPropertyClass("analyze_command"), configuration);
    QStringList arguments;
    // A user command replaces the whole built-in command line: only the options are appended to
    // it, so file, checks and compile arguments appear only if the command itself names them.
    if (!userCommand.isEmpty()) {
        // The preprocessor options go in twice: as joined text in the macros, for words that
        // merely contain $(DEFINES), and as lists, for words that are nothing else.
        const PreprocessorOptionLists lists(preprocessorOptions(element, configuration));
        MacroMap macros = getMacros(element, configuration);
        lists.addMacros(macros);
        arguments = commandWords(userCommand, macros, lists.lists(), *systemMacros);
        arguments += options;
    } else {
        arguments << expandMacros(element, QStringLiteral("$(CLANGTIDY)"), configuration) << path
                  << QStringLiteral("-checks=") +
                         list(isC ? "clang_tidy_checks_c" : "clang_tidy_checks_cpp").join(QLatin1Char(','))
                  << QStringLiteral("-quiet") << options << QStringLiteral("--")
                  << compileArguments(element, configuration);
        arguments.removeAll(QStringLiteral("-U__clang__"));
    }
    builder->beginStep(element, QStringLiteral("Analyzing ") + elementName(element), configuration, 0);
    builder->runCommand(directory, arguments, QString());
    builder->endStep(element, configuration);
}
