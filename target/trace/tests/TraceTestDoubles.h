/*
 * Replaces the target, its memory and its debug hardware by containers in memory, so that a test
 * can prepare inputs and read effects back from public members. FakeTraceTarget holds one
 * contiguous program image and collects messages, progress and terminal text. FakeLayer sends
 * memory accesses of all widths through two little-endian helpers into a sparse byte map, while
 * run and stop only flip the halted flag. FakeDebugInterface puts that layer over
 * ARMDebugInterface and adds register maps.
 */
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
    // The reference is to the member built over this object, so it must not outlive the fake.
    operator TargetInterface &() { return target; }

    void setProgress(int value, int maximum, const QString &text, const QString &, bool) override
    {
        // progress and progressTexts both grow by one entry per call, so equal indexes belong to
        // the same call; progressText keeps just the latest.
        progress.push_back({value, maximum});
        progressText = text;
        progressTexts << text;
    }
    void message(const QString &text, unsigned) override { messages << text; }
    void error(const QString &text) override
    {
        // Errors land in the same list as messages, in order of arrival; the counter tells that
        // some were errors.
        messages << text;
        ++errors;
    }
    bool readProgramInstruction(uint64_t address, bool isThumb, uint32_t &value) override
    {
        // The whole instruction must lie inside the image. With 8 bytes at 0x1000, a Thumb read at
        // 0x1006 succeeds, while a four-byte read there would end at 0x100A and is refused with
        // value untouched.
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
            // Low byte first: 0xBF00 at 0x1000 stores 0x00 there and 0xBF at 0x1001.
            putByte(address++, uint8_t(h));
            putByte(address++, uint8_t(h >> 8));
        }
    }
    // Replaces the image and its base, so bytes placed earlier are lost; bytes put afterwards
    // extend the loaded image.
    void load(uint32_t base, const std::vector<uint8_t> &bytes)
    {
        imageBase = base;
        image = bytes;
    }
    void putWord(uint32_t address, uint32_t word)
    {
        putHalfwords(address, {uint16_t(word), uint16_t(word >> 16)});
    }
    // Keeps the image one gapless block from the lowest to the highest address written, since
    // readProgramInstruction indexes it from imageBase. The first byte placed in an empty image
    // sets that base.
    void putByte(uint32_t address, uint8_t byte)
    {
        if (image.empty())
            imageBase = address;
        // Growing downwards shifts the existing bytes up and moves the base by the same amount:
        // with base 0x1000, a byte at 0x0FFE inserts two zeros and every old byte keeps its
        // address.
        if (address < imageBase) {
            image.insert(image.begin(), imageBase - address, 0);
            imageBase = address;
        }
        // A gap above the end is filled with zeros, which then count as part of the image: 4 bytes
        // at 0x1000 and a byte at 0x1008 give a size of 9.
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
    QStringList progressTexts;

private:
    StubTarget target{this};
};

// Target memory as maps over any debug layer; the core operations are inert, so that a test
// overrides only what it watches.
template <class Base>
class FakeLayer : public Base
{
public:
    explicit FakeLayer(ARMHardwareTargetInterface *owner = nullptr) : Base(owner) {}

    void connect(bool, bool, bool) override {}
    void releaseDebug() override {}
    uint32_t idcode() override { return 0; }
    void setNSRST(bool) override {}
    void runTestIdle() override {}
    void prepareForReset() override {}
    // The base depends on the template parameter, so its members are found only through this->.
    void run() override { this->halted = false; }
    void stop() override { this->halted = true; }
    bool runToAddress(uint32_t, uint32_t) override { return true; }
    void attach() override {}
    void pollStopped(bool &stopped) override { stopped = this->halted; }
    // No breakpoint object is ever created here; a test that needs one overrides this.
    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t, uint32_t, uint32_t, uint32_t, int, uint32_t) override
    {
        return nullptr;
    }
    void clearHardwareBreakpoints() override {}
    void commWriteWords(uint32_t, const uint32_t *, uint32_t, bool) override {}
    void commReadWords(uint32_t, uint32_t *, uint32_t) override {}
    bool commDataAvailable() override { return false; }
    bool hasVectorCatch() override { return false; }
    void setVectorCatch(uint32_t) override {}
    uint32_t vectorCatchReason() override { return 0; }
    bool stepInterruptsEnabled() override { return false; }
    void setStepInterruptsEnabled(bool) override {}
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override
    {
        return putUnits(address, length, data);
    }
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override
    {
        return getUnits(address, length, data);
    }
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override
    {
        // Goes through the virtual writeBytes, so a subclass that overrides that one sees block
        // writes too; readByteBlock does the same with readBytes.
        return writeBytes(address, length, data);
    }
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override
    {
        return readBytes(address, length, data);
    }
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override
    {
        // Here count is in halfwords, not bytes. Halfword and word accesses go straight to the map
        // helpers, so an override of writeBytes or readBytes does not see them.
        return putUnits(address, count, data);
    }
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override
    {
        return getUnits(address, count, data);
    }
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override
    {
        return putUnits(address, count, data);
    }
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override
    {
        return getUnits(address, count, data);
    }
    bool canAttachRunning() override { return true; }
    bool canCycleCount() override { return false; }
    bool waitForDebugState(uint32_t) override { return this->halted; }
    bool writeCoprocessorRegister(int, int, int, int, int, uint32_t) override { return false; }
    bool readCoprocessorRegister(int, int, int, int, int, uint32_t &) override { return false; }
    bool executeCoprocessorTransfer(uint32_t, int, int, uint32_t &, uint32_t &) override { return false; }
    void resetDebugInterfaceHardware() override {}

    void setWord(uint32_t address, uint32_t value) { putLittleEndian(address, value, 4); }
    uint32_t word(uint32_t address) const { return getLittleEndian(address, 4); }
    uint8_t byteAt(uint32_t address) const
    {
        // find rather than the index operator keeps this const and adds no entries; memory never
        // written reads as 0.
        auto found = bytes.find(address);
        return found == bytes.end() ? 0 : found->second;
    }
    // Units of the width of Unit, one after another from address.
    template <class Unit>
    bool putUnits(uint32_t address, uint32_t count, const Unit *data)
    {
        // Each unit is split into bytes: {0x1234, 0x5678} at 0x2000 is stored as 34 12 78 56, so
        // it can be read back at another width.
        for (uint32_t i = 0; i < count; ++i)
            putLittleEndian(address + uint32_t(sizeof(Unit)) * i, data[i], int(sizeof(Unit)));
        // The map takes any address, so accesses do not fail; a test for a failing access has to
        // override the calling method.
        return true;
    }
    template <class Unit>
    bool getUnits(uint32_t address, uint32_t count, Unit *data) const
    {
        for (uint32_t i = 0; i < count; ++i)
            data[i] = Unit(getLittleEndian(address + uint32_t(sizeof(Unit)) * i, int(sizeof(Unit))));
        return true;
    }
    void putLittleEndian(uint32_t address, uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes[address + i] = uint8_t(value >> (8 * i));
    }
    uint32_t getLittleEndian(uint32_t address, int size) const
    {
        uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= uint32_t(byteAt(address + i)) << (8 * i);
        return value;
    }

    // Target memory, little-endian whatever the width of the access.
    std::map<uint32_t, uint8_t> bytes;
};

// The plain layer, with the trace units' registers as maps; register writes are recorded in order.
class FakeDebugInterface : public FakeLayer<ARMDebugInterface>
{
public:
    using FakeLayer::FakeLayer;

    // A register that was never set reads as 0, and reading it leaves an entry in the map.
    uint32_t readETMRegister(int index) override { return etm[index]; }
    void writeETMRegister(int index, uint32_t value) override
    {
        // The list keeps repeated writes to one register, while the map holds just the last value.
        // Values a test puts directly into etm are not listed.
        etmWrites.push_back({index, value});
        etm[index] = value;
    }
    uint32_t readRegister(int index) override { return etb[index]; }
    // Kept in its own map and not listed in etmWrites, so the same index may be used in etm
    // without a clash.
    void writeRegister(int index, uint32_t value) override { etb[index] = value; }
    void readData(int count, uint32_t *words) override { std::fill(words, words + count, 0); }
    bool usesSoftwareITMDecoding() const override { return softwareITM; }

    std::map<int, uint32_t> etm, etb;
    std::vector<std::pair<int, uint32_t>> etmWrites;
    bool softwareITM = false;
};
