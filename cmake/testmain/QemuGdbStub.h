#pragma once
// The command line of a qemu board that starts halted and waits for a debugger on a loopback
// port, without a display, monitor or serial line: how every peer test starts its board.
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
