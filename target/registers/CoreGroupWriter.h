#pragma once
// Writes a core register group from a table into a register tree: the registers and fields that the
// core has, with the group's non-secure alias names and addresses when that view is asked for.
#include <cstdint>
#include <vector>

class MemoryMap;
class MemoryMapElement;

// One bit per core layout, so a table entry can say which cores have it.
enum CoreLayout : unsigned {
    kCoreM0 = 1u << 0,
    kCoreM0Plus = 1u << 1,
    kCoreM3 = 1u << 2,
    kCoreM4 = 1u << 3,
    kCoreM7 = 1u << 4,
    kCoreM23 = 1u << 5,
    kCoreM33 = 1u << 6,
    kCoreM55 = 1u << 7,
    // Numbers without a layout of their own take the Cortex-M3's, split at 3 for the lazy-stacking bits.
    kCoreOtherLow = 1u << 8,
    kCoreOtherHigh = 1u << 9,
    kCoresAll = (1u << 10) - 1,
    kCoresV6 = kCoreM0 | kCoreM0Plus,
    kCoresButV6 = kCoresAll & ~kCoresV6,
    kCoresV8 = kCoreM23 | kCoreM33 | kCoreM55,
    kCoresM3Layout = kCoreM3 | kCoreOtherLow | kCoreOtherHigh,
};

unsigned coreLayout(int coreNumber, bool cortexM0Plus);

struct CoreField
{
    const char *name;
    int lsb;
    int width;
    const char *description;
    unsigned cores = kCoresAll;
};

struct CoreRegister
{
    const char *name;
    uint32_t address;
    const char *description;
    std::vector<CoreField> fields;
    unsigned cores = kCoresAll;
    const char *access = nullptr;
    const char *size = nullptr;
    // Cores for which the register keeps its plain name and secure address in the non-secure view.
    unsigned plainInAlias = 0;
    // A start written as this text in every view.
    const char *fixedStart = nullptr;
    bool secureViewOnly = false;
};

class CoreGroupWriter
{
public:
    // A field whose width is kPriorityField is the priority of the handler in byte `lsb`: the
    // implemented priority bits at the top of that byte.
    static constexpr int kPriorityField = -1;

    CoreGroupWriter(MemoryMap &map, unsigned cores, int priorityBits, bool nonSecure);
    MemoryMapElement *group(const char *name, uint32_t address, const char *description);
    void add(MemoryMapElement *group, const std::vector<CoreRegister> &registers);

private:
    MemoryMap &map;
    unsigned cores;
    int priorityBits;
    bool nonSecure;
};
