#include "LoaderTargetInterface.h"

#include "base/core/HException.h"
#include "base/link/HDataLink.h"
#include "base/link/TargetLoaderLink.h"

LoaderTargetInterface::LoaderTargetInterface(const QString &name, TargetInterfaceHelperFunctions *helperFunctions)
    : TargetInterface(0x14F, name, helperFunctions), TargetMemoryInterface(0, 0, true)
{
}

LoaderTargetInterface::~LoaderTargetInterface() = default;

void LoaderTargetInterface::connect(const QString &, bool)
{
    link.reset(createDataLink());
    link->setTimeout(linkTimeout);
    TargetLoaderLink::connect(link.get(), true);
}

void LoaderTargetInterface::disconnect()
{
    TargetLoaderLink::disconnect(&openLink());
    link.reset();
}

bool LoaderTargetInterface::connected() { return link != nullptr; }
bool LoaderTargetInterface::isStopped() { return false; }
TargetMemoryInterface *LoaderTargetInterface::memoryInterface() { return this; }
TargetMemoryInterface *LoaderTargetInterface::targetMemoryInterface() { return this; }
void LoaderTargetInterface::resetTarget(bool, bool) {}
void LoaderTargetInterface::go() {}
void LoaderTargetInterface::runFrom(bool, uint64_t, bool) {}
void LoaderTargetInterface::stepInstruction() {}
void LoaderTargetInterface::stop() {}
void LoaderTargetInterface::invalidateCaches(bool) {}

void LoaderTargetInterface::eraseAll()
{
    TargetLoaderLink::eraseAll(&openLink());
}

void LoaderTargetInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    TargetLoaderLink::memoryWrite(&openLink(), unsigned(address), count, data);
}

bool LoaderTargetInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    TargetLoaderLink::memoryRead(&openLink(), unsigned(address), count, buffer);
    return true;
}

bool LoaderTargetInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    return TargetLoaderLink::verifyCrc(&openLink(), unsigned(address), count, expected);
}

void LoaderTargetInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    TargetLoaderLink::erase(&openLink(), unsigned(address), count);
    if (erasedStart)
        *erasedStart = address;
    if (erasedCount)
        *erasedCount = count;
}

uint32_t LoaderTargetInterface::maxWriteSize() { return 1024; }
uint32_t LoaderTargetInterface::reservedSizeLimitB() { return 1024; }
uint32_t LoaderTargetInterface::maxReadSize() { return 1024; }
uint32_t LoaderTargetInterface::maxFillSize() { return 1024; }
uint32_t LoaderTargetInterface::maxEraseSize() { return 10240; }
uint32_t LoaderTargetInterface::maxVerifySize() { return 65536; }

HDataLink &LoaderTargetInterface::openLink()
{
    // A request on a closed link would go nowhere; say why instead.
    if (!link)
        throw HException("The loader target is not connected");
    return *link;
}
