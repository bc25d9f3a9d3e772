#pragma once
// What the allocation entry point of a source-control provider plug-in does for its concrete class:
// nothing thrown crosses into the host, and a failed construction answers null.
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <type_traits>

template <class ProviderClass> SourceCodeControlSystemProviderInterface *allocateProvider() noexcept
{
    static_assert(std::is_final<ProviderClass>::value, "the release destroys the object through its interface");
    try {
        return new ProviderClass();
    } catch (...) {
        return nullptr;
    }
}
