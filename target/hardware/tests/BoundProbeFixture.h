#pragma once
// A hardware target bound to a project, over an emulated probe on one Cortex-M3 board whose core
// runs while the target waits. A fixture that owns its target binds it with `bindSessionTarget`,
// and the target then lets go of the board before the project goes.
#include "BoundTargetFixture.h"
#include "EmulatedBoard.h"
#include "SessionTargetFixture.h"

#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"

#include <gtest/gtest.h>

class BoundProbeFixture : public SessionTargetFixture
{
protected:
    explicit BoundProbeFixture(const EmulatedBoard::Wiring &wiring = EmulatedBoard::Wiring(),
                               const char *interfaceType = "JTAG")
        : board(EmulatedCortexM::model("cortex-m3"), wiring), interfaceType(interfaceType)
    {
    }
    // A board reached over SWD alone, with the SW-DP identity of a Cortex-M3.
    static EmulatedBoard::Wiring swdOnly()
    {
        EmulatedBoard::Wiring wiring;
        wiring.jtag = false;
        wiring.debugPort.dpidr = 0x0BC11477;
        return wiring;
    }
    void SetUp() override
    {
        SessionTargetFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", interfaceType);
        set("target_reset_script", "Reset();");
        host.core = &board.core();
    }
    void bind(ARMHardwareTargetInterface &target)
    {
        host.owner = &target;
        bindToProject(target);
    }
    // Binds the fixture's own target, which the reset script then resets.
    void bindSessionTarget(ARMHardwareTargetInterface &target)
    {
        host.owner = &target;
        SessionTargetFixture::bindSessionTarget(target);
    }
    uint32_t reg(int n) { return sessionTarget->armRegisters()->registerValue(n); }
    uint32_t coreWord(uint32_t address)
    {
        uint32_t value = 0;
        board.core().busRead(address, 4, value);
        return value;
    }
    bool runUntilStopped() { return runUntilStopped(*sessionTarget); }
    bool runUntilStopped(ARMHardwareTargetInterface &target) { return runCoreUntilStopped(target, board.core()); }
    // The names of the target's options, in the order the target lists them.
    QStringList listedNames()
    {
        std::vector<PropertyValue *> list;
        sessionTarget->properties(list);
        QStringList names;
        for (PropertyValue *value : list)
            names << value->propertyClass()->name();
        return names;
    }

    EmulatedBoard board;
    ResetScriptHost host;

private:
    const char *interfaceType;
};
