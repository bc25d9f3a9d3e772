// Run control of the GDB session: start, attach, continue, interrupt, steps, the poll that
// follows GDB's records and the program's terminal, and the end of a session.
#include "GDBHostDebugger.h"
#include "GDBLogPanes.h"

#include <toolchain/gcc/hostdebug/GDBMIRecord.h>
#include <toolchain/gcc/hostdebug/GDBMIResult.h>

#include <base/core/HException.h>
#include <base/core/SystemServices.h>

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {
const int stopWait = 10000;
const int exitWait = 30000;
} // namespace

void GDBHostDebugger::startDebugging(const QString &, bool)
{
    if (!remoteMode)
        resume(QStringLiteral("-exec-run"), QStringLiteral("-exec-run failed"));
    else if (!attachRequested)
        resume(QStringLiteral("-exec-continue"), QStringLiteral("-exec-continue failed"));
}

void GDBHostDebugger::attach()
{
    if (!remoteMode)
        attachToProcess(chooseProcess());
}

void GDBHostDebugger::attachToProcess(const QString &processId)
{
    if (remoteMode)
        return;
    if (processId.isNull())
        throw HException("attach cancelled");
    // A process is named by its number and nothing else reaches the command.
    if (processId.isEmpty() || !std::all_of(processId.begin(), processId.end(), [](QChar c) { return c.isDigit(); }))
        throw HException((QStringLiteral("cannot attach to process ") + processId).toStdString());
    const unsigned stopsBefore = stopCount;
    require(QStringLiteral("-target-attach ") + processId, "done", QStringLiteral("cannot attach to process ") + processId);
    // GDB answers before the attached program has stopped: a continue before that stop is refused,
    // and a thread selection then can bring GDB down. Only records are read until the stop.
    QElapsedTimer timer;
    timer.start();
    QString token, rest;
    char kind = 0;
    while (stopCount == stopsBefore && timer.elapsed() < stopWait && gdbProcess->state() == QProcess::Running)
        if (!readRecord(token, kind, rest))
            gdbProcess->waitForReadyRead(5);
    continueExecution();
}

void GDBHostDebugger::continueExecution()
{
    resume(QStringLiteral("-exec-continue"), QStringLiteral("cannot continue"));
}

void GDBHostDebugger::stop()
{
    if (remoteMode)
        sendCommand(QStringLiteral("-exec-interrupt --all"), nullptr);
    else if (inferiorPid != 0)
        QTx::interruptProcess(int(inferiorPid));
}

void GDBHostDebugger::stepInto(bool instruction)
{
    resume(instruction ? QStringLiteral("-exec-step-instruction") : QStringLiteral("-exec-step"),
           QStringLiteral("cannot step into"));
}

void GDBHostDebugger::stepOver(bool instruction)
{
    resume(instruction ? QStringLiteral("-exec-next-instruction") : QStringLiteral("-exec-next"),
           QStringLiteral("cannot step over"));
}

void GDBHostDebugger::stepOut(ElfDwarfFrame *)
{
    // GDB finishes the selected frame: the innermost one is selected first, whatever was asked.
    require(QStringLiteral("-stack-select-frame 0"), "done", QStringLiteral("cannot select frame"));
    resume(QStringLiteral("-exec-finish"), QStringLiteral("cannot step out"));
}

bool GDBHostDebugger::setNextStatement(const QString &programFile, const Path &file, int line)
{
    // GDB would slide a line without code to the next one that has some: the program stays put.
    if (sourceLineToAddresses(programFile, file, line) == ~uint64_t(0))
        return false;
    // The file name is one argument, whatever characters it holds.
    const QString source = file.toString();
    if (sendCommand(QStringLiteral("-break-insert -t --source %1 --line %2").arg(encodeCString(source)).arg(line),
                    nullptr) != QLatin1String("done"))
        return false;
    // As any resume: the stop at the old line, still standing until GDB's "running" record, is not the jump's.
    try {
        resume(QStringLiteral("-exec-jump ") + encodeCString(source + QLatin1Char(':') + QString::number(line)),
               QStringLiteral("cannot jump"));
    } catch (const HException &) {
        return false;
    }
    return waitForStop(stopWait);
}

bool GDBHostDebugger::poll()
{
    if (!gdbProcess)
        return stopped;
    QString token, rest;
    char kind = 0;
    readAvailable();
    while (receiveBuffer.contains(QLatin1Char('\n')))
        readRecord(token, kind, rest);
    readProgramTerminal();
    // A GDB that ended without saying so leaves nothing to wait for.
    if (gdbProcess->state() != QProcess::Running && programExitCode.isEmpty())
        noteLostSession(QStringLiteral("gdb-stopped"));
    if (stopped && failure.isEmpty())
        refreshAfterStop();
    return stopped;
}

void GDBHostDebugger::readProgramTerminal()
{
    if (inferiorPtyFd == -1)
        return;
    if (terminalPtyFd != -1) {
        forwardAvailableBytes(inferiorPtyFd, terminalPtyFd);
        forwardAvailableBytes(terminalPtyFd, inferiorPtyFd);
        return;
    }
    char buffer[4096];
    for (;;) {
        int available = 0;
        if (ioctl(inferiorPtyFd, FIONREAD, &available) != 0 || available < 1)
            return;
        const ssize_t count = ::read(inferiorPtyFd, buffer, sizeof buffer);
        if (count <= 0)
            return;
        terminalOutput(QString::fromLocal8Bit(buffer, int(qstrnlen(buffer, uint(count)))));
    }
}

void GDBHostDebugger::refreshAfterStop()
{
    if (!registerList.isEmpty()) {
        GDBMIResult reply;
        if (sendCommand(QStringLiteral("-data-list-changed-registers"), &reply) == QLatin1String("done"))
            for (const QString &number : reply.stringList(QStringLiteral("changed-registers.*")))
                if (GDBRegister *changed = findRegister(number.toUInt()))
                    changed->valueValid = false;
    }
    if (!currentThread && !threads.empty())
        currentThread = threads.front();
    selectThread(currentThread, true);
    refreshThreads();
}

void GDBHostDebugger::refreshThreads()
{
    GDBMIResult reply;
    if (sendCommand(QStringLiteral("-thread-info"), &reply) != QLatin1String("done"))
        return;
    for (GDBMIResult *entry : reply.findAll(QStringLiteral("threads.*"))) {
        GDBThread *thread = findThread(entry->string(QStringLiteral("id")));
        if (!thread)
            continue;
        const QString targetId = entry->string(QStringLiteral("target-id"));
        thread->setName(targetId.startsWith(QLatin1String("Thread ")) ? targetId.mid(7) : targetId);
        thread->setFunctionName(entry->string(QStringLiteral("frame.func")));
        thread->setAddressText(entry->string(QStringLiteral("frame.addr")));
        thread->setState(entry->string(QStringLiteral("state")));
    }
}

void GDBHostDebugger::endDebugSession()
{
    if (gdbProcess) {
        if (!remoteMode && inferiorPid != 0 && !attachRequested)
            QTx::interruptProcess(int(inferiorPid));
        if (remoteMode && !stopped) {
            sendCommand(QStringLiteral("-exec-interrupt --all"), nullptr);
            waitForStop(stopWait);
        }
        // A GDB that stopped answering is not asked again: it would hold the IDE for the full waits.
        if (failure.isEmpty())
            sendCommand(QStringLiteral("-gdb-exit"), nullptr);
        if (!failure.isEmpty() || !gdbProcess->waitForFinished(exitWait))
            gdbProcess->kill();
        gdbProcess->waitForFinished(1000);
        delete gdbProcess;
        gdbProcess = nullptr;
    }
    programFileName.clear();
    receiveBuffer.clear();
    qDeleteAll(registerList);
    registerList.clear();
    typeCache.clear();
    sourceAddressMap.clear();
    // Nobody holds the session's breakpoints any more: the windows forgot theirs when it ended.
    qDeleteAll(breakpoints);
    breakpoints.clear();
    hitBreakpointSet.clear();
    clearFrames();
    clearThreads();
    inferiorPid = 0;
    stopped = true;
    closeProgramTerminal();
}
