#pragma once
// Makes the target interface of host programs for callers that want a target all the same.
#include "GDBHostTargetInterface.h"

#include <target/core/TargetInterfaceFactory.h>

class GDBHostTargetInterfaceFactory : public TargetInterfaceFactory
{
public:
    explicit GDBHostTargetInterfaceFactory(TargetInterfaceHelperFunctions *helperFunctions)
        : TargetInterfaceFactory(helperFunctions)
    {
        registry.push_back({QStringLiteral("GDB"), QStringLiteral("GDB"), QStringLiteral("GDB")});
    }

    // Owned by the caller.
    TargetInterface *createTargetInterface() { return new GDBHostTargetInterface(helperFunctions); }
    // The one kind there is, whatever the name.
    TargetInterface *createTargetInterface(const QString &) override { return createTargetInterface(); }
};
