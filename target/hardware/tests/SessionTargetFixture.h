#pragma once
// A project for the hardware target a fixture owns: `bindSessionTarget` binds the target to the
// project, and TearDown disconnects it while the project and whatever the target reaches are
// still there.
#include "TargetProjectFixture.h"

#include "base/core/HException.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

class SessionTargetFixture : public TargetProjectFixture
{
protected:
    void TearDown() override
    {
        try {
            if (sessionTarget && sessionTarget->connected())
                sessionTarget->disconnect();
        } catch (const HException &) {
        }
        TargetProjectFixture::TearDown();
    }
    void bindToProject(ARMHardwareTargetInterface &target)
    {
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
    }
    // Binds the fixture's own target, which the fixture's calls without a target then mean.
    void bindSessionTarget(ARMHardwareTargetInterface &target)
    {
        bindToProject(target);
        sessionTarget = &target;
    }

    ARMHardwareTargetInterface *sessionTarget = nullptr;
};
