#pragma once
// The callbacks the ARM window hands to every target of the targets window: logs into the build
// logs, programs from the window's file cache, questions and choices as the window's dialogs.
#include <elfdwarf/ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h>

class ARMHalvaneWindow;
class SymbolicDebuggerInterface;
class SystemMacros;

class ARMCorvelProjectTargetInterfaceHelperFunctions : public ElfDwarfCorvelProjectTargetInterfaceHelperFunctions
{
public:
    // Targets expand their texts with the application's macro table, with or without a solution.
    // What belongs to the main window (its terminal, connected target, debugger and cancel flag)
    // is asked of the ARM main window of the application; without one there is none of it.
    ARMCorvelProjectTargetInterfaceHelperFunctions(BuildLog *messageLog, BuildLog *log, SystemMacros *macros,
                                                   ScriptSystem *scriptSystem, ElfDwarfFiles *files);

    // The solution's project system, whose macros the targets expand; null without a solution.
    void setProjectSystem(StandardProjectSystem *system) { projectSystem = system; }

    // Global and system macros.
    QString expandMacros(const QString &text) override;
    // System macros only; unknown names stay as written.
    QString expandTargetMacrosKeepingUnknown(const QString &text);
    QString expandMacrosNoDefaults(const QString &text) override { return expandTargetMacrosKeepingUnknown(text); }
    // Only the "name=value" definitions.
    QString expandTargetMacrosWith(const QString &text, const QStringList &definitions);
    QString expandMacrosWith(const QString &text, const QStringList &definitions) override
    {
        return expandTargetMacrosWith(text, definitions);
    }

    bool ask(const QString &text) override;
    // The user's stop request, which the load flows poll between chunks.
    bool hostFlag() override;
    QString chooseItem(const QString &title, const QString &label, const QStringList &items) override;
    void terminalWrite(const QString &text) override;
    // What the user typed into the debug terminal, for a target's console.
    int terminalRead() override;
    // The user's "Target/Enable Differential Download", on unless turned off.
    bool environmentFlag() override;
    uint32_t evaluate(const QString &expression) override;
    // The text's value in the current debug project's debugger, outside any source context; 0 when
    // it does not evaluate or no debug project exists yet.
    uint32_t evaluateExpression(const char *text);
    // A script call goes to the window's connected target; false without one.
    bool callTarget(ESContext *context, const TargetScriptCall &call, ESValue *result) override;
    // From the program image the current debug project's debugger loaded; false without one.
    bool readProgramInstruction(uint64_t address, bool thumb, uint32_t &value) override;
    // The code ranges of the programs the current debug project's debugger loaded; none without one.
    void programSections(MemorySegmentList &ranges) override;

private:
    static ARMHalvaneWindow *mainWindow();
    // The main window's current debug project's debugger; null without one.
    static SymbolicDebuggerInterface *currentDebugger();

    SystemMacros *macros;
};
