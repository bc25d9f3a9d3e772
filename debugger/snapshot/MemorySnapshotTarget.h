#pragma once
// A target captured at one stop: regions of memory bytes at their addresses. Reads outside them
// fail, writes land in them and are counted, so a test can see that showing values never writes.
#include "DebuggerMemoryInterface.h"
#include "DebuggerTargetInterface.h"
#include "base/loadfile/MemorySegmentList.h"

#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

class MemorySnapshotTarget : public DebuggerTargetInterface, public DebuggerMemoryInterface
{
public:
    DebuggerMemoryInterface *memoryInterface() override { return this; }
    void outputMessage(const QString &text) override { messages << text; }
    void outputError(const QString &text) override { messages << text; }

    bool readMemory(uint64_t address, uint32_t length, unsigned char *buffer) override;
    void writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer) override;
    QString readString(uint64_t address, uint32_t maxLength, uint32_t chunkSize, uint32_t alignment) override;
    uint64_t peekAddress(uint64_t address) override { return peekSized(address, 4); }
    uint64_t peekSized(uint64_t address, int size) override;
    const MemorySegmentList &memoryMap() override { return map; }

    std::vector<std::pair<uint64_t, QByteArray>> regions;
    MemorySegmentList map;
    QStringList messages;
    int writes = 0;

private:
    // The bytes of a range inside one region; null when no region holds all of it.
    unsigned char *bytes(uint64_t address, uint32_t length);
};
