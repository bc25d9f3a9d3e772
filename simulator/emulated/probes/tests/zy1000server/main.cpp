// An emulated AN385 board (Cortex-M3, 4 MiB of code and of RAM) behind an emulated ZY1000 on
// loopback TCP, for running the command-line tools against hardware in another process. It prints
// its port, then serves until its standard input closes or its time limit passes, so that a test
// that dies cannot leave it running.
#include "EmulatedBoard.h"
#include "EmulatedZy1000.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <cstdio>
#include <cstdlib>

namespace {

// The core runs freely as a board's does, not only while the adapter clocks it: the adapter's
// thread and the running core take turns on the board.
class SharedBoard : public EmulatedDebugConnector
{
    template <typename Work>
    auto locked(Work work) const
    {
        std::lock_guard<std::mutex> hold(mutex);
        return work();
    }

public:
    explicit SharedBoard(EmulatedBoard &board) : board(board) {}
    bool clockJtag(bool tms, bool tdi) override { return locked([&] { return board.clockJtag(tms, tdi); }); }
    bool tdo() const override { return locked([&] { return board.tdo(); }); }
    bool clockSwd(bool hostDrives, bool swdio) override
    {
        return locked([&] { return board.clockSwd(hostDrives, swdio); });
    }
    void setTestReset(bool asserted) override { locked([&] { board.setTestReset(asserted); }); }
    void setSystemReset(bool asserted) override { locked([&] { board.setSystemReset(asserted); }); }
    bool systemReset() const override { return locked([&] { return board.systemReset(); }); }
    double targetVoltage() const override { return board.targetVoltage(); }
    void run(uint64_t instructions) { locked([&] { board.core().advance(instructions); }); }

private:
    EmulatedBoard &board;
    mutable std::mutex mutex;
};

} // namespace

int main(int argc, char **argv)
{
    const int limitSeconds = argc > 1 ? std::atoi(argv[1]) : 120;
    EmulatedCortexM::Model model = EmulatedCortexM::model("cortex-m3");
    model.ramSize = 0x400000;
    EmulatedBoard board(model, EmulatedBoard::Wiring());
    SharedBoard shared(board);
    EmulatedZy1000 adapter(shared);
    if (!adapter.port())
        return 1;
    std::printf("%d\n", adapter.port());
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        shared.run(20000);
        if (::poll(&input, 1, 0) > 0) {
            char byte;
            if (::read(STDIN_FILENO, &byte, 1) <= 0)
                break;
        }
    }
    return 0;
}
