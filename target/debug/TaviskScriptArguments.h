#pragma once
// A script call's arguments as the ADIv5 layer's debug-interface properties read them, converted
// through the target's callbacks.
#include "TaviskADIv5DebugInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"

class TaviskScriptArguments : public TaviskADIv5DebugInterface::PropertyArguments
{
public:
    TaviskScriptArguments(TargetInterfaceHelperFunctions &h, const TargetScriptCall &call) : h(h), call(call) {}
    int count() const override { return call.argc; }
    int32_t signedValue(int i) const override { return int32_t(h.argUnsigned(call, i, 0)); }
    uint32_t unsignedValue(int i) const override { return uint32_t(h.argUnsigned(call, i, 0)); }
    bool booleanValue(int i) const override { return h.argBoolean(call, i); }

private:
    TargetInterfaceHelperFunctions &h;
    const TargetScriptCall &call;
};
