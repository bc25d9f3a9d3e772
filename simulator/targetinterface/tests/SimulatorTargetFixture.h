#pragma once
// A simulated Cortex-M3 bound to a test project, its memory from the installed plug-in: the target
// that the tests of the simulator target and of the debugger over it drive.
#include "ARMSimulatorTargetInterface.h"
#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"

// Expands "$(name)" from the definitions given and evaluates plain numbers: all the simulator
// target asks of its host here.
class SimulatorTestHelper : public RecordingHelper
{
public:
    QString expandMacrosWith(const QString &text, const QStringList &macros) override
    {
        return substituteMacros(text, macros);
    }
    uint32_t evaluate(const QString &expression) override { return expression.trimmed().toUInt(nullptr, 0); }
};

class SimulatorTargetFixture : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        ARMSimulatorTargetInterface::registerProjectProperties(system.get());
        target.setProjectSystem(system.get());
        set("arm_core_type", "Cortex-M3");
        // A project written on another host names the Windows file.
        set("arm_simulator_memory_simulation_filename", QUENMARK_INSTALL_DIR "/bin/simmemory.dll");
        set("arm_simulator_memory_simulation_parameter_macros",
            "MemorySegments=RX 0x0 0x400000\\;RWX 0x20000000 0x10000");
    }
    void TearDown() override
    {
        target.disconnect();
        TargetProjectFixture::TearDown();
    }
    // Binds the target to the project, connects and resets it with the image at address 0.
    void load(const std::vector<uint8_t> &image)
    {
        target.setProject(project, debug);
        target.connect(QString(), false);
        target.pokeBytes(0, uint32_t(image.size()), image.data());
        target.resetTarget(true, false);
    }

    SimulatorTestHelper helper;
    ARMSimulatorTargetInterface target{&helper};
};
