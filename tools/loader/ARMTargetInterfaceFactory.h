#pragma once
// The targets the command-line loader can make: the instruction-set simulator and a board behind a
// GDB server, each by class name or by its short identifier.
#include "target/core/TargetInterfaceFactory.h"

#include <vector>

class ProjectSystem;

class ARMTargetInterfaceFactory : public TargetInterfaceFactory
{
public:
    // Registers the simulator's project properties with the project system.
    ARMTargetInterfaceFactory(ProjectSystem *projectSystem, TargetInterfaceHelperFunctions *helperFunctions);

    TargetInterface *createTargetInterface(const QString &className) override;
    // The kind of that class, or null.
    const TargetKind *kindOfClass(const QString &className) const;
    const TargetKind *kindOfIdentifier(const QString &identifier) const;
    // Whether a target of the kind at that index needs a project to work with.
    bool requiresSolution(int index) const { return solutionRequired.at(size_t(index)); }

private:
    std::vector<bool> solutionRequired;
};
