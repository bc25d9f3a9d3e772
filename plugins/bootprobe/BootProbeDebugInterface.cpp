#include "BootProbeDebugInterface.h"

#include "ProbePluginExports.h"
#include "USBDataLink.h"
#include "USBDeviceList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" {
__attribute__((visibility("default"))) char DLL_ERR[ProbePluginError::size] = {};
}

extern "C" __attribute__((visibility("default"))) ARMGenericDebugInterface *AllocateARMGenericDebugInterface()
{
    return allocatePlugin<BootProbeDebugInterface>();
}

extern "C" __attribute__((visibility("default"))) void ReleaseARMGenericDebugInterface(ARMGenericDebugInterface *object)
{
    releasePlugin<BootProbeDebugInterface>(object);
}

namespace {

constexpr unsigned magic = 0x431FD10B;
constexpr unsigned rebootDelay = 500;

void put32(unsigned char *at, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (unsigned char)(value >> (8 * i));
}

bool within(unsigned address, unsigned first, unsigned last)
{
    return address >= first && address <= last;
}

// Areas the boot ROM writes: SRAM, its single address and the SRAM alias (inclusive bounds).
bool inWritableArea(unsigned address)
{
    return within(address, 0x20000000, 0x20042000) || address == 0x15000000 || within(address, 0x21000000, 0x21040000);
}

// The private peripheral bus: the host's debug layer writes its registers there, which a chip in
// boot mode has no way to reach; those writes are dropped.
bool onPrivatePeripheralBus(unsigned address)
{
    return address >= 0xE0000000;
}

// A property text that holds a number in C syntax (decimal, 0x hexadecimal, 0 octal); any
// other text leaves the default identity in force.
bool readNumber(const char *text, unsigned &number)
{
    if (!text || !*text)
        return false;
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (*end)
        return false;
    number = unsigned(value);
    return true;
}

} // namespace

BootProbeDebugInterface::BootProbeDebugInterface() : MemoryOnlyProbeInterface(DLL_ERR)
{
    DLL_ERR[0] = 0;
    std::memset(page, 0xFF, sizeof page);
}

BootProbeDebugInterface::~BootProbeDebugInterface() = default;

void BootProbeDebugInterface::init(ARMGenericDebugInterfaceHelpers *helpers)
{
    callbacks = helpers;
    vidProperty = helpers->createStringProperty("vid", "USB", "VID",
                                                "Specifies an alternative USB vendor ID to the default BOOTPROBE value",
                                                "", false, 0);
    pidProperty = helpers->createStringProperty("pid", "USB", "PID",
                                                "Specifies an alternative USB product ID to the default BOOTPROBE value",
                                                "", false, 0);
}

std::vector<int> BootProbeDebugInterface::productIds(unsigned &vendor)
{
    vendor = defaultVendorId;
    std::vector<int> products = {firstFamilyProduct, secondFamilyProduct};
    if (!callbacks)
        return products;
    unsigned number = 0;
    if (readNumber(callbacks->propertyValue(vidProperty), number))
        vendor = number;
    if (readNumber(callbacks->propertyValue(pidProperty), number))
        products = {int(number)};
    return products;
}

bool BootProbeDebugInterface::isPresent()
{
    return error.guard([&] {
        unsigned vendor = 0;
        const std::vector<int> products = productIds(vendor);
        return !USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1).findById(int(vendor), products).empty();
    });
}

BootProbeDebugInterface::CoreType BootProbeDebugInterface::getCoreType()
{
    return family == 0 ? CortexM0Plus : family == 1 ? CortexM33 : CoreTypeUnknown;
}

bool BootProbeDebugInterface::sendCmd(unsigned char code, unsigned char argumentSize, unsigned transferLength,
                                      unsigned a0, unsigned a1, unsigned a2, unsigned a3, unsigned char *data)
{
    if (!link)
        return error.fail("The boot ROM is not connected");
    std::memset(packet, 0, sizeof packet);
    put32(packet, magic);
    put32(packet + 4, token++);
    packet[8] = code;
    packet[9] = argumentSize;
    put32(packet + 12, transferLength);
    put32(packet + 16, a0);
    put32(packet + 20, a1);
    put32(packet + 24, a2);
    put32(packet + 28, a3);
    if (link->write(packet, sizeof packet) != int(sizeof packet))
        return error.fail("failed to send command %d", code);
    const bool toHost = code & 0x80;
    unsigned char acknowledgement = 0;
    if (transferLength) {
        const int moved = toHost ? link->read(data, int(transferLength)) : link->write(data, int(transferLength));
        if (moved != int(transferLength))
            return toHost ? error.fail("failed to received data %d %d", moved, int(transferLength))
                          : error.fail("failed to send data %d %d", moved, int(transferLength));
    }
    // The boot ROM stalls the acknowledgement of a command it could not carry out.
    const int acknowledged = toHost ? link->write(&acknowledgement, 1) : link->read(&acknowledgement, 1);
    if (acknowledged < 0)
        return error.fail("command %d was not acknowledged", code);
    return true;
}

bool BootProbeDebugInterface::reboot(unsigned delay)
{
    if (family == 1)
        return sendCmd(RebootSecond, 16, 0, 0, delay, 0, 0, nullptr);
    return sendCmd(RebootFirst, 12, 0, 0, 0, delay, 0, nullptr);
}

bool BootProbeDebugInterface::connect(const char *, TargetInterfaceType)
{
    return error.guard([&] {
        link.reset();
        family = -1;
        unsigned vendor = 0;
        const std::vector<int> products = productIds(vendor);
        const USBDeviceList found =
            USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1).findById(int(vendor), products);
        if (found.empty()) {
            if (products.size() == 2)
                return error.fail("Cannot find any device with VID 0x%04x, PID 0x%04x/0x%04x in BOOTSEL mode", vendor,
                                  unsigned(products[0]), unsigned(products[1]));
            return error.fail("Cannot find any device with VID 0x%04x, PID 0x%04x in BOOTSEL mode", vendor,
                              unsigned(products[0]));
        }
        int interfaceNumber = -1;
        unsigned char out = 0, in = 0;
        for (const USBConfiguration &configuration : found.front().configurations()) {
            for (const USBInterface &interface : configuration.interfaces) {
                if (interface.interfaceClass != 0xFF || interface.subClass != 0 || interface.protocol != 0)
                    continue;
                unsigned char latestOut = 0, latestIn = 0;
                for (const USBEndpoint &endpoint : interface.endpoints) {
                    if (endpoint.type != 2)
                        continue;
                    (endpoint.address & 0x80 ? latestIn : latestOut) = endpoint.address;
                    if (latestOut && latestIn) {
                        out = latestOut;
                        in = latestIn;
                        interfaceNumber = interface.number;
                        break;
                    }
                }
                if (interfaceNumber >= 0)
                    break;
            }
            if (interfaceNumber >= 0)
                break;
        }
        if (interfaceNumber < 0)
            return error.fail("Cannot find device endpoints");
        link = std::make_unique<USBDataLink>(found.front(), out, in, 0, interfaceNumber);
        token = 1;
        std::memset(page, 0xFF, sizeof page);
        pageAddress = ~0u;
        if (!sendCmd(ExclusiveAccess, 1, 0, 1, 0, 0, 0, nullptr) || !sendCmd(ExitXip, 0, 0, 0, 0, 0, 0, nullptr))
            return false;
        unsigned char identification[4] = {};
        if (!sendCmd(Read, 8, 4, 0x10, 4, 0, 0, identification))
            return false;
        const unsigned chip = identification[0] | identification[1] << 8 | identification[2] << 16;
        if (chip == 0x01754D)
            family = 0;
        else if (chip == 0x02754D)
            family = 1;
        else
            return error.fail("Unrecognised device (0x%08X)", chip);
        unsigned char version = 0;
        if (!sendCmd(Read, 8, 1, 0x13, 1, 0, 0, &version))
            return false;
        char text[64];
        std::snprintf(text, sizeof text, "ROM version: %d", version);
        if (callbacks)
            callbacks->message(text, false);
        findFlashSize();
        return true;
    });
}

void BootProbeDebugInterface::findFlashSize()
{
    unsigned char first[512], probe[512];
    if (!sendCmd(Read, 8, sizeof first, flashStart, sizeof first, 0, 0, first) ||
        std::memcmp(first, first + 256, 256) == 0)
        return;
    unsigned offset = 0x800000;
    for (int i = 0; i < 12; ++i) {
        if (!sendCmd(Read, 8, sizeof probe, flashStart + offset, sizeof probe, 0, 0, probe) ||
            std::memcmp(first, probe, sizeof probe) != 0)
            break;
        offset /= 2;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Guessed Flash Size: %u Kbit", offset / 512);
    if (callbacks)
        callbacks->message(text, false);
}

void BootProbeDebugInterface::disconnect()
{
    if (!link)
        return;
    error.guard([&] { return reboot(rebootDelay); });
    link.reset();
}

bool BootProbeDebugInterface::readable(unsigned address) const
{
    return within(address, 0, 0x4000) || inWritableArea(address);
}

bool BootProbeDebugInterface::readBytes(unsigned address, unsigned count, unsigned char *data, bool)
{
    return error.guard([&] {
        if (count == 0)
            return true;
        if (readable(address))
            return sendCmd(Read, 8, count, address, count, 0, 0, data);
        if (within(address, flashStart, flashEnd)) {
            const unsigned first = address & ~(pageSize - 1), last = (address + count - 1) | (pageSize - 1);
            std::vector<unsigned char> pages(last - first + 1);
            if (!sendCmd(Read, 8, unsigned(pages.size()), first, unsigned(pages.size()), 0, 0, pages.data()))
                return false;
            std::memcpy(data, pages.data() + (address - first), count);
            return true;
        }
        data[0] = 0;
        return true;
    });
}

bool BootProbeDebugInterface::writable(unsigned address, unsigned count) const
{
    return inWritableArea(address) && (count == 0 || inWritableArea(address + count - 1));
}

bool BootProbeDebugInterface::writeBytes(unsigned address, unsigned count, const unsigned char *data, bool)
{
    return error.guard([&] {
        if (count == 0 || onPrivatePeripheralBus(address))
            return true;
        // A write the boot ROM cannot make must not read as done: flash is programmed by loads only.
        if (!writable(address, count))
            return error.fail("Cannot write %u bytes at 0x%08X: the boot ROM writes only SRAM", count, address);
        return sendCmd(Write, 8, count, address, count, 0, 0, const_cast<unsigned char *>(data));
    });
}

bool BootProbeDebugInterface::eraseBytes(unsigned address, unsigned size, unsigned &erasedStart, unsigned &erasedSize)
{
    return error.guard([&] {
        if (!within(address, flashStart, flashEnd))
            return true;
        erasedSize = 0;
        bool any = false;
        for (unsigned sector = flashStart; sector < flashEnd; sector += sectorSize) {
            if (sector > address + size - 1)
                return any;
            if (sector + sectorSize - 1 < address)
                continue;
            if (!any)
                erasedStart = sector;
            any = true;
            if (!sendCmd(FlashErase, 8, 0, sector, sectorSize, 0, 0, nullptr))
                return false;
            erasedSize += sectorSize;
        }
        return any;
    });
}

bool BootProbeDebugInterface::writePage()
{
    const bool ok = sendCmd(Write, 8, pageSize, pageAddress, pageSize, 0, 0, page);
    std::memset(page, 0xFF, sizeof page);
    return ok;
}

bool BootProbeDebugInterface::loadBytes(unsigned address, unsigned size, const unsigned char *data, bool last)
{
    return error.guard([&] {
        if (inWritableArea(address))
            return sendCmd(Write, 8, size, address, size, 0, 0, const_cast<unsigned char *>(data));
        if (!within(address, flashStart, flashEnd) || (size && !within(address + size - 1, flashStart, flashEnd)))
            return error.fail("Cannot load %u bytes at 0x%08X: outside the chip's SRAM and flash", size, address);
        for (unsigned i = 0; i < size; ++i) {
            const unsigned at = address + i, held = at & ~(pageSize - 1);
            if (held != pageAddress) {
                if (pageAddress != ~0u && !writePage())
                    return false;
                pageAddress = held;
            }
            page[at - held] = data[i];
        }
        if (last && pageAddress != ~0u) {
            const bool ok = writePage();
            pageAddress = ~0u;
            return ok;
        }
        return true;
    });
}
