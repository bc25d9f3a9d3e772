// The target window's additions to the main window's hooks: the status-bar fields' commands, the
// scripts' target object and JTAG players, the Targets window's view of the solution and the
// editors of the debug project lists.
#include "HalvaneWindow.h"

#include <dialogs/DebugAdditionalConfigurationsEditor.h>
#include <dialogs/DebugAdditionalProjectsEditor.h>
#include <options/HalvaneEnvironmentOptionsDialog.h>
#include <targets/TargetWindow.h>

#include <base/core/HException.h>
#include <base/core/SystemMacros.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/labels/TextIconLabel.h>
#include <project/StandardProjectSystem.h>
#include <script/ESContext.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>
#include <script/ESProperty.h>
#include <script/builtins/ESNativeGlobal.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <target/core/TargetInterface.h>
#include <target/stapl/STAPLParser.h>

namespace {
// None means the target window has no editor of its own for the property, so the caller falls back
// to CorvelWindow.
enum class DebugListEditor { None, Projects, Configurations };

// Picks the editor from the property's class name alone. hasPropertyEditor and
// createPropertyEditor both ask here, so the promise of an editor and the editor made can't
// disagree; a new list property needs adding only in this function.
DebugListEditor debugListEditorFor(const PropertyValue *value, const StandardProjectSystem *system)
{
    // A null value, no project system or a system without a solution all give a null class, and so
    // None. The && tests bind before the ?:, so propertyClass() is reached only when all three
    // hold.
    const PropertyClass *property = value && system && system->solution ? value->propertyClass() : nullptr;
    if (!property)
        return DebugListEditor::None;
    const QString &name = property->name();
    if (name == QLatin1String("debug_load_additional_projects") || name == QLatin1String("debug_dependent_projects"))
        return DebugListEditor::Projects;
    if (name == QLatin1String("debug_additional_configurations"))
        return DebugListEditor::Configurations;
    return DebugListEditor::None;
}
} // namespace

void HalvaneWindow::makeConnections()
{
    // The base class makes its connections first; the rest adds the target window's own on top of
    // them.
    CorvelWindow::makeConnections();
    // The window starts disconnected, its status field saying so.
    connectTargetInterface(nullptr, true, nullptr, QString());
    if (targetDeviceLabel) {
        connect(targetDeviceLabel, &CorvelLabel::contextMenuRequested, this, &HalvaneWindow::targetContextMenuRequested);
        // The double click goes straight to the action's activate, so it is connected only when
        // the Targets window exists and has a focus action. The context menu works without either.
        if (targetWindow && targetWindow->focusAction())
            connect(targetDeviceLabel, &CorvelLabel::doubleClicked, targetWindow->focusAction(), &CorvelAction::activate);
    }
    if (secondStatusLabel) {
        connect(secondStatusLabel, &CorvelLabel::contextMenuRequested, this, &HalvaneWindow::cycleCounterMenuRequested);
        connect(secondStatusLabel, &CorvelLabel::doubleClicked, this, &HalvaneWindow::cycleCounterReset);
    }
    // The lookup can come back null, in which case the setting is simply not watched.
    if (EnvironmentPropertyValue *unity = environmentSetting(QStringLiteral("Environment/Build/Disable Unity Build")))
        connect(unity, &EnvironmentPropertyValue::changed, this, &HalvaneWindow::environmentPropertyChanged);
}

void HalvaneWindow::registerScriptObjects(ESContext *context)
{
    registerTargetScriptObjects(context);
}

// Extends the global object the base class has filled. The TargetInterface name is defined only
// while a target interface is set, so a script run without one finds no such global rather than an
// object with no functions.
void HalvaneWindow::registerTargetScriptObjects(ESContext *context)
{
    CorvelWindow::registerScriptObjects(context);
    const QString packages = systemMacros()->systemMacro(QStringLiteral("PackagesDir"));
    // An empty PackagesDir macro adds no directory, so load() is not given an empty path to
    // search.
    if (ESNativeGlobal *global = context->nativeGlobal(); global && !packages.isEmpty())
        global->addLoadDirectory(packages);
    if (!targetInterface)
        return;
    ESObjectRecord *object = context->newPlainObject();
    const ESValue value = esObjectValue(object);
    // DontEnum keeps the name out of a script's for-in loop over the global object, though a
    // script can still use it directly.
    context->put(context->globalObject, ESAttribute::DontEnum, esInternName(QStringLiteral("TargetInterface")), &value);
    // The functions go on the same record that was just published under the global name.
    targetInterface->registerScriptFunctions(context, object);
}

void HalvaneWindow::runScript(const Path &path, const QString &text)
{
    const QString name = path.toString();
    // The suffix test is case sensitive: "chain.jam" goes to the JTAG player, while "chain.JAM" is
    // run by the base class as an ordinary script.
    if (!name.endsWith(QLatin1String(".jam")) && !name.endsWith(QLatin1String(".stapl")) &&
        !name.endsWith(QLatin1String(".stp"))) {
        CorvelWindow::runScript(path, text);
        return;
    }
    // With no connection the player takes the target selected in the targets window when it has
    // raw JTAG access; a probe target opens for raw JTAG alone for the run.
    TargetInterface *selected = nullptr;
    // The selected target is borrowed only without a connection. With one, selected stays null and
    // the player's interface setting is left untouched.
    if (!targetInterface && TargetWindow::availableJTAG(TargetWindow::selectedTargetInterface())) {
        selected = TargetWindow::selectedTargetInterface();
        try {
            // The target needs the active project and configuration before the player uses it. A
            // failure is shown and ends the run before the interface is handed to the player, so
            // there is nothing to take back.
            selected->setProject(activeProjectElement(), buildConfiguration());
        } catch (const HException &error) {
            displayError(messageOf(error), false);
            return;
        }
        STAPLParser::setTargetInterface(selected);
    }
    // Takes the borrowed interface back on every way out, a throw from compile included. It is
    // declared before the player, so it is destroyed after it: the player never outlives the
    // interface it was given.
    struct Restore {
        bool borrowed;
        ~Restore()
        {
            if (borrowed)
                STAPLParser::setTargetInterface(nullptr);
        }
    } restore{selected != nullptr};
    STAPLParser player;
    player.compile(name, text);
}

void HalvaneWindow::solutionOpened()
{
    // The base class goes first, so the Targets window gets currentProjectSystem as it stands once
    // the opening is done.
    CorvelWindow::solutionOpened();
    if (targetWindow)
        targetWindow->setProjectSystem(currentProjectSystem);
}

void HalvaneWindow::solutionClosed()
{
    CorvelWindow::solutionClosed();
    // The null clears the window's view of the solution, so it doesn't go on showing the projects
    // of the closed one.
    if (targetWindow)
        targetWindow->setProjectSystem(nullptr);
}

EnvironmentOptionsDialog *HalvaneWindow::createEnvironmentOptionsDialog()
{
    return new HalvaneEnvironmentOptionsDialog(this);
}

bool HalvaneWindow::hasPropertyEditor(PropertyValue *value)
{
    return debugListEditorFor(value, currentProjectSystem) != DebugListEditor::None ||
           CorvelWindow::hasPropertyEditor(value);
}

PropertyEditor *HalvaneWindow::createPropertyEditor(PropertyValue *value)
{
    // None leaves the switch by break and reaches the base class, as does a value whose solution
    // has gone since hasPropertyEditor was asked.
    switch (debugListEditorFor(value, currentProjectSystem)) {
    case DebugListEditor::Projects:
        return new DebugAdditionalProjectsEditor(value, this);
    case DebugListEditor::Configurations:
        return new DebugAdditionalConfigurationsEditor(value, this);
    case DebugListEditor::None:
        break;
    }
    return CorvelWindow::createPropertyEditor(value);
}
