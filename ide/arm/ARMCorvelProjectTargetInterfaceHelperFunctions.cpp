/*
 * Answers what a target asks of its surroundings while it is loaded, run or debugged. Questions
 * about the terminal, the cancel flag and the connected target go through mainWindow(), and those
 * about the program go one step further through currentDebugger(). Both are looked up again at
 * each call, so a change of window or debug project is seen at once and no pointer to either is
 * kept. Where one of them is absent the answer is neutral: false, 0, -1 or nothing done. Macro
 * texts depend only on the table given to the constructor.
 */
#include "ARMCorvelProjectTargetInterfaceHelperFunctions.h"
#include "ARMHalvaneWindow.h"

#include <base/core/MacroMaps.h>
#include <base/loadfile/MemorySegmentList.h>
#include <base/core/SystemMacros.h>
#include <base/link/ExpressionValue.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/dialogs/CorvelDialog.h>
#include <target/core/TargetInterface.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QInputDialog>

// The macro table is kept as a plain pointer and not freed here, so it must outlive this object.
// It may be null, in which case the expansions return their text unchanged.
ARMCorvelProjectTargetInterfaceHelperFunctions::ARMCorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, SystemMacros *macros, ScriptSystem *scriptSystem, ElfDwarfFiles *files)
    : ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(messageLog, log, nullptr, scriptSystem, files),
      macros(macros)
{
}

ARMHalvaneWindow *ARMCorvelProjectTargetInterfaceHelperFunctions::mainWindow()
{
    // The cast gives null both when there is no window and when the window is of another kind, so
    // callers have to check the result.
    return qobject_cast<ARMHalvaneWindow *>(corvelWindow);
}

SymbolicDebuggerInterface *ARMCorvelProjectTargetInterfaceHelperFunctions::currentDebugger()
{
    ARMHalvaneWindow *window = mainWindow();
    return window ? window->currentDebugProjectDebugger() : nullptr;
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::hostFlag()
{
    ARMHalvaneWindow *window = mainWindow();
    return window && window->isOperationCancelled();
}

int ARMCorvelProjectTargetInterfaceHelperFunctions::terminalRead()
{
    ARMHalvaneWindow *window = mainWindow();
    // -1 is also what readTargetTerminal() returns when nothing was typed, so a target sees a
    // missing window as a silent terminal.
    return window ? window->readTargetTerminal() : -1;
}

QString ARMCorvelProjectTargetInterfaceHelperFunctions::expandMacros(const QString &text)
{
    // The expansions differ in the two flags: the first admits the global macros, the second the
    // system macros. Here both are on.
    return macros ? macros->replaceMacros(MacroMap(), text, true, true) : text;
}

QString ARMCorvelProjectTargetInterfaceHelperFunctions::expandTargetMacrosKeepingUnknown(const QString &text)
{
    return macros ? macros->replaceMacros(MacroMap(), text, false, true) : text;
}

QString ARMCorvelProjectTargetInterfaceHelperFunctions::expandTargetMacrosWith(const QString &text,
                                                                             const QStringList &definitions)
{
    // With both flags off, only the given definitions can match. Without a macro table even those
    // are not applied.
    return macros ? macros->replaceMacros(makeMacroMap(definitions), text, false, false) : text;
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::ask(const QString &text)
{
    // Enter agrees and Escape declines, and any result other than Yes counts as no.
    return CorvelMessageBox::ask(CorvelMessageBox::Question, QStringLiteral("Target system query"), QString(), text,
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton) == CorvelDialog::Yes;
}

QString ARMCorvelProjectTargetInterfaceHelperFunctions::chooseItem(const QString &title, const QString &label,
                                                                   const QStringList &items)
{
    bool chosen = false;
    const QString item =
        QInputDialog::getItem(QApplication::activeWindow(), title, label, items, 0, false, &chosen);
    // On cancel getItem() still returns the preselected first item, so only the flag tells a
    // choice from a cancel.
    return chosen ? item : QString();
}

void ARMCorvelProjectTargetInterfaceHelperFunctions::terminalWrite(const QString &text)
{
    if (ARMHalvaneWindow *window = mainWindow())
        window->writeTargetTerminal(text);
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::environmentFlag()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Target/Enable Differential Download"));
    // A setting that does not exist counts as on, like one that was never turned off.
    return !value || value->boolValue();
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::readProgramInstruction(uint64_t address, bool thumb,
                                                                            uint32_t &value)
{
    SymbolicDebuggerInterface *debugger = currentDebugger();
    // Without a debugger the caller's value is left untouched, so it may be used only after true.
    return debugger && debugger->readProgramInstruction(address, thumb, value);
}

void ARMCorvelProjectTargetInterfaceHelperFunctions::programSections(MemorySegmentList &ranges)
{
    if (SymbolicDebuggerInterface *debugger = currentDebugger())
        debugger->codeSegments(ranges);
}

uint32_t ARMCorvelProjectTargetInterfaceHelperFunctions::evaluate(const QString &expression)
{
    return evaluateExpression(expression.toUtf8().constData());
}

uint32_t ARMCorvelProjectTargetInterfaceHelperFunctions::evaluateExpression(const char *text)
{
    SymbolicDebuggerInterface *debugger = currentDebugger();
    if (!debugger)
        return 0;
    try {
        ExpressionValue value;
        // The value is cut to its low 32 bits: 0x100000001 comes back as 1. A real 0 cannot be
        // told from a failure.
        if (debugger->evaluateExpressionValue(EvaluationContext{}, QString::fromUtf8(text), value))
            return uint32_t(value.toUnsigned());
    } catch (...) {
        // A target asking for a value it cannot have gets 0, whatever went wrong.
    }
    return 0;
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::callTarget(ESContext *context, const TargetScriptCall &call,
                                                                ESValue *result)
{
    ARMHalvaneWindow *window = mainWindow();
    TargetInterface *target = window ? window->connectedTargetInterface() : nullptr;
    if (!target)
        return false;
    // The result true says that a target was there to take the call, not that the script
    // succeeded. Without a target the result is not written.
    target->callScriptFunction(context, this, call, result);
    return true;
}
