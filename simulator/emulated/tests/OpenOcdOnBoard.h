#pragma once
// OpenOCD driving an emulated board's JTAG chain (by default a 7-bit TAP, the Cortex-M debug port, a
// 5-bit TAP), or any connector's, through its remote_bitbang adapter: the commands run after "init",
// and what it printed.
#include "EmulatedBoard.h"
#include "OpenOcdProcess.h"
#include "RemoteBitbangServer.h"

#include <QStringList>
#include <gtest/gtest.h>

// OpenOCD through a remote_bitbang server already listening at port; a run that does not start fails
// the test.
inline QString openOcdAt(int port, const QStringList &commands)
{
    bool started = false;
    const QString output = runOpenOcd(port, commands, &started);
    EXPECT_TRUE(started);
    return output;
}

// OpenOCD on any connector's JTAG pins, through a server of its own.
inline QString openOcdOn(EmulatedDebugConnector &connector, const QStringList &commands)
{
    RemoteBitbangServer server(connector);
    const int port = server.start();
    EXPECT_NE(port, 0);
    const QString output = openOcdAt(port, commands);
    server.stop();
    return output;
}

// The chain of the Cortex-M boards: a 7-bit TAP, the debug port, a 5-bit TAP.
inline QStringList cortexMChain()
{
    return {"jtag newtap post tap -irlen 7 -expected-id 0x0ba0a477", "jtag newtap chip cpu -irlen 4 -expected-id 0x4ba00477",
            "jtag newtap pre tap -irlen 5 -expected-id 0x06413041", "dap create chip.dap -chain-position chip.cpu",
            "target create chip.cpu cortex_m -dap chip.dap -work-area-phys 0x20008000 -work-area-size 0x4000"};
}

// OpenOCD over the board with the chain and target set up by `setup`.
inline QString openOcd(EmulatedBoard &board, const QStringList &commands, const QStringList &setup = cortexMChain())
{
    return openOcdOn(board, setup + QStringList{"init"} + commands);
}
