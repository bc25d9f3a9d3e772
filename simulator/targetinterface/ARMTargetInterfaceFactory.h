#pragma once
// The ARM target kinds: for each the class name target definitions store, a short identifier and
// the display name, and the making of a target from its class name. It also registers the project
// properties of every ARM target kind, so that projects know them before any target exists.
#include "target/core/TargetInterfaceFactory.h"

#include <vector>

class ProjectSystem;

class ARMTargetInterfaceFactory : public TargetInterfaceFactory
{
public:
    // One entry of the table; `listed` is 0 only for the serial loader.
    struct TargetKindEntry {
        const char *className;
        const char *identifier;
        const char *displayName;
        unsigned char listed;
    };
    static const std::vector<TargetKindEntry> &table();

    ARMTargetInterfaceFactory(ProjectSystem *projectSystem, TargetInterfaceHelperFunctions *helperFunctions,
                              bool cortexMOnly = false);

    TargetInterface *createTargetInterface(const QString &className) override;
    void registerProjectProperties(ProjectSystem *projectSystem);
    // The kind of that class, or null (exact comparison).
    const TargetKind *kindOfClass(const QString &className) const;
    // The kind whose identifier that is, or null (exact comparison).
    const TargetKind *kindOfIdentifier(const QString &identifier) const;
    // Whether a target of the kind at that index needs a project to work with.
    bool requiresSolution(int index) const;

private:
    bool cortexMOnly;
};
