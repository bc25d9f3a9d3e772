#pragma once
// OpenOCD through a remote_bitbang server already listening at port: the adapter, then the
// commands (the chain, "init" and what follows), then "shutdown". Answers what it printed, and
// sets started, where given, to whether it ran at all.
#include <QProcess>
#include <QStringList>

inline QString runOpenOcd(int port, const QStringList &commands, bool *started = nullptr)
{
    QStringList arguments;
    for (const QString &c : QStringList{"adapter driver remote_bitbang", "remote_bitbang host 127.0.0.1",
                                        QString("remote_bitbang port %1").arg(port), "transport select jtag",
                                        "gdb_port disabled", "tcl_port disabled", "telnet_port disabled"}
                                  + commands + QStringList{"shutdown"})
        arguments << "-c" << c;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openocd", arguments);
    const bool ran = process.waitForStarted(5000);
    if (started)
        *started = ran;
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAll());
}
