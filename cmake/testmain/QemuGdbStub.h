#pragma once
// The command line of a qemu board that starts halted and waits for a debugger on a loopback
// port, without a display, monitor or serial line: how every peer test starts its board.
#include "FreePort.h"

#include <QProcess>
#include <QString>
#include <QStringList>

inline QStringList qemuGdbStubArguments(const QString &machine, int port, const QString &kernel = QString())
{
    QStringList arguments{"-M", machine, "-nographic", "-monitor", "none", "-serial", "none",
                          "-S", "-gdb", QStringLiteral("tcp:127.0.0.1:%1").arg(port)};
    if (!kernel.isEmpty())
        arguments << "-kernel" << kernel;
    return arguments;
}

// Starts the board on a free port, set in port; false when qemu does not run. A port free when
// chosen can be taken by another test's connection before qemu binds it; qemu then ends at once,
// and another port is tried.
inline bool startQemuGdbStub(QProcess &qemu, const QString &machine, int &port, const QString &kernel = QString())
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        port = freeLocalPort();
        qemu.start("qemu-system-arm", qemuGdbStubArguments(machine, port, kernel));
        if (!qemu.waitForStarted(5000))
            return false;
        if (!qemu.waitForFinished(300))
            return true;
    }
    return false;
}

// What gdb-multiarch prints for the commands, run in batch against the board halted at the ELF's
// entry; the board is ended after.
inline QString gdbOnQemu(const QString &machine, const QString &elf, const QStringList &commands)
{
    const int port = freeLocalPort();
    QProcess qemu;
    qemu.start("qemu-system-arm", qemuGdbStubArguments(machine, port, elf));
    if (!qemu.waitForStarted(5000))
        return QString();
    QStringList arguments{"-batch", "-nx", elf, "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
    for (const QString &command : commands)
        arguments << "-ex" << command;
    QProcess gdb;
    gdb.start("gdb-multiarch", arguments);
    gdb.waitForFinished(30000);
    const QString output = QString::fromUtf8(gdb.readAllStandardOutput());
    qemu.kill();
    qemu.waitForFinished(5000);
    return output;
}
