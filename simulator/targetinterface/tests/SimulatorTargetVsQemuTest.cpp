// The simulator target stops where qemu's GDB stub stops: the same program, the same breakpoints
// and single steps, registers read back through gdb-multiarch on one side and the target on the other.
#include "ARMSimulatorTargetInterface.h"
#include "TargetProgram.h"

#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"

#include "QemuGdbStub.h"

#include <QRegularExpression>

namespace {

// The noinline attribute keeps mix as a real call with its own symbol to break on, and the
// volatile total keeps the loop's stores. The endless loop at the end stops main from returning.
const char *stopsProgram = R"(
volatile unsigned total;
__attribute__((noinline)) unsigned mix(unsigned a, unsigned b) { return (a * 33u) ^ (b + 7u); }
int main(void)
{
    unsigned x = 1;
    for (unsigned i = 0; i < 20; ++i) {
        x = mix(x, i);
        total += x;
    }
    for (;;)
        ;
}
)";

// The values gdb printed with "p/x", in order.
std::vector<uint32_t> printedValues(const QString &output)
{
    std::vector<uint32_t> values;
    // Only gdb's value history lines match, such as "$3 = 0x26", so its breakpoint and step
    // messages are skipped.
    auto it = QRegularExpression("\\$\\d+ = 0x([0-9a-f]+)").globalMatch(output);
    while (it.hasNext())
        values.push_back(it.next().captured(1).toUInt(nullptr, 16));
    return values;
}

class SimulatorVsQemuStops : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        built = TargetProgram::build(stopsProgram);
        ARMSimulatorTargetInterface::registerProjectProperties(system.get());
        target.setProjectSystem(system.get());
        set("arm_core_type", "Cortex-M3");
        set("arm_simulator_memory_simulation_filename", QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64");
        set("arm_simulator_memory_simulation_parameter", "RX 0x0 0x400000;RWX 0x20000000 0x10000");
        // Order matters from here: the project is bound once its settings are in place, memory can
        // be written once connected, and the reset comes last because a Cortex-M core takes its
        // initial sp and pc from the vector table in the image.
        target.setProject(project, debug);
        target.connect(QString(), false);
        target.pokeBytes(0, uint32_t(built.image.size()), built.image.data());
        target.resetTarget(true, false);
    }
    void TearDown() override
    {
        target.disconnect();
        TargetProgram::remove(built);
        TargetProjectFixture::TearDown();
    }
    // gdb-multiarch's printed values for the commands against qemu's stub, qemu ended after.
    std::vector<uint32_t> onQemu(const QStringList &commands)
    {
        return printedValues(gdbOnQemu("mps2-an385", QString::fromStdString(built.elf), commands));
    }
    uint32_t symbol(const char *name)
    {
        // The leading space and the end anchor make grep match the whole name only. The address
        // comes first on nm's line and stoul stops at the space after it; with no match, stoul
        // throws on the empty text.
        const std::string line = TargetProgram::run("arm-none-eabi-nm " + built.elf + " | grep ' " + name + "$'");
        return uint32_t(std::stoul(line, nullptr, 16));
    }
    void runToStop()
    {
        target.go();
        bool stopped = false;
        // The polling is bounded so that a target that never stops can't hang the test; the
        // registers are then read wherever it is.
        for (int i = 0; !stopped && i < 1000; ++i)
            target.poll(stopped);
    }
    void readBack(std::vector<uint32_t> &values)
    {
        // The same order as readCommands: pc, r0, r1, sp, lr. The two lists must change together,
        // since the values are compared by position.
        for (int n : {15, 0, 1, 13, 14})
            values.push_back(target.armRegisters()->registerValue(n));
    }

    TargetProgram::Built built;
    RecordingHelper helper;
    ARMSimulatorTargetInterface target{&helper};
};

const QStringList readCommands{"p/x $pc", "p/x $r0", "p/x $r1", "p/x $sp", "p/x $lr"};

} // namespace

TEST_F(SimulatorVsQemuStops, BreakpointStopsAndRegistersMatch)
{
    const uint32_t mix = symbol("mix");
    QStringList commands{QString("break *0x%1").arg(mix, 0, 16)};
    for (int i = 0; i < 4; ++i)
        commands << "continue" << readCommands;
    commands << "stepi" << readCommands << "stepi" << readCommands;
    const std::vector<uint32_t> expected = onQemu(commands);
    // Four breakpoint stops and two steps, with five registers each, give 30 values. A short count
    // means gdb's session failed, not that the targets differ.
    ASSERT_EQ(expected.size(), 30u);

    std::vector<uint32_t> ours;
    target.setBreakpoint(mix, 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    // The arguments in r0 and r1 tell the stops apart: 1 and 0 at the first, then 38 and 1, as (1
    // * 33) ^ (0 + 7) is 38. Each go has to leave the breakpoint it stands on, or a stop would be
    // recorded twice.
    for (int i = 0; i < 4; ++i) {
        runToStop();
        readBack(ours);
    }
    target.singleStep();
    readBack(ours);
    target.singleStep();
    readBack(ours);
    EXPECT_EQ(ours, expected);
}
