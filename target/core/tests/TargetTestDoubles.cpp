#include "TargetTestDoubles.h"

#include "base/core/HException.h"

#include <cstring>

void RecordingHelper::setProgress(int value, int maximum, const QString &caption, const QString &, bool)
{
    log.push_back(QString("progress: %1/%2 %3").arg(value).arg(maximum).arg(caption).trimmed());
}

bool RecordingHelper::runScript(const QString &text, const QString &, const QString &name)
{
    scripts.push_back(name + ": " + text);
    return true;
}

void RecordingMemory::record(const char *what, uint64_t address, uint32_t count)
{
    calls.push_back(std::string(what) + " " + std::to_string(address) + " " + std::to_string(count));
}

void RecordingMemory::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    if (recordRaw)
        record("poke", address, count);
    for (uint32_t i = 0; i < count; ++i)
        bytes[address + i] = data[i];
}

bool RecordingMemory::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    if (recordRaw)
        record("peek", address, count);
    if (address <= failingRead && failingRead < address + count)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const auto found = bytes.find(address + i);
        buffer[i] = found == bytes.end() ? 0xFF : found->second;
    }
    return true;
}

void RecordingMemory::programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool last)
{
    record(last ? "write-last" : "write", address, count);
    if (address == failingWrite)
        throw HException("memory write failed");
    pokeBytes(address, count, data);
}

void RecordingMemory::fill(uint64_t address, uint32_t count, unsigned char byte)
{
    record("fill", address, count);
    for (uint32_t i = 0; i < count; ++i)
        bytes[address + i] = byte;
}

bool RecordingMemory::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    record("verify", address, count);
    std::vector<unsigned char> read(count);
    return peekBytes(address, count, read.data()) && memcmp(read.data(), expected, count) == 0;
}

void RecordingMemory::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    record("erase", address, count);
    uint64_t first = address, last = address + count - 1;
    if (sectorSize) {
        first = address / sectorSize * sectorSize;
        last = (address + count - 1) / sectorSize * sectorSize + sectorSize - 1;
    }
    for (uint64_t a = first; a <= last; ++a)
        bytes.erase(a);
    *erasedStart = first;
    *erasedCount = uint32_t(last - first + 1);
}

#include "base/loadfile/StandardLoadFileSection.h"

bool MemoryLoadFile::readSections()
{
    for (const Section &section : given)
        sectionList.add(new StandardLoadFileSection(section.name.c_str(), section.address, section.size,
                                                    section.bytes.empty() ? nullptr : section.bytes.data()));
    return true;
}
