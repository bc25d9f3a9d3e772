#pragma once
// One OpenOCD session over an emulated board's JTAG pins through remote_bitbang, for the peer
// test and the benchmark: the commands run after the adapter set-up, then OpenOCD shuts down.
// Answers what OpenOCD printed; the work it did is counted at the board and the server.
#include "EmulatedDebugConnector.h"
#include "OpenOcdProcess.h"
#include "RemoteBitbangServer.h"

struct ARMDOpenOcd {
    QString output;
    unsigned long long commandsServed = 0;

    ARMDOpenOcd(EmulatedDebugConnector &board, const QStringList &commands)
    {
        RemoteBitbangServer server(board);
        const int port = server.start();
        output = runOpenOcd(port, commands);
        server.stop();
        commandsServed = server.commandsServed();
    }
};
