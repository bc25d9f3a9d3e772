#pragma once
// TCK cycles and adapter calls per 32-bit word of target memory that OpenOCD takes to write and
// read on the emulated three-TAP chain over remote_bitbang, for the benchmarks that compare an
// adapter with it on the same chain, counted at the emulated TAP.
#include "ARMDOpenOcd.h"
#include "EmulatedBoard.h"

#include <cstdint>
#include <cstdio>

namespace ARMDOpenOcdMemory {

constexpr uint32_t ram = 0x20000000;
constexpr unsigned words = 256;

inline EmulatedBoard::Wiring chainWiring()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    return wiring;
}

struct Work {
    double tck = 0, calls = 0;
};
struct Figures {
    Work write, read;
};

// One OpenOCD session on a fresh board; the work counted at the board and the server. A session
// whose words did not arrive, or did not come back, is reported.
inline Work openOcd(const QStringList &commands, bool checkWritten = false, bool checkRead = false)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), chainWiring());
    const ARMDOpenOcd session(board, QStringList{"jtag newtap post tap -irlen 7 -expected-id 0x0ba0a477",
                                                 "jtag newtap chip cpu -irlen 4 -expected-id 0x4ba00477",
                                                 "jtag newtap pre tap -irlen 5 -expected-id 0x06413041",
                                                 "dap create chip.dap -chain-position chip.cpu",
                                                 "target create chip.cpu cortex_m -dap chip.dap", "init", "halt"}
                                         + commands);
    const QString &output = session.output;
    uint32_t last = 0;
    board.core().memory().readWord(ram + 4 * (words - 1), last);
    if (checkWritten && last != 0x01000193u * words)
        std::fprintf(stderr, "OpenOCD's words did not arrive:\n%s\n", qPrintable(output));
    if (checkRead && !output.contains("0x0"))
        std::fprintf(stderr, "OpenOCD read nothing:\n%s\n", qPrintable(output));
    return {double(board.counters().tckCycles), double(session.commandsServed)};
}

inline Figures measureOpenOcd()
{
    QString list;
    for (unsigned i = 0; i < words; ++i)
        list += QString(" 0x%1").arg(0x01000193u * (i + 1), 0, 16);
    const QString address = QString("0x%1").arg(ram, 0, 16);
    const Work base = openOcd({});
    const Work written = openOcd({"write_memory " + address + " 32 {" + list + " }"}, true);
    const Work read = openOcd({QString("echo [read_memory %1 32 %2]").arg(address).arg(words)}, false, true);
    auto perWord = [&](const Work &w) { return Work{(w.tck - base.tck) / words, (w.calls - base.calls) / words}; };
    return {perWord(written), perWord(read)};
}

} // namespace ARMDOpenOcdMemory
