#pragma once
// Test doubles of the target and debug interface that the decoders report to: a program image
// of halfwords, the target log, the debug terminal and DWT comparators.
#include "ARMDebugInterface.h"
#include "TargetTestDoubles.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The host side of a target as the decoders see it: the program image, the target log, the
// debug terminal and the progress display; it converts to the target interface over it.
class FakeTraceTarget : public RecordingHelper
{
public:
    operator TargetInterface &() { return target; }

    void setProgress(int value, int maximum, const QString &text, const QString &, bool) override
    {
        progress.push_back({value, maximum});
        progressText = text;
    }
    void message(const QString &text, unsigned) override { messages << text; }
    void error(const QString &text) override
    {
        messages << text;
        ++errors;
    }
    bool readProgramInstruction(uint64_t address, bool isThumb, uint32_t &value) override
    {
        if (address < imageBase || address + (isThumb ? 2 : 4) > imageBase + image.size())
            return false;
        const uint8_t *p = image.data() + (address - imageBase);
        value = p[0] | p[1] << 8;
        if (!isThumb)
            value |= uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        return true;
    }
    void terminalWrite(const QString &text) override { terminal += text.toLatin1().toStdString(); }

    // Places halfwords (Thumb) at an address, growing the image.
    void putHalfwords(uint32_t address, std::initializer_list<uint16_t> halfwords)
    {
        for (uint16_t h : halfwords) {
            putByte(address++, uint8_t(h));
            putByte(address++, uint8_t(h >> 8));
        }
    }
    void load(uint32_t base, const std::vector<uint8_t> &bytes)
    {
        imageBase = base;
        image = bytes;
    }
    void putWord(uint32_t address, uint32_t word)
    {
        putHalfwords(address, {uint16_t(word), uint16_t(word >> 16)});
    }
    void putByte(uint32_t address, uint8_t byte)
    {
        if (image.empty())
            imageBase = address;
        if (address < imageBase) {
            image.insert(image.begin(), imageBase - address, 0);
            imageBase = address;
        }
        if (address - imageBase >= image.size())
            image.resize(address - imageBase + 1);
        image[address - imageBase] = byte;
    }

    uint32_t imageBase = 0;
    std::vector<uint8_t> image;
    QStringList messages;
    int errors = 0;
    std::string terminal;
    std::vector<std::pair<int, int>> progress;
    QString progressText;

private:
    StubTarget target{this};
};

// Target memory and the trace units' registers as maps; register writes are recorded in order.
class FakeDebugInterface : public ARMDebugInterface
{
public:
    uint32_t readETMRegister(int index) override { return etm[index]; }
    void writeETMRegister(int index, uint32_t value) override
    {
        etmWrites.push_back({index, value});
        etm[index] = value;
    }
    void configure() override {}
    void disable() override {}
    uint32_t readRegister(int index) override { return etb[index]; }
    void writeRegister(int index, uint32_t value) override { etb[index] = value; }
    void readData(int count, uint32_t *words) override { std::fill(words, words + count, 0); }

    uint32_t readWord(uint32_t address) override
    {
        auto found = memory.find(address);
        return found == memory.end() ? 0 : found->second;
    }
    bool usesSoftwareITMDecoding() const override { return softwareITM; }

    std::map<uint32_t, uint32_t> memory;
    std::map<int, uint32_t> etm, etb;
    std::vector<std::pair<int, uint32_t>> etmWrites;
    bool softwareITM = false;
};
