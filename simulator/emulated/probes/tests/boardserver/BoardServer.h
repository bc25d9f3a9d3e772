#pragma once
// What every board server process shares: the emulated board its probe and its running core take
// turns on, the loop that keeps the core running until the server's input closes or its time
// limit passes (so that a test that dies cannot leave it behind), and a loopback server of
// link requests, each answered with the board held.
#include "BoardLink.h"
#include "EmulatedBoard.h"
#include "LoopbackListener.h"

#include <cstdlib>
#include <functional>
#include <mutex>

// The core runs freely as a board's does, not only while a probe drives it.
class SharedBoard : public EmulatedDebugConnector
{
public:
    explicit SharedBoard(EmulatedBoard &board) : board(board) {}

    template <typename Work>
    auto locked(Work work) const
    {
        std::lock_guard<std::mutex> hold(mutex);
        return work();
    }

    bool clockJtag(bool tms, bool tdi) override
    {
        return locked([&] {
            work();
            return board.clockJtag(tms, tdi);
        });
    }
    bool tdo() const override { return locked([&] { return board.tdo(); }); }
    bool clockSwd(bool hostDrives, bool swdio) override
    {
        return locked([&] {
            work();
            return board.clockSwd(hostDrives, swdio);
        });
    }
    void setTestReset(bool asserted) override { locked([&] { board.setTestReset(asserted); }); }
    void setSystemReset(bool asserted) override { locked([&] { board.setSystemReset(asserted); }); }
    bool systemReset() const override { return locked([&] { return board.systemReset(); }); }
    double targetVoltage() const override { return board.targetVoltage(); }
    void run(uint64_t instructions) { locked([&] { board.runningCore().advance(instructions); }); }

    // The cable comes off once the probe has done this much work (0: never); a unit is a clock of
    // the pins or a request of a probe's link. Call work() with the board held.
    void pullCableAfter(uint64_t units) { workLeft = units; }
    // The server process ends at once, as a killed probe's does, when the probe works on the board
    // after the word at the address changed: a download has reached it. Before serving only.
    void dieOnceWritten(uint32_t address)
    {
        watched = address;
        watching = board.core().memory().readWord(address, watchedValue);
    }
    // Before serving only.
    EmulatedFaults &faults() { return board.faults; }
    void work()
    {
        if (workLeft && --workLeft == 0)
            board.faults.disconnected = true;
        uint32_t now = 0;
        if (watching && board.core().memory().readWord(watched, now) && now != watchedValue)
            std::_Exit(3);
    }

private:
    uint64_t workLeft = 0;
    bool watching = false;
    uint32_t watched = 0, watchedValue = 0;
    EmulatedBoard &board;
    mutable std::mutex mutex;
};

// An AN385-like Cortex-M3 with 4 MiB of code and of RAM, where the example runs.
EmulatedCortexM::Model exampleBoardModel();

// Prints the port, then runs the core until standard input closes or limitSeconds pass, in turns
// of instructionsPerTurn with the board held: a probe's request waits for the turn to end.
int serveBoard(SharedBoard &board, int port, int limitSeconds, uint64_t instructionsPerTurn = 20000);
// The faults a server's optional arguments ask for: "pull=UNITS" (see pullCableAfter),
// "die=ADDRESS" (see dieOnceWritten), "nohalt" (the core ignores halt requests).
void applyFaultArguments(SharedBoard &board, int argc, char **argv);

// Answers one connection at a time on a thread of its own; each request is handled with the
// board held, so the core stands still while a probe works on it.
class BoardLinkServer
{
public:
    using Handler = std::function<BoardMessage(BoardMessage &request)>;
    // The core runs instructionsPerRequest instructions after each reply: a real core runs many
    // thousands while a probe's reply travels, far fewer while a cable's one pin write does.
    BoardLinkServer(SharedBoard &board, Handler handler, uint64_t instructionsPerRequest = 20000);

    int port() const { return listener.port(); }

private:
    void serve(int descriptor);

    SharedBoard &board;
    Handler handler;
    uint64_t instructionsPerRequest;
    LoopbackListener listener;
};
