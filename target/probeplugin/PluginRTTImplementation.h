#pragma once
// Real-time transfer through a probe plug-in that offers it: the plug-in's channels instead of
// the host's own reading of the control block in target memory, which serves plug-ins without it.
#include "ARMGenericDebugInterface.h"
#include "target/rtt/TargetRTTImplementation.h"

#include <functional>

class PluginRTTImplementation : public TargetRTTImplementation
{
public:
    // `plugin` answers the loaded plug-in, null while none is.
    PluginRTTImplementation(TargetInterface *target, std::function<ARMGenericDebugInterface *()> plugin);

    void enableRTT(bool enable, uint32_t controlBlockAddress) override;
    void pollRTT(int channel, bool is64) override;

private:
    ARMGenericDebugInterface *servingPlugin();

    TargetInterface *owner;
    std::function<ARMGenericDebugInterface *()> plugin;
};
