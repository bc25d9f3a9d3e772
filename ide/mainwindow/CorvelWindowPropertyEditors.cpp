// The window's own editor dialogs for a few project options and the floating-point format
// setting, and the project commands that run them on the active project.
#include "CorvelWindow.h"

#include <gui/dialogs/FileDialog.h>
#include <ide/dialogs/BatchBuildConfigurationsEditor.h>
#include <ide/dialogs/FilterEditor.h>
#include <ide/dialogs/FloatingPointFormatEditor.h>
#include <ide/dialogs/InheritedConfigurationEditor.h>
#include <ide/dialogs/LinkOrderPropertyEditor.h>
#include <ide/dialogs/ProjectDependencyEditor.h>
#include <ide/projectexplorer/DynamicFolderEditor.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/DynamicFolderPropertyValue.h>
#include <project/elements/ProjectElement.h>
#include <settings/FilterPropertyClass.h>
#include <settings/PropertyClass.h>

#include <memory>

namespace {
enum class SpecialEditor { None, FloatingPointFormat, Dependencies, BatchBuild, Inherited, Filter, DynamicFolder, LinkOrder };

// The single place that decides which editor a value gets; hasPropertyEditor and
// createPropertyEditor both ask it, so they cannot disagree. A null value, or one without a
// property class, gets none.
SpecialEditor specialEditorFor(PropertyValue *value, bool projectModel)
{
    const PropertyClass *property = value ? value->propertyClass() : nullptr;
    if (!property)
        return SpecialEditor::None;
    const QString name = property->name();
    // This is an environment setting, not a project option, so it is matched before the project
    // model is required and can be edited with no solution open.
    if (name == QLatin1String("Environment/Debugger/Floating Point Format Display"))
        return SpecialEditor::FloatingPointFormat;
    if (!projectModel)
        return SpecialEditor::None;
    if (name == QLatin1String("project_dependencies"))
        return SpecialEditor::Dependencies;
    if (name == QLatin1String("batch_build_configurations"))
        return SpecialEditor::BatchBuild;
    if (name == QLatin1String("inherited_configurations"))
        return SpecialEditor::Inherited;
    // A filter is recognised by its class or by its name. The type of the value then decides: one
    // that belongs to a dynamic folder opens the folder's editor, any other the plain filter
    // editor.
    if (dynamic_cast<const FilterPropertyClass *>(property) || name == QLatin1String("filter"))
        return dynamic_cast<DynamicFolderPropertyValue *>(value) ? SpecialEditor::DynamicFolder : SpecialEditor::Filter;
    // These three options share one editor, so choosing any of them opens the same dialog.
    if (name == QLatin1String("path") || name == QLatin1String("recurse") || name == QLatin1String("exclude"))
        return SpecialEditor::DynamicFolder;
    if (name == QLatin1String("inputs_order"))
        return SpecialEditor::LinkOrder;
    return SpecialEditor::None;
}
} // namespace

bool CorvelWindow::hasPropertyEditor(PropertyValue *value)
{
    // The project system pointer serves as the flag here: null means no project model.
    return specialEditorFor(value, currentProjectSystem) != SpecialEditor::None;
}

// Returns a new dialog, or null when the value has no special editor. Callers must handle the
// null, and editProjectOption deletes the dialog itself when it is done.
PropertyEditor *CorvelWindow::createPropertyEditor(PropertyValue *value)
{
    switch (specialEditorFor(value, currentProjectSystem)) {
    case SpecialEditor::FloatingPointFormat:
        return new FloatingPointFormatEditor(value, this);
    case SpecialEditor::Dependencies:
        return new ProjectDependencyEditor(value, this, true);
    case SpecialEditor::BatchBuild:
        return new BatchBuildConfigurationsEditor(value, this);
    case SpecialEditor::Inherited:
        return new InheritedConfigurationEditor(value, this);
    case SpecialEditor::Filter: {
        // The patterns of all the file dialog's filters are joined into one flat list for the
        // editor, without the filters they came from.
        QStringList patterns;
        for (const FileFilter &filter : fileDialog->filters())
            patterns.append(filter.patterns);
        return new FilterEditor(value, this, patterns);
    }
    case SpecialEditor::DynamicFolder:
        return new DynamicFolderEditor(value, this);
    case SpecialEditor::LinkOrder:
        return new LinkOrderPropertyEditor(value, nullptr);
    case SpecialEditor::None:
        break;
    }
    return nullptr;
}

// Edits the value of the option in "Common" with the window's editor for it, for the project of the
// element selected in the explorer, else for the active project.
static void editProjectOption(CorvelWindow *window, const char *option)
{
    StandardProjectSystem *system = window->projectSystem();
    ProjectElement *selected = system && projectWindow ? projectWindow->currentElement() : nullptr;
    // The selected element may lie outside any project, in which case this is null and the active
    // project is used, just as when nothing is selected.
    ProjectElement *project = selected ? StandardProjectSystem::projectOf(selected) : nullptr;
    if (!project && system)
        project = system->findProject(window->activeProjectName());
    // A project is found only through a system, so a non-null project guarantees that system can
    // be used here and below. An unknown option ends the command quietly.
    PropertyClass *property = project ? system->findPropertyClass(option) : nullptr;
    if (!property)
        return;
    // The editor is handed the address of this local value. Declared before the editor, it is
    // destroyed after it, and that order must stay.
    ProjectPropertyValue value(system, property, QStringLiteral("Common"), project);
    std::unique_ptr<PropertyEditor> editor(window->createPropertyEditor(&value));
    if (!editor)
        return;
    // The editor is loaded with the value before it is shown; the option changes only if the
    // dialog is accepted.
    editor->setPropertyValue(&value);
    if (editor->exec() != QDialog::Accepted)
        return;
    value.setPropertyValue(editor->valueText());
    // The explorer is told after the new value is stored, so that what it shows can follow.
    if (projectWindow)
        projectWindow->projectPropertiesChanged(project);
}

// Both commands differ only in the option name, which must match one that specialEditorFor knows;
// otherwise no editor is made and nothing happens.
void CorvelWindow::editProjectDependencies()
{
    editProjectOption(this, "project_dependencies");
}

void CorvelWindow::editBatchBuildConfigurations()
{
    editProjectOption(this, "batch_build_configurations");
}
