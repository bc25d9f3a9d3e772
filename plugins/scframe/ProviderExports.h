#pragma once
// The two C-linkage entry points of a source-control provider plug-in, for its concrete class.
// Nothing thrown crosses into the host: a failed construction answers null.
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <type_traits>

#define QUENMARK_SC_PROVIDER_EXPORTS(ProviderClass)                                                              \
    static_assert(std::is_final<ProviderClass>::value, "the release destroys the object as its own class");       \
    extern "C" __attribute__((visibility("default"))) SourceCodeControlSystemProviderInterface *                  \
    AllocateSourceCodeControlSystemInterface()                                                                    \
    {                                                                                                             \
        try {                                                                                                     \
            return new ProviderClass();                                                                           \
        } catch (...) {                                                                                           \
            return nullptr;                                                                                       \
        }                                                                                                         \
    }                                                                                                             \
    extern "C" __attribute__((visibility("default"))) void ReleaseSourceCodeControlSystemInterface(              \
        SourceCodeControlSystemProviderInterface *object)                                                         \
    {                                                                                                             \
        delete object;                                                                                            \
    }
