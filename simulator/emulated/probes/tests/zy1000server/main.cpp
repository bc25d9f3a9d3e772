// An emulated AN385 board (Cortex-M3, 4 MiB of code and of RAM) behind an emulated ZY1000 on
// loopback TCP, or with "bitbang" behind a remote_bitbang server for OpenOCD, for running the
// command-line tools against hardware in another process. It prints its port, then serves until
// its standard input closes or its time limit passes. Arguments: the time limit in seconds, then
// optionally "bitbang", "pull=UNITS" to pull the cable after so many TCK clocks, and "nohalt".
#include "BoardServer.h"
#include "EmulatedZy1000.h"
#include "RemoteBitbangServer.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    const int limitSeconds = argc > 1 ? std::atoi(argv[1]) : 120;
    EmulatedBoard board(exampleBoardModel(), EmulatedBoard::Wiring());
    SharedBoard shared(board);
    applyFaultArguments(shared, argc, argv);
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "bitbang") == 0) {
            RemoteBitbangServer server(shared);
            return serveBoard(shared, server.start(), limitSeconds);
        }
    EmulatedZy1000 adapter(shared);
    return serveBoard(shared, adapter.port(), limitSeconds);
}
