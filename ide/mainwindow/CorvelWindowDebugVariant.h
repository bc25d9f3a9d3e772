#pragma once
// What a main-window variant answers about its target and does for a debug session: the queries the
// command states read, and the debug operations the commands call. The window itself answers
// neither; each variant overrides what its target can do.
#include <QString>

#include <cstdint>

class ElfDwarfFrame;
class ObjectFileInterface;
class Path;
class ProjectElement;
class SymbolicDebuggerInterface;

class CorvelWindowDebugVariant
{
public:
    virtual ~CorvelWindowDebugVariant() = default;

    // Target and debugger capabilities the variants answer.
    virtual bool targetBusy() { return false; }
    virtual bool isTargetConnected() { return false; }
    virtual bool hasDebugTarget() { return false; }
    virtual bool canDebug() { return true; }
    virtual bool canAttach() { return true; }
    virtual bool canRun() { return true; }
    virtual bool canLoad() { return true; }
    virtual bool canAccessMemory() { return true; }
    virtual bool targetCapabilityBit4() { return true; }
    virtual bool canVerify() { return true; }
    virtual bool canRestart() { return true; }
    virtual QString targetDescription() { return QString(); }
    virtual bool confirmStopDebugging() = 0;

    // Debug control: what the window variants do for a debug session, and the start of one.
    virtual int debugTargetCount() = 0;
    // Not null while debugging (mode 2 or 3).
    virtual SymbolicDebuggerInterface *debugger() = 0;
    // The debugger the run control and the poll drive; a window that owns one debugger for its
    // whole life answers it in and out of a session, so its callers test the session themselves.
    virtual SymbolicDebuggerInterface *currentDebugger() { return debugger(); }
    // One walk over the debug sessions' debuggers: the first, then each next one until null. With
    // one target the walk yields its debugger once and the name is empty.
    virtual SymbolicDebuggerInterface *firstDebugger() { return debugger(); }
    virtual SymbolicDebuggerInterface *nextDebugger() { return nullptr; }
    virtual QString debuggerName() { return QString(); }
    virtual void startDebugging(ProjectElement *project, const QString &configuration, int flags) = 0;
    virtual void executeProject(ProjectElement *project, const QString &configuration) = 0;
    virtual void verifyProject(ProjectElement *project, const QString &configuration) = 0;
    virtual void programProject(ProjectElement *, const QString &) {}
    virtual void continueExecution(bool) {}
    // Stops the debugged program, on every connected target with allTargets; a window that cannot
    // debug ignores it.
    virtual void breakExecution(bool /*allTargets*/) {}
    virtual void step(bool, bool, bool) {}
    virtual void stepOut(ElfDwarfFrame *) {}
    // The source file's 1-based line as a temporary breakpoint, or the program counter moved there;
    // false when the debugger cannot. The editors ask for their caret line.
    virtual bool runToLine(const Path &, int) { return false; }
    virtual bool setNextStatement(const Path &, int) { return false; }
    // The debugger of a program.
    virtual SymbolicDebuggerInterface *findDebugger(ProjectElement *, const QString &) { return debugger(); }
    // Makes the session of that program the current one, where a variant debugs several.
    virtual void switchToDebugProject(ProjectElement *, const QString &) {}
    // The reader of a built program for the memory summary and the symbol views, given back with
    // deleteObjectFileInterface; none here, the variants read their files.
    virtual ObjectFileInterface *createObjectFileInterface(const Path &, bool /*withoutDwarf*/) { return nullptr; }
    virtual void deleteObjectFileInterface(ObjectFileInterface *) {}
};
