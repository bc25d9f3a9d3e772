/*
 * Builds a small program for a board, runs it under gdb on qemu for reference stops, and runs the
 * ARM debugger on the same program on qemu or the simulator. A test builds first, because the
 * build stores the board and ELF path that the later steps read. Whichever target is started,
 * `debugTarget` points at it until the debugger is finished, and a set `simulator` is what tells
 * the two cases apart.
 */
#include "ARMPeerTargetFixture.h"

#include "ARMPeerBoardPrograms.h"

#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/ElfProgram.h"
#include "target/arm/ARMRegisters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

// Placed after the test's source in peer.c, so main is already known here. The linker script puts
// `.vectors` first in flash: word 0 is the initial stack pointer, word 1 the entry.
const char *cortexMStartup = R"(
void Reset_Handler(void)
{
    main();
    for (;;)
        ;
}
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

constexpr uint32_t loadableSegment = 1;

} // namespace

const PeerBoard an385PeerBoard{"mps2-an385", {"-mcpu=cortex-m3", "-mthumb"}, cortexMStartup, mps2Script,
                               "Cortex-M3", v7M, "RX 0x0 0x400000;RWX 0x20000000 0x400000"};
const PeerBoard vexpressA9PeerBoard{"vexpress-a9", {"-mcpu=cortex-a9", "-marm"}, aProfileStartupSource, aProfileScript,
                                    "Cortex-A9", v7A, "RWX 0x60000000 0x100000"};

const PeerTarget bothPeerTargets[2] = {PeerTarget::Qemu, PeerTarget::Simulator};

const char *peerTargetName(PeerTarget on) { return on == PeerTarget::Qemu ? "qemu" : "simulator"; }

QString gdbFunctionName(const QString &functionName)
{
    // "int add(int, int)" is cut at the parenthesis to "int add", and the last word of that is
    // "add".
    return functionName.section(QLatin1Char('('), 0, 0).trimmed().section(QLatin1Char(' '), -1);
}

std::vector<uint32_t> gdbPrintedValues(const QString &output)
{
    std::vector<uint32_t> values;
    // Matches lines such as "$3 = 0x8016" and passes over everything else gdb prints.
    const QRegularExpression value("\\$\\d+ = 0x([0-9a-f]+)");
    for (auto it = value.globalMatch(output); it.hasNext();)
        values.push_back(it.next().captured(1).toUInt(nullptr, 16));
    return values;
}

void ARMPeerTargetFixture::SetUp()
{
    GdbServerQemuFixture::SetUp();
    // A skip in the base class only returns from the base's own SetUp, so it has to be looked for
    // again here.
    if (IsSkipped())
        return;
    ARMSimulatorTargetInterface::registerProjectProperties(system.get());
    set("arm_simulator_memory_simulation_filename", QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64");
}

void ARMPeerTargetFixture::TearDown()
{
    // A test that ended early on a failed assertion still has its debugger; it must let go of the
    // target before the base class takes that down.
    if (debugger)
        finishDebugger();
    GdbServerQemuFixture::TearDown();
}

void ARMPeerTargetFixture::buildPeerProgram(const char *source, const char *optimisation, const PeerBoard &on)
{
    board = on;
    writeFile("peer.c", QByteArray(source) + board.startup);
    writeFile("peer.ld", board.script);
    const QString output =
        runPeer("arm-none-eabi-gcc", board.compilerFlags + QStringList{optimisation, "-g", "-nostdlib", "-T", "peer.ld",
                                                                       "peer.c", "-o", "peer.elf"},
                directory.path());
    elf = directory.filePath("peer.elf");
    ASSERT_TRUE(QFile::exists(elf)) << output.toStdString();
}

std::vector<uint32_t> ARMPeerTargetFixture::gdbStops(const QStringList &start, const QStringList &steps)
{
    startQemu(board.machine);
    QStringList commands = start;
    // The pc is printed after the first stop and after each step, so two steps give three values
    // when every command succeeds.
    commands << "continue" << "p/x $pc";
    for (const QString &step : steps)
        commands << step << "p/x $pc";
    const std::vector<uint32_t> stops = gdbPrintedValues(gdb(commands));
    stopQemu();
    return stops;
}

void ARMPeerTargetFixture::startDebugger(PeerTarget on, SymbolicDebuggerInterfaceHelpers *windowHelpers)
{
    // The project's core decides the register file's profile.
    set("arm_core_type", board.coreType);
    if (on == PeerTarget::Qemu) {
        target->setProject(project, debug);
        ASSERT_NO_FATAL_FAILURE(startQemu(board.machine));
        ASSERT_TRUE(connectTarget());
        debugTarget = target.get();
    } else {
        set("arm_simulator_memory_simulation_parameter", board.simulatedMemory);
        simulator = std::make_unique<ARMSimulatorTargetInterface>(&helper);
        simulator->setProjectSystem(system.get());
        simulator->setProject(project, debug);
        simulator->connect(QString(), false);
        debugTarget = simulator.get();
    }
    debugger = std::make_unique<ARMDebugger>(windowHelpers, nullptr, &files, nullptr, board.architecture,
                                             Endian::LittleEndian, false, 0, false, "Breakpoint");
    debugger->bindTarget(debugTarget);
    debugger->loadProgramFile(Path(elf), 0);
    if (simulator)
        loadIntoSimulator();
}

// What qemu's -kernel does: the loadable segments at their load addresses after a target reset
// (which clears the simulated RAM), then a core reset, which takes a Cortex-M's stack and entry
// from its vector table; an A/R core starts at the entry point.
void ARMPeerTargetFixture::loadIntoSimulator()
{
    const ElfFile &image = *debugger->firstProgramFile()->elf;
    simulator->resetTarget(true, false);
    // Segments without file content, such as a lone .bss, are skipped; their memory stays as the
    // target reset left it.
    for (const auto &segment : image.programs)
        if (segment->p_type == loadableSegment && segment->p_filesz)
            simulator->pokeBytes(segment->p_paddr, uint32_t(segment->p_filesz), image.imageAt(segment->p_offset));
    simulator->currentInstance()->simulator->reset();
    if (simulator->armRegisters()->isARProfile())
        simulator->startProgram(true, uint32_t(image.e_entry), true);
}

void ARMPeerTargetFixture::finishDebugger()
{
    // Breakpoints and program go while the target is still connected, and the debugger is
    // destroyed before the simulator, because it was bound to it by a plain pointer.
    debugger->deleteBreakpoint(nullptr);
    debugger->unloadProgramFile(Path());
    debugger.reset();
    if (simulator) {
        simulator->disconnect();
        simulator.reset();
    } else {
        target->disconnect();
        stopQemu();
    }
    debugTarget = nullptr;
}

uint32_t ARMPeerTargetFixture::shownStop(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (debugger->updateAfterStop())
            return debugTarget->armRegisters()->programCounter();
        if (!simulator)
            QThread::msleep(2);
    }
    // A timeout gives the same 0 as a stop at address 0.
    return 0;
}
