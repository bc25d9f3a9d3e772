// The static analysis step of one C or C++ file.
#include "Builder.h"
#include "FileNameClasses.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>

namespace {
QString quotedIfBlank(const QString &option)
{
    return option.contains(QLatin1Char(' ')) ? QLatin1Char('"') + option + QLatin1Char('"') : option;
}
}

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
    if (!userCommand.isEmpty()) {
        QStringList defines, includes, defineWords, includeWords;
        for (const QString &option : preprocessorOptions(element, configuration)) {
            if (option.startsWith(QLatin1String("-D"))) {
                defines.append(quotedIfBlank(option));
                defineWords.append(option);
            } else if (option.startsWith(QLatin1String("-I"))) {
                includes.append(quotedIfBlank(option));
                includeWords.append(option);
            } else if (option.startsWith(QLatin1String("-isystem"))) {
                const QString include = QStringLiteral("-I") + option.mid(8);
                includes.append(quotedIfBlank(include));
                includeWords.append(include);
            }
        }
        MacroMap macros = getMacros(element, configuration);
        macros.insert(QStringLiteral("DEFINES"),
                      defines.join(QLatin1Char(' ')).replace(QLatin1Char('"'), QStringLiteral("\\\"")));
        macros.insert(QStringLiteral("INCLUDES"), includes.join(QLatin1Char(' ')));
        // The command is split before macros are expanded, so that no value (a file name with a
        // blank or a quote) becomes extra arguments; a word that is just the define or include
        // list stands for each of its options.
        for (const QString &word : splitCommandLine(userCommand)) {
            if (word == QLatin1String("$(DEFINES)"))
                arguments += defineWords;
            else if (word == QLatin1String("$(INCLUDES)"))
                arguments += includeWords;
            else
                arguments.append(systemMacros->replaceMacros(macros, word, true, true));
        }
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
