#pragma once
// The command line of a qemu board that starts halted and waits for a debugger on a loopback
// port, without a display, monitor or serial line: how every peer test starts its board.
#include "FreePort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstring>
#include <unistd.h>

inline QStringList qemuGdbStubArguments(const QString &machine, int port, const QString &kernel = QString())
{
    QStringList arguments{"-M", machine, "-nographic", "-monitor", "none", "-serial", "none",
                          "-S", "-gdb", QStringLiteral("tcp:127.0.0.1:%1").arg(port)};
    if (!kernel.isEmpty())
        arguments << "-kernel" << kernel;
    return arguments;
}

// True when the process itself listens on the loopback port. That a connection is accepted is no
// proof: the port can belong to another test's board, which keeps the connection waiting behind
// its own debugger and never answers.
inline bool processListensOn(qint64 pid, int port)
{
    QSet<QString> sockets;
    const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fdFolder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t length = ::readlink(QFile::encodeName(fdFolder + QLatin1Char('/') + fd).constData(), target,
                                          sizeof target - 1);
        if (length > 0 && std::strncmp(target, "socket:[", 8) == 0)
            sockets.insert(QString::fromLatin1(target + 8, int(length) - 9));
    }
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString listening = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const QByteArray &line : table.readAll().split('\n')) {
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields[1].endsWith(listening.toLatin1()) && fields[3] == "0A" &&
            sockets.contains(QString::fromLatin1(fields[9])))
            return true;
    }
    return false;
}

// Starts the board on a free port, set in port, and returns once the board itself listens there;
// false when qemu does not run. A port free when chosen can be taken by another test before qemu
// binds it; qemu then ends, and another port is tried.
inline bool startQemuGdbStub(QProcess &qemu, const QString &machine, int &port, const QString &kernel = QString())
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        port = freeLocalPort();
        qemu.start("qemu-system-arm", qemuGdbStubArguments(machine, port, kernel));
        if (!qemu.waitForStarted(30000))
            return false;
        while (qemu.state() == QProcess::Running) {
            if (processListensOn(qemu.processId(), port))
                return true;
            qemu.waitForFinished(20);
        }
    }
    return false;
}

// What gdb-multiarch prints for the commands, run in batch against the board halted at the ELF's
// entry; the board is ended after.
inline QString gdbOnQemu(const QString &machine, const QString &elf, const QStringList &commands)
{
    int port = 0;
    QProcess qemu;
    if (!startQemuGdbStub(qemu, machine, port, elf))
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
