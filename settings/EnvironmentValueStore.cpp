#include "EnvironmentValueStore.h"

namespace {
EnvironmentValueStore *currentStore = nullptr;
}

EnvironmentValueStore::~EnvironmentValueStore()
{
    if (currentStore == this)
        currentStore = nullptr;
}

EnvironmentValueStore *EnvironmentValueStore::current()
{
    return currentStore;
}

void EnvironmentValueStore::setCurrent(EnvironmentValueStore *store)
{
    currentStore = store;
}
