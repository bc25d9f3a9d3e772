/*
 * Runs the emulated board inside a server process. One loop gives the core its turns while the
 * link's listener answers requests, and both take the board's lock, so a request and a turn never
 * overlap. After each reply the serving side also runs the core for a while.
 */
#include "BoardServer.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

EmulatedCortexM::Model exampleBoardModel()
{
    EmulatedCortexM::Model model = EmulatedCortexM::model("cortex-m3");
    model.ramSize = 0x400000;
    return model;
}

int serveBoard(SharedBoard &board, int port, int limitSeconds, uint64_t instructionsPerTurn)
{
    // Port zero means there is no listener to reach, so no port is printed.
    if (!port)
        return 1;
    // Output to a pipe is buffered in full; without the flush a waiting parent would not see the
    // port.
    std::printf("%d\n", port);
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        board.run(instructionsPerTurn);
        // The poll does not wait, so the core keeps turning. End of input reads as 0 and ends the
        // loop; bytes that do arrive are dropped.
        if (::poll(&input, 1, 0) > 0) {
            char byte;
            if (::read(STDIN_FILENO, &byte, 1) <= 0)
                break;
        }
    }
    return 0;
}

void applyFaultArguments(SharedBoard &board, int argc, char **argv)
{
    // Units are decimal; the address uses base 0, so 0x-prefixed hex works too.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "pull=", 5) == 0)
            board.pullCableAfter(std::strtoull(argv[i] + 5, nullptr, 10));
        else if (std::strncmp(argv[i], "die=", 4) == 0)
            board.dieOnceWritten(uint32_t(std::strtoul(argv[i] + 4, nullptr, 0)));
        else if (std::strcmp(argv[i], "nohalt") == 0)
            board.faults().noHalt = true;
}

BoardLinkServer::BoardLinkServer(SharedBoard &board, Handler handler, uint64_t instructionsPerRequest)
    : board(board), handler(std::move(handler)), instructionsPerRequest(instructionsPerRequest),
      listener([this](int descriptor) { serve(descriptor); })
{
}

void BoardLinkServer::serve(int descriptor)
{
    BoardMessage request;
    while (!listener.stopping() && BoardLink::receiveFrame(descriptor, request)) {
        // work() runs under the same hold as the handler, so a fault it raises is in force for
        // this request.
        const BoardMessage reply = board.locked([&] {
            board.work();
            return handler(request);
        });
        if (!BoardLink::sendFrame(descriptor, reply))
            return;
        // A program set running is well on its way before the host looks again.
        board.run(instructionsPerRequest);
    }
}
