/*
 * Translates between the path a project property shows and the one it stands for. setFileName
 * shortens a path to a macro form, and fileName expands that form again with the macros of the
 * same element and configuration. Both rely on projectElementOf, and a value that is no project
 * property goes through without macros.
 */
#include "FileSystemLocationSelectorComboBox.h"

#include <base/core/Path.h>
#include <base/core/SystemMacros.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

namespace {
// The output-file type, which has no name of its own in the property files.
constexpr int outputFileType = 18;

// The project element of a project property, with the system that keeps it; null otherwise.
ProjectElement *projectElementOf(PropertyValue *value, StandardProjectSystem *&system)
{
    // Each cast may fail, and a null value fails the first one. A non-null result therefore proves
    // that the value is a ProjectPropertyValue and that system is set, which the callers'
    // static_casts and calls rely on.
    auto *project = dynamic_cast<ProjectPropertyValue *>(value);
    system = project ? dynamic_cast<StandardProjectSystem *>(project->projectSystem()) : nullptr;
    return system ? dynamic_cast<ProjectElement *>(project->element()) : nullptr;
}

QStringList replaceMacroNames()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *names =
        settings ? settings->builtinValue(QStringLiteral("Environment/Project Explorer/Filename Replace Macros")) : nullptr;
    // ProjectDir comes last, so a configured macro that also fits is preferred; without settings
    // it is the only name.
    return (names ? names->stringListValue() : QStringList()) << QStringLiteral("ProjectDir");
}
} // namespace

int fileSelectorModeForProperty(int type)
{
    if (type == PropertyType::DirPath)
        return 1;
    return type == outputFileType ? 2 : 0;
}

FileSystemLocationSelectorComboBox::FileSystemLocationSelectorComboBox(PropertyValue *propertyValue, QWidget *parent)
    : FileSelectorComboBox(fileSelectorModeForProperty(propertyValue && propertyValue->propertyClass() ? propertyValue->propertyClass()->type() : -1), parent, nullptr),
      value(propertyValue)
{
}

QString FileSystemLocationSelectorComboBox::fileName() const
{
    StandardProjectSystem *system = nullptr;
    ProjectElement *element = projectElementOf(value, system);
    const QString text = FileSelectorComboBox::fileName();
    if (!element)
        return text;
    return system->expandMacros(element, text, static_cast<ProjectPropertyValue *>(value)->configuration());
}

void FileSystemLocationSelectorComboBox::setFileName(const QString &text)
{
    StandardProjectSystem *system = nullptr;
    ProjectElement *element = projectElementOf(value, system);
    // Text that already holds a macro is kept as typed, so it is not rewritten a second time.
    if (!element || text.contains(QLatin1String("$("))) {
        FileSelectorComboBox::setFileName(text);
        return;
    }
    MacroMap macros = system->getMacros(element, static_cast<ProjectPropertyValue *>(value)->configuration());
    if (const SystemMacros *table = element->systemMacros)
        macros = SystemMacros::mergeMacroMaps(SystemMacros::mergeMacroMaps(table->systemMacros(), table->globalMacros()),
                                              macros);
    const Path path(text);
    const QString directory = path.directoryPath(false);
    const QString file = path.fileName();
    for (const QString &name : replaceMacroNames()) {
        const QString base = macros.value(name);
        QString relative;
        // A relative path beginning with ".." lies outside the macro's directory, so the next name
        // is tried.
        if (base.isEmpty() || !Path::relativePath(base, directory, relative) || relative.startsWith(QLatin1String("..")))
            continue;
        const QString prefix = QStringLiteral("$(") + name + QStringLiteral(")/");
        // With ProjectDir as "/p", "/p/src/main.c" has the relative part "src" and becomes
        // "$(ProjectDir)/src/main.c"; "/p/main.c" has an empty one and becomes
        // "$(ProjectDir)/main.c", without a doubled slash.
        FileSelectorComboBox::setFileName(relative.isEmpty() ? prefix + file : prefix + relative + QLatin1Char('/') + file);
        return;
    }
    FileSelectorComboBox::setFileName(path.toString());
}
