// An emulated AN385 board (Cortex-M3, 4 MiB of code and of RAM) behind an emulated ZY1000 on
// loopback TCP, for running the command-line tools against hardware in another process. It prints
// its port, then serves until its standard input closes or its time limit passes.
#include "BoardServer.h"
#include "EmulatedZy1000.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    const int limitSeconds = argc > 1 ? std::atoi(argv[1]) : 120;
    EmulatedBoard board(exampleBoardModel(), EmulatedBoard::Wiring());
    SharedBoard shared(board);
    EmulatedZy1000 adapter(shared);
    return serveBoard(shared, adapter.port(), limitSeconds);
}
