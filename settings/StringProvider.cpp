/*
 * Holds one unowned provider pointer.
 */
#include "StringProvider.h"

namespace {
StringProvider *globalProvider = nullptr;
}

StringProvider::~StringProvider()
{
    // Destroying a provider that is not the installed one leaves the pointer alone.
    if (globalProvider == this)
        globalProvider = nullptr;
}

StringProvider *StringProvider::global()
{
    return globalProvider;
}

void StringProvider::setGlobal(StringProvider *provider)
{
    globalProvider = provider;
}
