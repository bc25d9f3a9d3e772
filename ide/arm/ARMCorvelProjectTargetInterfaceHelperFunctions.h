#pragma once
// The callbacks the ARM window hands to every target of the targets window: logs into the build
// logs, programs from the window's file cache, questions and choices as the window's dialogs.
#include <elfdwarf/ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h>

#include <functional>

class SymbolicDebuggerInterface;
class SystemMacros;
class TargetInterface;

class ARMCorvelProjectTargetInterfaceHelperFunctions : public ElfDwarfCorvelProjectTargetInterfaceHelperFunctions
{
public:
    // What the window does for its targets: show their output.
    struct Window
    {
        std::function<void(const QString &)> terminalWrite;
        // The window's connected target and its current debug project's debugger; null for none.
        std::function<TargetInterface *()> connectedTarget;
        std::function<SymbolicDebuggerInterface *()> currentDebugger;
        // A typed byte as 0 to 255; -1 when nothing was typed.
        std::function<int()> terminalRead;
        // The window's cancel flag, set by its cancel command.
        std::function<bool()> stopRequested;
    };

    // Targets expand their texts with the application's macro table, with or without a solution.
    ARMCorvelProjectTargetInterfaceHelperFunctions(BuildLog *messageLog, BuildLog *log, SystemMacros *macros,
                                                   ScriptSystem *scriptSystem, ElfDwarfFiles *files, Window window);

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
    bool hostFlag() override { return window.stopRequested && window.stopRequested(); }
    QString chooseItem(const QString &title, const QString &label, const QStringList &items) override;
    void terminalWrite(const QString &text) override;
    // What the user typed into the debug terminal, for a target's console.
    int terminalRead() override { return window.terminalRead ? window.terminalRead() : -1; }
    // The user's "Target/Enable Differential Download", on unless turned off.
    bool environmentFlag() override;
    uint32_t evaluate(const QString &expression) override;
    // The text's value in the current debug project's debugger, outside any source context; 0 when
    // it does not evaluate or no debug project exists yet.
    uint32_t evaluateExpression(const char *text);
    // A script call goes to the window's connected target; without one, to the target of the
    // window's own debug session. False when neither exists.
    bool callTargetScriptFunction(ESContext *context, const TargetScriptCall &call, ESValue *result);
    bool callTarget(ESContext *context, const TargetScriptCall &call, ESValue *result) override;
    // From the program image the current debug project's debugger loaded; false without one.
    bool readProgramInstruction(uint64_t address, bool thumb, uint32_t &value) override;
    // The code ranges of the programs the current debug project's debugger loaded; none without one.
    void programSections(MemorySegmentList &ranges) override;

private:
    SystemMacros *macros;
    Window window;
};
