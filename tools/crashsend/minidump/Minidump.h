#pragma once
// Reads the minidumps the suite's crash handler writes (x86-64 or x86 Linux): system information, thread
// list with contexts and stacks, memory list, module list with versions, exception, the process's times,
// the thread that requested the dump and its assertion. Every offset and count in the file is checked
// against its size; reading fails, with the reason on standard error, rather than reaching outside it.
#include "CodeModule.h"
#include "CpuArchitecture.h"

#include <cstdint>
#include <string>
#include <vector>

// The integer registers in the order of the dump's CpuArchitecture.
struct CpuContext
{
    uint64_t registers[CpuArchitecture::MaximumRegisters] = {};
};

// The assertion the process stated before it ended, as its dump records it.
struct MinidumpAssertionInfo
{
    std::string expression, function, file;
    uint32_t line = 0, type = 0;
};

struct MinidumpThread
{
    uint32_t id = 0;
    CpuContext context;
    bool hasContext = false;
};

class Minidump
{
public:
    explicit Minidump(const std::string &path);

    bool Read();

    const SystemInfo &systemInfo() const { return system; }
    // Once the dump has been read.
    const CpuArchitecture &architecture() const;
    const std::vector<MinidumpThread> &threads() const { return threadList; }
    const std::vector<CodeModule> &modules() const { return moduleList; }
    // The module that holds the address, or null.
    const CodeModule *moduleAt(uint64_t address) const;
    bool hasException() const { return exceptionPresent; }
    uint32_t exceptionThread() const { return exceptionThreadId; }
    uint32_t exceptionCode() const { return code; }
    uint32_t exceptionFlags() const { return flags; }
    uint64_t exceptionAddress() const { return address; }
    // The thread that asked for the dump, where the dump names one: a process may write its own dump
    // without crashing.
    bool hasRequestingThread() const { return requestingThreadPresent; }
    uint32_t requestingThread() const { return requestingThreadId; }
    // Seconds from the process's start to the dump, or -1 where the times are missing or the
    // start lies after the dump.
    int64_t processUptime() const
    {
        return processTimesPresent && createTime <= dumpTime ? int64_t(dumpTime) - createTime : -1;
    }
    // Null when the dump records no assertion.
    const MinidumpAssertionInfo *assertion() const { return assertionPresent ? &assertionInfo : nullptr; }
    // From the memory the dump holds (stacks and listed ranges); false where it holds none.
    bool readMemory(uint64_t address, void *buffer, size_t size) const;
    // One stack word of the dump's processor.
    bool readWord(uint64_t address, uint64_t &value) const;

private:
    struct ContextLayout;
    // Null for a processor the reader does not know.
    static const ContextLayout *layoutOf(uint16_t architecture);
    struct Range
    {
        uint64_t start;
        uint64_t size;
        uint32_t rva;
    };
    bool fail(const std::string &reason) const;
    bool within(uint64_t rva, uint64_t size) const;
    uint16_t get16(uint32_t rva) const;
    uint32_t get32(uint32_t rva) const;
    uint64_t get64(uint32_t rva) const;
    bool string(uint32_t rva, std::string &text) const;
    bool readContext(uint32_t rva, uint32_t size, CpuContext &context) const;
    bool readSystemInfo(uint32_t rva, uint32_t size);
    bool readThreads(uint32_t rva, uint32_t size);
    bool readModules(uint32_t rva, uint32_t size);
    bool readMemoryList(uint32_t rva, uint32_t size);
    bool readException(uint32_t rva, uint32_t size);
    bool readMiscInfo(uint32_t rva, uint32_t size);
    bool readAssertion(uint32_t rva, uint32_t size);
    bool readDumpRequest(uint32_t rva, uint32_t size);
    // The file version of a module's fixed file information as four dotted numbers, empty where it has none.
    std::string fileVersion(uint32_t rva) const;
    // A NUL-terminated UTF-16 text of at most `units` units, as UTF-8.
    std::string fixedText(uint32_t rva, uint32_t units) const;

    std::string path;
    std::string bytes;
    SystemInfo system;
    const ContextLayout *layout = nullptr;
    std::vector<MinidumpThread> threadList;
    std::vector<CodeModule> moduleList;
    std::vector<Range> memory;
    bool exceptionPresent = false;
    uint32_t exceptionThreadId = 0, code = 0, flags = 0;
    uint64_t address = 0;
    bool requestingThreadPresent = false;
    uint32_t requestingThreadId = 0;
    bool processTimesPresent = false;
    uint32_t dumpTime = 0, createTime = 0;
    bool assertionPresent = false;
    MinidumpAssertionInfo assertionInfo;
};

// The identifier under which a module's symbols are filed: the build identifier's first 16 bytes as a
// GUID (first three fields little-endian), upper-case, and the age 0.
std::string debugIdentifierOf(const uint8_t *buildId, size_t size);
