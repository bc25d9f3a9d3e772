#pragma once
// One OpenOCD session over an emulated board's JTAG pins through remote_bitbang, for the peer
// test and the benchmark: the commands run after the adapter set-up, then OpenOCD shuts down.
// Answers what OpenOCD printed; the work it did is counted at the board and the server.
#include "EmulatedDebugConnector.h"
#include "RemoteBitbangServer.h"

#include <QProcess>
#include <QStringList>

struct ARMDOpenOcd {
    QString output;
    unsigned long long commandsServed = 0;

    ARMDOpenOcd(EmulatedDebugConnector &board, const QStringList &commands)
    {
        RemoteBitbangServer server(board);
        const int port = server.start();
        QStringList arguments;
        for (const QString &c : QStringList{"adapter driver remote_bitbang", "remote_bitbang host 127.0.0.1",
                                            QString("remote_bitbang port %1").arg(port), "transport select jtag",
                                            "gdb_port disabled", "tcl_port disabled", "telnet_port disabled"}
                                    + commands + QStringList{"shutdown"})
            arguments << "-c" << c;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("openocd", arguments);
        process.waitForFinished(120000);
        server.stop();
        output = QString::fromUtf8(process.readAll());
        commandsServed = server.commandsServed();
    }
};
