/*
 * Routes RTT either to the loaded plug-in or to the base class, deciding anew on each call. A poll
 * first moves target output to the host's terminal, then sends typed characters the other way.
 */
#include "PluginRTTImplementation.h"

#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <vector>

namespace {
constexpr int transferSize = 32768;
}

PluginRTTImplementation::PluginRTTImplementation(TargetInterface *target,
                                                 std::function<ARMGenericDebugInterface *()> plugin)
    : TargetRTTImplementation(target), owner(target), plugin(std::move(plugin))
{
}

ARMGenericDebugInterface *PluginRTTImplementation::servingPlugin()
{
    // The plug-in is asked for each time instead of being stored, so a replaced or released one is
    // not used here.
    ARMGenericDebugInterface *loaded = plugin();
    return loaded && loaded->canRTT() ? loaded : nullptr;
}

void PluginRTTImplementation::enableRTT(bool enable, uint32_t controlBlockAddress)
{
    if (ARMGenericDebugInterface *serving = servingPlugin())
        serving->enableRTT(enable, controlBlockAddress);
    else
        TargetRTTImplementation::enableRTT(enable, controlBlockAddress);
}

void PluginRTTImplementation::pollRTT(int channel, bool is64)
{
    ARMGenericDebugInterface *serving = servingPlugin();
    if (!serving) {
        TargetRTTImplementation::pollRTT(channel, is64);
        return;
    }
    std::vector<char> buffer(transferSize + 1, 0);
    const int received = serving->readRTTChannel(channel, buffer.data(), transferSize);
    // A failed read leaves before the terminal is touched, so typed characters stay with the host
    // for a later poll.
    if (received < 0)
        return;
    TargetInterfaceHelperFunctions *host = owner->helper();
    if (received > 0)
        host->terminalWrite(QString::fromLocal8Bit(buffer.data(), std::min(received, transferSize)));
    std::vector<char> typed;
    // The size is tested before terminalRead, because a character taken beyond the limit would be
    // lost.
    for (int c; typed.size() < size_t(transferSize) && (c = host->terminalRead()) != -1;)
        typed.push_back(char(c));
    if (!typed.empty())
        serving->writeRTTChannel(channel, typed.data(), int(typed.size()));
}
