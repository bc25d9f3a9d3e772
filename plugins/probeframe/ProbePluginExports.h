#pragma once
// What the two C-linkage entry points of a probe plug-in do for its concrete class. The object is
// constructed and destroyed as a C++ object, so its members' constructors and destructors run;
// nothing thrown crosses into the host (a failed construction answers null).
#include "ProbePluginError.h"
#include "target/probeplugin/ARMGenericDebugInterface.h"

#include <type_traits>

template <class PluginClass> ARMGenericDebugInterface *allocatePlugin() noexcept
{
    static_assert(std::is_final<PluginClass>::value, "the release destroys the object as its own class");
    try {
        return new PluginClass();
    } catch (...) {
        return nullptr;
    }
}

template <class PluginClass> void releasePlugin(ARMGenericDebugInterface *object) noexcept
{
    delete static_cast<PluginClass *>(object);
}
