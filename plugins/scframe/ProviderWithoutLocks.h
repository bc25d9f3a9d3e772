#pragma once
// The contract's answers of a provider whose program has no locks, conflict marks, merge records or
// remote directories of its own: each of these operations returns false and sets no error text.
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#define QUENMARK_SC_PROVIDER_WITHOUT_LOCKS(ProviderClass)                                                            \
    bool ProviderClass::locksSupported() { return false; }                                                           \
    bool ProviderClass::lock(const char *, const char *) { return false; }                                           \
    bool ProviderClass::unlock(const char *) { return false; }                                                       \
    bool ProviderClass::resolved(const char *) { return false; }                                                     \
    bool ProviderClass::merged(const char *, const char *) { return false; }                                         \
    bool ProviderClass::createDirectory(const char *, const char *) { return false; }
