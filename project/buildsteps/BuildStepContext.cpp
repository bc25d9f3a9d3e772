#include "BuildStepContext.h"
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "FileNameClasses.h"
#include "Idler.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <utility>
#include <vector>

QString quotedList(const QStringList &files)
{
    QStringList quoted;
    quoted.reserve(files.size());
    for (const QString &file : files)
        quoted.append(QLatin1Char('"') + file + QLatin1Char('"'));
    return quoted.join(QLatin1Char(' '));
}

StepMacros StepMacros::target(const QString &path, const QString &relative)
{
    StepMacros macros;
    macros.set(QStringLiteral("TargetPath"), path);
    macros.set(QStringLiteral("RelTargetPath"), relative);
    return macros;
}

QString BuildStepContext::name() const
{
    return StandardProjectSystem::elementName(element);
}

void BuildStepContext::begin(const QString &text)
{
    builder->beginStep(element, text, configuration, 0);
}

void BuildStepContext::end()
{
    builder->endStep(element, configuration);
}

void BuildStepContext::stepDone()
{
    if (idler)
        idler->stepDone(element, configuration);
}

QString BuildStepContext::reachOutput(int action)
{
    stepDone();
    return system->outputPathFor(action, element, configuration, false);
}

QString BuildStepContext::value(const char *property)
{
    return system->namedPropertyValue(element, property, configuration);
}

QString BuildStepContext::expanded(const char *property)
{
    return system->expandMacros(element, value(property), configuration);
}

QStringList BuildStepContext::valueList(const char *property)
{
    return system->getPropertyValueList(element, system->ProjectSystem::findPropertyClass(property), configuration,
                                        QString(), true, true, false);
}

QString BuildStepContext::projectPath(const QString &path) const
{
    return resolvedAgainst(projectDirectory, path);
}

QList<QStringList> BuildStepContext::commandParts(const char *property, const QString &separator,
                                                  const StepMacros &macros)
{
    const QString raw = value(property);
    QList<QStringList> parts;
    if (raw.trimmed().isEmpty())
        return parts;
    MacroMap map = system->getMacros(element, configuration);
    for (auto it = macros.texts.constBegin(); it != macros.texts.constEnd(); ++it)
        map.insert(it.key(), it.value());
    for (auto it = macros.lists.constBegin(); it != macros.lists.constEnd(); ++it)
        map.insert(it.key(), quotedList(it.value()));
    const QStringList texts = separator.isEmpty() ? QStringList(raw) : raw.split(separator, Qt::SkipEmptyParts);
    for (const QString &text : texts) {
        QStringList words;
        for (const QString &word : splitCommandLine(text)) {
            if (word.startsWith(QLatin1String("$(")) && word.endsWith(QLatin1Char(')'))) {
                auto list = macros.lists.constFind(word.mid(2, word.size() - 3));
                if (list != macros.lists.constEnd()) {
                    words += *list;
                    continue;
                }
            }
            const QString expandedWord =
                word.contains(QLatin1Char('$')) ? system->systemMacros->replaceMacros(map, word, true, true) : word;
            // A word that was only a macro with no value is no argument.
            if (!expandedWord.isEmpty() || !word.contains(QLatin1Char('$')))
                words.append(expandedWord);
        }
        if (!words.isEmpty())
            parts.append(words);
    }
    return parts;
}

int BuildStepContext::runParts(const QList<QStringList> &parts, const QString &workingDirectory,
                               const QString &outputFile)
{
    for (const QStringList &arguments : parts)
        builder->runCommand(workingDirectory, arguments, outputFile);
    return parts.size();
}

int BuildStepContext::runUserStep(const QString &title, const char *property, const QString &separator,
                                  const StepMacros &macros, const char *directoryProperty, bool createDirectory,
                                  const QString &outputFile)
{
    const QList<QStringList> parts = commandParts(property, separator, macros);
    if (parts.isEmpty())
        return 0;
    const QString directory = workingDirectory(directoryProperty, createDirectory);
    begin(title);
    runParts(parts, directory, outputFile);
    end();
    return parts.size();
}

QString BuildStepContext::workingDirectory(const char *property, bool create)
{
    // Relative to the project, as every other path of a step, and not to wherever the program runs.
    const QString directory = projectPath(expanded(property));
    if (create && !directory.isEmpty())
        QDir().mkpath(directory);
    return directory;
}

bool BuildStepContext::targetExists(const QString &relative, QString &fullPath, qint64 &time, bool requireNonEmpty)
{
    return StandardProjectSystem::checkBuildInput(projectDirectory, relative, fullPath, time, builder, quiet(),
                                                  requireNonEmpty);
}

bool BuildStepContext::dependenciesUpToDate(const QString &target, qint64 time, const QStringList &inputs)
{
    return StandardProjectSystem::dependenciesUpToDate(projectDirectory, target, time, inputs, builder, quiet(),
                                                       QString());
}

bool BuildStepContext::optionsUnchanged(const QString &target, qint64 time, int action, const QStringList &inputs)
{
    // In UTC: a local time would look up the time zone for every step.
    return system->optionsUpToDate(element, configuration,
                                         QDateTime::fromMSecsSinceEpoch(time / 1000000, Qt::UTC), action, builder,
                                         quiet()) &&
           system->optionValuesUnchanged(element, configuration, target, time, action, builder, quiet(), inputs);
}

void BuildStepContext::recordOptions(const QString &target, int action, const QStringList &inputs)
{
    // An exported build runs elsewhere, or never: the targets here keep the options they were built with.
    if (!(flags & BuildFlag::Export))
        system->recordOptionValues(element, configuration, target, action, inputs);
}

bool BuildStepContext::proceedsToBuild(const QString &target, int action, const QStringList &inputs)
{
    if (noBuild())
        return false;
    // A refused value is never recorded: the next build compares with what was really built.
    if (!choiceValuesKnown(action))
        return false;
    recordOptions(target, action, inputs);
    return true;
}

bool BuildStepContext::choiceValuesKnown(int action)
{
    if (action < 0 || action >= 11)
        return true;
    // Errors are rare: only they are put in name order, not every class of the step.
    std::vector<std::pair<const PropertyClass *, QString>> errors;
    for (PropertyClass *propertyClass : system->propertySet[action]) {
        // Only a choice has values outside its list: no other class's value needs working out.
        if (propertyClass->type() != PropertyType::Enumeration && propertyClass->type() != PropertyType::Boolean)
            continue;
        QString error = propertyClass->unknownChoiceText(
            system->getPropertyValue(element, propertyClass, configuration), propertyClass->name());
        if (!error.isEmpty())
            errors.emplace_back(propertyClass, std::move(error));
    }
    if (errors.empty())
        return true;
    std::sort(errors.begin(), errors.end(),
              [](const auto &a, const auto &b) { return a.first->name() < b.first->name(); });
    begin(QStringLiteral("Checking Property Values"));
    for (const auto &error : errors)
        builder->error(error.second);
    end();
    return false;
}

void BuildStepContext::reportUpToDate(const QString &relative, const char *end)
{
    if (!quiet())
        builder->message(QLatin1Char('\'') + relative + QLatin1String(end));
}
