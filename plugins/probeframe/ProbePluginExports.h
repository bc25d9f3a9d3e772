#pragma once
// The two C-linkage entry points of a probe plug-in, for its concrete class. The object is
// constructed and destroyed as a C++ object, so its members' constructors and destructors run;
// nothing thrown crosses into the host (a failed construction answers null).
#include "ProbePluginError.h"
#include "target/probeplugin/ARMGenericDebugInterface.h"

#include <type_traits>

#define QUENMARK_PROBE_PLUGIN_EXPORTS(PluginClass)                                                               \
    static_assert(std::is_final<PluginClass>::value, "the release destroys the object as its own class");        \
    extern "C" __attribute__((visibility("default"))) ARMGenericDebugInterface *AllocateARMGenericDebugInterface() \
    {                                                                                                             \
        try {                                                                                                     \
            return new PluginClass();                                                                             \
        } catch (...) {                                                                                           \
            return nullptr;                                                                                       \
        }                                                                                                         \
    }                                                                                                             \
    extern "C" __attribute__((visibility("default"))) void ReleaseARMGenericDebugInterface(                      \
        ARMGenericDebugInterface *object)                                                                         \
    {                                                                                                             \
        delete static_cast<PluginClass *>(object);                                                                \
    }

// The exported error buffer of the plug-ins that publish it.
#define QUENMARK_PROBE_PLUGIN_ERROR_BUFFER                                                                        \
    extern "C" {                                                                                                  \
    __attribute__((visibility("default"))) char DLL_ERR[ProbePluginError::size] = {};                             \
    }
