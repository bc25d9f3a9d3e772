#pragma once
// Writes a standard minidump of every thread from inside a signal handler: only async-signal-safe
// calls, and no allocation (the buffers are handed in, made at install time). A helper process
// sharing the memory stops the other threads to read their registers; where it cannot start, the
// dump holds the crashing thread alone.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ucontext.h>

// What the dump says of the machine and the process, gathered when the handler is installed.
struct MinidumpSystemInfo
{
    uint32_t processStartTime = 0; // seconds since 1970, 0 when the kernel does not say
    long clockTicksPerSecond = 100;
    uint16_t processorLevel = 0;
    uint16_t processorRevision = 0;
    uint8_t processorCount = 0;
    uint32_t majorVersion = 0, minorVersion = 0, buildNumber = 0;
    char osDescription[256] = {}; // kernel release and version
    uint32_t vendorId[3] = {};
    uint32_t versionInformation = 0, featureInformation = 0, amdExtendedFeatures = 0;

    static MinidumpSystemInfo ofThisMachine();
};

struct MinidumpScratch
{
    char *mapsText = nullptr;
    size_t mapsCapacity = 0;
};

bool writeMinidump(const char *path, int signal, const siginfo_t *info, const ucontext_t *context,
                   const MinidumpSystemInfo &system, MinidumpScratch &scratch);
