#pragma once
// The ARM debugger on either live target, qemu's GDB stub or the instruction-set simulator, with
// gdb-multiarch on qemu as the peer and small programs built at test time for the peer boards.
#include "GdbServerQemuFixture.h"

#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "simulator/targetinterface/ARMSimulatorTargetInterface.h"

#include <memory>
#include <vector>

// The board a peer program runs on, with how it is built, which core the project names and the
// memory the simulator gives it.
struct PeerBoard
{
    const char *machine;
    QStringList compilerFlags;
    const char *startup, *script, *coreType;
    ARMArchitecture architecture;
    const char *simulatedMemory;
};

// A Cortex-M3 on the MPS2 AN385 (flash at 0, RAM at 0x20000000) and a Cortex-A9 on the Versatile
// Express board (everything in its RAM at 0x60000000, entered in ARM state in supervisor mode).
extern const PeerBoard an385PeerBoard, vexpressA9PeerBoard;

enum class PeerTarget { Qemu, Simulator };
extern const PeerTarget bothPeerTargets[2];
const char *peerTargetName(PeerTarget on);

// A frame's function name as gdb's backtrace shows it: without its result type and any note after it.
QString gdbFunctionName(const QString &functionName);

// The values gdb printed with "p/x", in order.
std::vector<uint32_t> gdbPrintedValues(const QString &output);

class ARMPeerTargetFixture : public GdbServerQemuFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds peer.elf from the source and the board's start-up code.
    void buildPeerProgram(const char *source, const char *optimisation, const PeerBoard &on);
    // gdb's pc on qemu after each command, the first stop at the start breakpoints first.
    std::vector<uint32_t> gdbStops(const QStringList &start, const QStringList &steps);
    // The debugger on the target with `elf` loaded; the simulator's memory holds the program, reset.
    void startDebugger(PeerTarget on, SymbolicDebuggerInterfaceHelpers *windowHelpers = nullptr);
    void finishDebugger();
    // Polls as the main window's timer does; the stopped pc, or 0 when no stop is shown.
    uint32_t shownStop(int milliseconds = 10000);

    ElfDwarfFiles files;
    std::unique_ptr<ARMSimulatorTargetInterface> simulator;
    ARMTargetInterface *debugTarget = nullptr;
    std::unique_ptr<ARMDebugger> debugger;
    PeerBoard board = an385PeerBoard;

private:
    void loadIntoSimulator();
};
