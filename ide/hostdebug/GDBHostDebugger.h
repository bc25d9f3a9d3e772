#pragma once
// The host debugger over GDB run as a child process in its machine interface: one command at a
// time, each answered by the next result record, with the records GDB sends on its own (stops,
// threads, console output) handled as they arrive. The program runs on a pseudo terminal whose
// output the debugger reads as it arrives and that it writes the user's input to.
#include "GDBBreakpoint.h"
#include "GDBFrame.h"
#include "GDBRegister.h"
#include "GDBSessionOptions.h"
#include "GDBThread.h"
#include "HostDebugger.h"
#include "HostDebuggerTypeCache.h"

#include <elf/dwarf/SourceAddressMap.h>

#include <QList>
#include <memory>
#include <set>
#include <vector>

class GDBMIResult;
class MemoryValueReceiver;
class QProcess;
class QSocketNotifier;

class GDBHostDebugger : public HostDebugger
{
public:
    explicit GDBHostDebugger(CorvelWindow *window);
    ~GDBHostDebugger() override;

    // Session: GDB started and prepared for the program (throws HException with the reason).
    void startSession(const GDBSessionOptions &options, bool attach);
    bool sessionRunning() const { return gdbProcess != nullptr; }
    // The reply's result class ("done", "running", "error", ...) or "timeout", "gdb-stopped",
    // "write-failed"; the reply's results go into result when it is given.
    QString sendCommand(const QString &command, GDBMIResult *result);
    bool readAvailable();
    bool readRecord(QString &token, char &kind, QString &rest);
    void parseAsyncRecord(QString &asyncClass, const QString &rest, GDBMIResult &result);
    // A running program is stopped for the access and runs on after it; accesses nest.
    void beginDebugAccess();
    void endDebugAccess();
    bool waitForStop(int ms);
    bool waitForRunning(int ms);

    // Run control.
    void startDebugging(const QString &startLocation, bool stepInto) override;
    // Local mode: the process the user chooses (chooseProcess), then the program runs on.
    void attach() override;
    void attachToProcess(const QString &processId);
    void continueExecution() override;
    void stop() override;
    void stepInto(bool instruction) override;
    void stepOver(bool instruction) override;
    void stepOut(ElfDwarfFrame *frame) override;
    bool setNextStatement(const QString &programFile, const Path &file, int line);
    bool poll() override;
    bool isRunning() override { return gdbProcess && !stopped; }
    void endDebugSession();

    // Breakpoints.
    GDBBreakpoint *insertBreakpoint(const QString &location);
    DebuggerBreakpoint *setSourceBreakpoint(const QString &program, const Path &file, int32_t line, int ignoreCount,
                                            bool hardware, bool temporary, const QString &action,
                                            const QString &hardwareBreakpoint = QString()) override;
    DebuggerBreakpoint *setExpressionBreakpoint(const EvaluationContext &context, const QString &location,
                                                const QString &access, int ignoreCount, bool hardware, bool temporary,
                                                const QString &action,
                                                const QString &hardwareBreakpoint = QString()) override;
    void deleteBreakpoint(DebuggerBreakpoint *breakpoint) override;
    std::set<DebuggerBreakpoint *> hitBreakpoints() override;
    // The lowest code address of the line; all ones without code or without GDB.
    uint64_t sourceLineToAddresses(const QString &program, const Path &file, int32_t line) override;

    // Threads and frames: a thread's selection loads its frames, each with its arguments.
    void loadFrames();
    void selectThread(GDBThread *thread, bool force);
    // A thread of another debugger selects nothing.
    void setCurrentThread(DebuggerThread *thread) override
    {
        if (auto *own = dynamic_cast<GDBThread *>(thread))
            selectThread(own, false);
    }
    // Throws HException "cannot select frame"; a change of frame forgets the types that depend on it.
    void selectFrame(ElfDwarfFrame *frame);
    GDBFrame *currentFrame() const { return selectedFrame; }

    // Values, from GDB's variable objects; the user's expressions reach GDB as single MI arguments.
    void listLocals(ElfDwarfFrame *frame, VariableListBuilder *builder) override;
    bool listExpression(const EvaluationContext &context, const QString &name, const QString &expression,
                        VariableListBuilder *builder) override;
    // The value as an unsigned 8-byte number; false when GDB cannot give one.
    bool evaluateExpressionValue(const EvaluationContext &context, const QString &expression,
                                 ExpressionValue &value) override;
    void assignExpressionValue(const EvaluationContext &context, const QString &expression,
                               const ExpressionValue &value) override;
    // GDB's value text up to its first blank (a character's number, a pointer without its symbol);
    // empty when GDB cannot evaluate it.
    QString evaluateText(const QString &expression, QString *type = nullptr);
    // The address of what the expression names, as formatAddress gives it; empty without one.
    QString addressOfExpression(const QString &expression);
    bool listNamedExpression(const EvaluationContext &context, const QString &expression, VariableListBuilder *builder);
    void listVariable(const QString &name, const QString &expression, const GDBMIResult &variable,
                      VariableListBuilder *builder);
    void addScalarValue(const QString &name, const QString &expression, const QString &type, const QString &value,
                        VariableListBuilder *builder);
    // Bytes of a pointer of the program.
    int pointerSize() const override = 0;
    const HostDebuggerTypeCache &types() const { return typeCache; }
    int frameCount() const override { return int(frames.size()); }
    ElfDwarfFrame *frame(int index) const override;
    bool frameInfo(ElfDwarfFrame *frame, DebuggerLocation &location) override;
    int threadCount() const override { return int(threads.size()); }
    GDBThread *threadAt(int index) const override;

    // Registers by GDB's numbers, each value asked once per stop; the group is not used.
    const QList<GDBRegister *> &registers(const QString &group);
    // Only the number and the value are used: the registers are those of GDB's selected frame.
    bool readRegister(ElfDwarfFrame *frame, int number, int size, bool flag, uint64_t &value) override;
    bool writeRegister(ElfDwarfFrame *frame, int number, int size, uint64_t value, bool flag) override;
    // Memory moves in pieces of at most 1024 bytes with the program stopped for the access; a piece
    // GDB refuses ends the transfer with false.
    bool readMemoryBytes(uint64_t address, int size, unsigned char *buffer);
    bool writeMemoryBytes(uint64_t address, int size, const unsigned char *buffer);
    // Units of the unit size, little-endian, handed to the receiver; none when a piece cannot be read.
    void readMemory(const EvaluationContext *context, uint64_t address, unsigned byteCount, unsigned unitSize,
                    bool align, MemoryValueReceiver *receiver) override;
    // At most 8 bytes; the outcome is not reported.
    void writeMemoryValue(const EvaluationContext *context, uint64_t address, uint64_t value, int size) override;
    // The disassembly of [rangeStart, rangeEnd], fetched 64 addresses at a time, put at
    // the front of the disassembly records in place of one that covers the same range. With
    // "Disassembly Show Source" each instruction's source line comes before it (a header names the
    // file where it changes), once for the instructions that follow of the same line.
    DisassemblyBlock *disassemble() override;
    // Any address but 0 while a session runs: without one there is no memory to show.
    bool isValidAddress(uint64_t address) override { return gdbProcess && address != 0; }
    void readMemoryForDisplay(uint64_t address, uint32_t length, unsigned char *buffer) override;

    // The program's terminal: typed text goes to it unless an external terminal has it.
    void terminalInput(const QString &text) override;
    virtual QString terminalTTY() = 0;
    virtual QString terminalCommandLine() = 0;

    // 256 bytes either side of the address, clamped at the ends of the 64-bit space.
    void setDisassemblyRange(uint64_t address) override;
    static uint64_t addressBefore(uint64_t address, uint64_t count);
    static uint64_t addressAfter(uint64_t address, uint64_t count);

    GDBBreakpoint *findBreakpoint(const QString &number) const;
    GDBThread *findThread(const QString &id) const;
    void removeThread(GDBThread *thread);
    void clearThreads();
    void clearFrames();
    GDBRegister *findRegister(unsigned number) const;
    static QString formatAddress(uint64_t address);

    // Why the session cannot go on (GDB ended or stopped answering); empty while it can.
    const QString &sessionFailure() const { return failure; }
    // What the last stop record said: its reason, and the signal of a "signal-received" stop.
    const QString &stopReason() const { return lastStopReason; }
    const QString &stopSignal() const { return lastStopSignal; }
    // The program's exit code from GDB's "thread-group-exited"; empty until it exited.
    const QString &exitCode() const { return programExitCode; }
    // How long a command waits for its reply; tests shorten it.
    int replyTimeout = 10000;

protected:
    // The id of the process to attach to; a null text when the user cancelled.
    virtual QString chooseProcess() { return QString(); }
    static void closeDescriptor(int &fd);
    // GDB reported the end of the program: the window ends debugging after the current event.
    virtual void programExited() {}

    QProcess *gdbProcess = nullptr;
    QString programFileName;
    QString receiveBuffer;
    bool stopped = true;
    bool stoppedBeforeAccess = true;
    int debugAccessDepth = 0;
    HostDebuggerTypeCache typeCache;
    std::vector<GDBBreakpoint *> breakpoints;
    std::set<GDBBreakpoint *> hitBreakpointSet;
    std::vector<GDBFrame *> frames;
    GDBFrame *selectedFrame = nullptr;
    std::vector<GDBThread *> threads;
    GDBThread *currentThread = nullptr;
    QList<GDBRegister *> registerList;
    uint64_t inferiorPid = 0;
    SourceAddressMap sourceAddressMap;
    bool lineMapStale = false;
    bool attachRequested = false;
    bool remoteMode = false;
    int inferiorPtyFd = -1;
    // The session's own hold on the program's terminal, so that the master never reads as hung up
    // once the program's last descriptor closes.
    int inferiorSlaveFd = -1;
    int terminalPtyFd = -1;
    QProcess *terminalProcess = nullptr;
    // Output reaches the window as it arrives, also while the program is stopped and nothing polls:
    // the terminal may pass on a line written just before a stop only after GDB reports the stop.
    QSocketNotifier *programTerminalWatch = nullptr;

private:
    void handleStreamOrAsync(char kind, const QString &rest);
    void readProgramTerminal();
    void refreshAfterStop();
    void refreshThreads();
    // The kind and size of a type name: the cache, the built-in names, or a probe of GDB.
    void typeKind(const QString &type, int &kind, int &size);
    // The children of a variable object, access groups ("public", ...) replaced by their members;
    // false when GDB cannot list them. The replies stay in `replies` as long as the children are used.
    bool listChildren(const QString &variable, bool openGroups, std::vector<GDBMIResult *> &children,
                      std::vector<std::unique_ptr<GDBMIResult>> &replies);
    // Sends the command and throws HException with the text unless the reply is `expected`.
    void require(const QString &command, const char *expected, const QString &text);
    // The same for a command that resumes the program.
    void resume(const QString &command, const QString &text);
    QString remoteTargetCommand(const GDBSessionOptions &options, bool attach);
    void openProgramTerminal(const GDBSessionOptions &options);
    void noteLostSession(const QString &resultClass);
    void endTerminalProcess();
    void closeProgramTerminal();

    QString failure;
    // "running" records seen, and their number when the program was last resumed: a program that
    // ran and stopped again between two polls has still run.
    unsigned runCount = 0;
    unsigned runCountAtResume = 0;
    // "stopped" records seen: an attach is complete once GDB reports the attached program stopped.
    unsigned stopCount = 0;
    QString lastStopReason, lastStopSignal, programExitCode;
};

// Copies what the source descriptor has ready to the destination, in chunks of at most 4096
// bytes, until nothing is left; false when a read or write fails.
bool forwardAvailableBytes(int from, int to);
// Why the external terminal program did not start.
QString terminalFailureText(const QString &terminal);
// The text as one word for the shell on the remote side, written between the single quotes of the
// local shell that GDB runs the command in: every character a shell treats specially is escaped
// (a blank gets a backslash, a single quote leaves the local quotes for a moment).
QString remoteShellWord(const QString &text);
// Each blank preceded by a backslash, for a remote command line.
QString escapeSpaces(const QString &text);
