/*
 * Holds a table of target kinds and makes a target from its class name. The constructor fills
 * registry, which the two lookups search, while createTargetInterface tests the class names
 * itself, so a new kind needs both a table entry and a branch there.
 */
#include "ARMTargetInterfaceFactory.h"

#include "simulator/targetinterface/ARMSimulatorTargetInterface.h"
#include "target/gdbserver/ARMGdbServerTargetInterface.h"

namespace {
const char kSimulatorClass[] = "ARMSimulatorTargetInterface";
const char kGdbServerClass[] = "ARMGdbServerTargetInterface";
}

ARMTargetInterfaceFactory::ARMTargetInterfaceFactory(ProjectSystem *projectSystem,
                                                     TargetInterfaceHelperFunctions *helperFunctions)
    : TargetInterfaceFactory(helperFunctions)
{
    // A null project system skips only the property registration; the kinds are registered either
    // way.
    if (projectSystem) {
        // The event scripts and loader options every target kind runs, then the simulator's own.
        TargetInterface::registerScriptProperties(projectSystem);
        ARMSimulatorTargetInterface::registerProjectProperties(projectSystem);
    }
    registry.push_back({kSimulatorClass, QStringLiteral("sim"), QStringLiteral("Simulator")});
    // requiresSolution uses the same index as registry, so each kind pushed there needs its flag
    // pushed here in the same order: index 0 gives true, index 1 false.
    solutionRequired.push_back(true);
    registry.push_back({kGdbServerClass, QStringLiteral("gdbserver"), QStringLiteral("GDB Server")});
    solutionRequired.push_back(false);
}

TargetInterface *ARMTargetInterfaceFactory::createTargetInterface(const QString &className)
{
    if (className == QLatin1String(kSimulatorClass))
        return new ARMSimulatorTargetInterface(helperFunctions);
    if (className == QLatin1String(kGdbServerClass))
        return new ARMGdbServerTargetInterface(helperFunctions);
    return nullptr;
}

const TargetInterfaceFactory::TargetKind *ARMTargetInterfaceFactory::kindOfClass(const QString &className) const
{
    for (const TargetKind &kind : registry)
        if (kind.className == className)
            return &kind;
    return nullptr;
}

const TargetInterfaceFactory::TargetKind *ARMTargetInterfaceFactory::kindOfIdentifier(const QString &identifier) const
{
    // A kind with an empty short name is passed over, so an empty identifier finds nothing. The
    // pointer returned points into registry, not at a copy.
    for (const TargetKind &kind : registry)
        if (!kind.shortName.isEmpty() && kind.shortName == identifier)
            return &kind;
    return nullptr;
}
