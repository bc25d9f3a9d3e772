#pragma once
// What a GDB session starts with, as the window-side debugger reads it from the debugged project
// and the host settings.
#include <QString>
#include <QStringList>

#include <functional>

struct GDBSessionOptions
{
    // "/gdb" (an empty tool-chain directory) means "gdb" from the search path.
    QString gdbExecutable = QStringLiteral("gdb");
    QStringList gdbAdditionalOptions;
    bool loadGdbinit = true;
    bool consoleOutput = true;
    bool debugOutput = false;
    bool prettyPrinting = true;
    QString programPath;
    // The program's arguments, without its own name.
    QStringList programArguments;
    bool runInTerminal = true;
    // "Debug Terminal/TTY": a terminal device given to the program as it is.
    QString terminalDevice;
    // "Debug Terminal/Debug Terminal Command Line", trimmed and expanded for the project.
    QString terminalCommandLine;

    // An empty remote target debugs locally.
    QString remoteTarget;
    bool sshProtocol = true;
    QStringList sshAdditionalOptions;
    QString gdbserverExecutable = QStringLiteral("gdbserver");
    QString remoteExecutable;
    QString remoteSysroot;
    QString localSysroot;

    // The system macros of the window (for the terminal bridge's path); unchanged without them.
    std::function<QString(const QString &)> expandSystemMacros;
    // The remote process to attach to; a null text cancels.
    std::function<QString()> askRemoteProcessId;
};
