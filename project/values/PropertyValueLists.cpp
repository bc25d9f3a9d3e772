#include "Builder.h"
#include "FileNameClasses.h"
#include "GenericPropertyClass.h"
#include "ProjectElement.h"
#include "PropertyValueGroupClass.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>

namespace {
// The language variant of a list property that a build action reads besides the general one.
QString variantSuffix(int buildAction)
{
    switch (buildAction) {
    case 2:
        return QStringLiteral("_c_only");
    case 3:
        return QStringLiteral("_cpp_only");
    case 4:
        return QStringLiteral("_asm_only");
    default:
        return QString();
    }
}

// An absolute directory in its clean form; the trailing separator stays, as the compiler saw it.
QString cleanIncludeDirectory(const QString &item)
{
    if (!QDir::isAbsolutePath(item))
        return item;
    QString clean = QDir::cleanPath(item);
    if (item.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}
}

QStringList StandardProjectSystem::getPropertyValueList(ProjectElement *element, PropertyClass *propertyClass,
                                                        const QString &configuration, const QString &prefix,
                                                        bool expand, bool escapedSplit, bool escapeQuotes)
{
    if (!propertyClass)
        return {};
    const QString value = getPropertyValue(element, propertyClass, configuration);
    if (value.isEmpty())
        return {};
    QStringList items =
        escapedSplit ? splitStringList(value, false) : value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Expanding after splitting keeps a macro value holding ";" inside its one item.
    if (expand)
        items = expandMacrosInList(element, configuration, items);
    for (QString &item : items) {
        if (escapeQuotes)
            item.replace(QLatin1Char('"'), QLatin1String("\\\""));
        item.prepend(prefix);
    }
    return items;
}

QStringList StandardProjectSystem::expandMacrosInList(ProjectElement *element, const QString &configuration,
                                                      const QStringList &list)
{
    const auto hasMacro = [](const QString &item) { return item.contains(QLatin1Char('$')); };
    if (std::none_of(list.begin(), list.end(), hasMacro))
        return list;
    const MacroMap macros = getMacros(element, configuration);
    QStringList expanded;
    expanded.reserve(list.size());
    for (const QString &item : list)
        expanded.append(hasMacro(item) ? systemMacros->replaceMacros(macros, item, true, true) : item);
    return expanded;
}

QStringList StandardProjectSystem::languageList(ProjectElement *element, const QString &configuration,
                                                const QString &name, int buildAction, const QString &prefix,
                                                bool escapedSplit, bool escapeQuotes)
{
    const QByteArray latin1 = name.toLatin1();
    QStringList list = getPropertyValueList(element, ProjectSystem::findPropertyClass(latin1.constData()),
                                            configuration, prefix, true, escapedSplit, escapeQuotes);
    const QString suffix = variantSuffix(buildAction);
    if (!suffix.isEmpty())
        list += getPropertyValueList(element,
                                     ProjectSystem::findPropertyClass((latin1 + suffix.toLatin1()).constData()),
                                     configuration, prefix, true, escapedSplit, escapeQuotes);
    return list;
}

QStringList StandardProjectSystem::getDefineOptions(ProjectElement *element, const QString &configuration,
                                                    int buildAction, bool escapedSplit, bool escapeQuotes)
{
    return languageList(element, configuration, QStringLiteral("c_preprocessor_definitions"), buildAction,
                        QStringLiteral("-D"), escapedSplit, escapeQuotes);
}

QStringList StandardProjectSystem::getUndefineOptions(ProjectElement *element, const QString &configuration,
                                                      int buildAction, bool escapedSplit, bool escapeQuotes)
{
    return languageList(element, configuration, QStringLiteral("c_preprocessor_undefinitions"), buildAction,
                        QStringLiteral("-U"), escapedSplit, escapeQuotes);
}

QStringList StandardProjectSystem::getPathList(ProjectElement *element, const QString &configuration,
                                               int buildAction, bool escapedSplit, bool escapeQuotes)
{
    QStringList words = languageList(element, configuration, QStringLiteral("c_user_include_directories"),
                                     buildAction, QString(), escapedSplit, escapeQuotes);
    for (QString &word : words) {
        const QString directory = cleanIncludeDirectory(word);
        word = escapeQuotes ? QStringLiteral("-I\"") + directory + QLatin1Char('"') : QStringLiteral("-I") + directory;
    }
    return words;
}

void StandardProjectSystem::getIncludeFileList(ProjectElement *element, const QString &configuration,
                                               int buildAction, QStringList &list)
{
    list += languageList(element, configuration, QStringLiteral("c_include_files"), buildAction, QString(), true,
                         true);
}

void StandardProjectSystem::getMacroFileList(ProjectElement *element, const QString &configuration, int buildAction,
                                             QStringList &list)
{
    list += languageList(element, configuration, QStringLiteral("c_macros_files"), buildAction, QString(), true,
                         true);
}

QString StandardProjectSystem::getPropertyValueWithMacros(ProjectElement *element, PropertyClass *propertyClass,
                                                          const QString &configuration, const MacroMap &extraMacros)
{
    if (!propertyClass)
        return QString();
    MacroMap macros = getMacros(element, configuration);
    for (auto it = extraMacros.constBegin(); it != extraMacros.constEnd(); ++it)
        macros.insert(it.key(), it.value());
    return systemMacros->replaceMacros(macros, getPropertyValue(element, propertyClass, configuration), true, true);
}

void StandardProjectSystem::addLinkPatchCommand(ProjectElement *element, const QString &configuration,
                                                const QString &targetPath, Builder *builder)
{
    MacroMap extra;
    extra.insert(QStringLiteral("TargetPath"), targetPath);
    const QString command = getPropertyValueWithMacros(
        element, findPropertyClass(QStringLiteral("linker_patch_build_command")), configuration, extra);
    const QStringList arguments = splitCommandLine(command);
    if (arguments.isEmpty())
        return;
    PropertyClass *directoryClass = findPropertyClass(QStringLiteral("linker_patch_build_command_wd"));
    const QString directory = directoryClass ? getExpandedPropertyValue(element, directoryClass, configuration)
                                             : QString();
    // The command writes no file of its own: naming the command text as its output would have a
    // failed run delete the user's script.
    builder->runCommand(directory, arguments, QString());
}

void StandardProjectSystem::appendOptions(const QList<GenericPropertyClass *> &classes, ProjectElement *element,
                                          const QString &configuration, QStringList &list, const QString &variant)
{
    for (GenericPropertyClass *option : classes) {
        if (!option->variant().isEmpty() && option->variant() != variant)
            continue;
        const QString value = getExpandedPropertyValue(element, option, configuration);
        if (option->type() == PropertyType::Enumeration) {
            const QString optionText = option->optionText(value);
            if (optionText.isEmpty())
                continue;
            // The appended text names element things (such as its directory), never global ones.
            const QString append = option->appendText().isEmpty()
                                       ? QString()
                                       : systemMacros->replaceMacros(getMacros(element, configuration),
                                                                     option->appendText(), false, false);
            for (const QString &part : optionText.split(QLatin1Char(';')))
                list.append(part + append);
            continue;
        }
        const QString &switchText = option->specialValueText();
        if (value.isEmpty() || switchText.isEmpty())
            continue;
        for (const QString &item : splitStringList(expandMacros(element, value, configuration), false))
            list.append(QLatin1Char('-') + switchText + item);
    }
}

QMap<QString, QString> StandardProjectSystem::getPropertyValueTable(ProjectElement *element,
                                                                    const QString &configuration)
{
    QMap<QString, QString> table;
    for (auto it = nameRegistry.constBegin(); it != nameRegistry.constEnd(); ++it)
        table.insert(it.key(), getPropertyValue(element, it.value(), configuration));
    for (PropertyValueGroupClass *group :
         propertyGroupsOfFile(globalPropertyGroupFile(element, configuration), usesCPlusPlus(element, configuration)))
        if (!table.contains(group->name()))
            table.insert(group->name(), getPropertyGroupValue(element, configuration, group));
    return table;
}
