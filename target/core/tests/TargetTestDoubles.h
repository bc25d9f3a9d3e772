#pragma once
// Test doubles of the target framework: a helper that records what a target reports, a memory
// that records its transfers over a sparse byte image, and a target over that memory.
#include "QtPrinters.h"
#include "target/core/InertTargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Each "name=value" definition replaces $(name), as the project's macro expansion does.
inline QString substituteMacros(const QString &text, const QStringList &definitions)
{
    QString result = text;
    for (const QString &definition : definitions) {
        const int equals = definition.indexOf('=');
        result.replace("$(" + definition.left(equals) + ")", definition.mid(equals + 1));
    }
    return result;
}

class RecordingHelper : public TargetInterfaceHelperFunctions
{
public:
    void setProgress(int value, int maximum, const QString &caption, const QString &, bool) override;
    void message(const QString &text, unsigned) override { log.push_back("message: " + text); }
    void error(const QString &text) override { log.push_back("error: " + text); }
    bool ask(const QString &) override { return false; }
    void logMessage(const QString &text, bool isError, bool) override
    {
        log.push_back((isError ? "logError: " : "log: ") + text);
    }
    void propertiesChanged() override { ++propertyChanges; }
    void beginGroup(const QString &title, bool, bool, bool) override { log.push_back("group: " + title); }
    void endGroup(const QString &text) override { log.push_back("end: " + text); }
    bool hostFlag() override { return cancelAfterPolls >= 0 && polls++ >= cancelAfterPolls; }
    bool environmentFlag() override { return differential; }
    uint32_t evaluate(const QString &) override { return 0; }
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void processEvents() override { ++eventPasses; }
    bool runScript(const QString &text, const QString &, const QString &name) override;
    QStringList runScriptWithResult(const QString &text, const QString &, const QStringList &) override
    {
        scripts.push_back(text);
        return QStringList();
    }
    QString expandMacros(const QString &text) override { return text; }
    QString expandMacrosNoDefaults(const QString &text) override { return text; }
    QString expandMacrosWith(const QString &text, const QStringList &) override { return text; }
    QString formatAddress(uint64_t address) override { return QString::asprintf("%08llx", (unsigned long long)address); }
    QString formatSize(uint32_t bytes) override { return QString::number(bytes) + " bytes"; }
    QString chooseItem(const QString &, const QString &, const QStringList &) override { return QString(); }
    int terminalRead() override { return -1; }
    void terminalWrite(const QString &text) override { terminal += text; }
    void programSections(MemorySegmentList &) override {}
    void registerScriptFunction(ESContext *, ESObjectRecord *, const char *, const char *, int, int, int,
                                const char *) override
    {
    }
    int callId(const TargetScriptCall &) override { return 0; }
    void setUndefined(ESValue *) override {}
    void setBoolean(ESValue *, bool) override {}
    void setNumber(ESValue *, uint32_t) override {}
    void setUnsigned64(ESValue *, uint64_t, int) override {}
    void setString(ESValue *, const QString &) override {}
    bool argBoolean(const TargetScriptCall &, int) override { return false; }
    uint64_t argUnsigned(const TargetScriptCall &, int, int) override { return 0; }
    int argByte(const TargetScriptCall &, int) override { return 0; }
    QString argString(const TargetScriptCall &, int) override { return QString(); }
    void setByteArray(ESValue *, const unsigned char *, uint32_t) override {}
    unsigned char *argByteArray(const TargetScriptCall &, int, uint32_t &) override { return nullptr; }
    void freeByteArray(unsigned char *) override {}
    void setUint16Array(ESValue *, const uint16_t *, uint32_t) override {}
    uint16_t *argUint16Array(const TargetScriptCall &, int, uint32_t &) override { return nullptr; }
    void freeUint16Array(uint16_t *) override {}
    void setUint32Array(ESValue *, const uint32_t *, uint32_t) override {}
    uint32_t *argUint32Array(const TargetScriptCall &, int, uint32_t &) override { return nullptr; }
    void freeUint32Array(uint32_t *) override {}

    // "group: ...", "message: ...", "progress: value/maximum caption" and the like, in order.
    std::vector<QString> log;
    std::vector<QString> scripts;
    // What the target wrote to the debug terminal.
    QString terminal;
    bool differential = false;
    int cancelAfterPolls = -1;
    int polls = 0;
    int eventPasses = 0;
    int propertyChanges = 0;
};

// A sparse byte image that records every transfer as "write a n", "fill a n", "verify a n", "erase a n".
class RecordingMemory : public TargetMemoryInterface
{
public:
    explicit RecordingMemory(int bigEndian = 0, int wordSize = 4, bool erasable = true)
        : TargetMemoryInterface(bigEndian, wordSize, erasable)
    {
    }

    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool last) override;
    void fill(uint64_t address, uint32_t count, unsigned char byte) override;
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override;
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override;
    void eraseAll() override { calls.push_back("eraseAll"); }
    void beginErase() override { calls.push_back("beginErase"); }
    void endErase() override { calls.push_back("endErase"); }
    void lock(uint64_t address, uint32_t count) override { record("lock", address, count); }
    bool supportsDifferentialDownload() override { return differential; }
    bool eraseRequired() override { return mustErase; }
    MemorySegmentList &memorySegments() override { return segments; }
    uint32_t maxWriteSize() override { return writeLimit; }
    uint32_t maxFillSize() override { return fillLimit; }
    uint32_t maxVerifySize() override { return verifyLimit; }
    uint32_t maxEraseSize() override { return eraseLimit; }
    uint32_t maxLockSize() override { return lockLimit; }

    void record(const char *what, uint64_t address, uint32_t count);

    std::map<uint64_t, unsigned char> bytes;
    std::vector<std::string> calls;
    std::vector<uint32_t> rawReads;
    MemorySegmentList segments;
    uint32_t writeLimit = NoLimit, fillLimit = NoLimit, verifyLimit = NoLimit, eraseLimit = NoLimit,
             lockLimit = NoLimit;
    // The erase granule; 0 erases exactly what is asked.
    uint32_t sectorSize = 0;
    bool differential = false;
    bool mustErase = true;
    bool recordRaw = false;
    // A read of this address fails.
    uint64_t failingRead = ~uint64_t(0);
    // The write of the chunk at this address throws.
    uint64_t failingWrite = ~uint64_t(0);
};

// A target whose memory is a RecordingMemory; execution control does nothing.
class StubTarget : public InertTargetInterface
{
public:
    explicit StubTarget(TargetInterfaceHelperFunctions *helper, TargetMemoryInterface *memory = nullptr)
        : InertTargetInterface(0, "Stub", helper), memory(memory)
    {
    }

    void connect(const QString &, bool) override { isOpen = true; }
    void disconnect() override { isOpen = false; }
    bool connected() override { return isOpen; }
    TargetMemoryInterface *memoryInterface() override { return memory; }
    TargetMemoryInterface *targetMemoryInterface() override { return memory; }
    TargetMemoryInterface *eepromMemoryInterface() override { return eeprom; }
    void prepareLoad() override { ++prepared; }
    void finishLoad() override { ++finished; }

    TargetMemoryInterface *memory;
    TargetMemoryInterface *eeprom = nullptr;
    bool isOpen = false;
    int prepared = 0;
    int finished = 0;
};

#include "base/loadfile/StandardLoadFile.h"

// A load file of sections given by the test; a section with no bytes has no data of its own.
class MemoryLoadFile : public StandardLoadFile
{
public:
    struct Section {
        std::string name;
        uint64_t address;
        uint32_t size;
        std::vector<unsigned char> bytes;
    };

    explicit MemoryLoadFile(std::vector<Section> sections, bool readable = true)
        : given(std::move(sections))
    {
        loadable = readable;
    }
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}

protected:
    bool readSections() override;

private:
    std::vector<Section> given;
};
