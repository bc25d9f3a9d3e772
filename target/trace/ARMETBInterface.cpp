/*
 * Reads captured trace out of an on-chip buffer through the register access that a derived class
 * supplies. readTraceBuffer halts a running capture, works out where the oldest word lies and how
 * many words are valid, copies them and restarts the capture. The byte and cycle-record readers
 * both start from those words and only unpack them differently. The register view is separate: it
 * is built once, from what the derived class says about the buffer's kind.
 */
#include "ARMETBInterface.h"

#include "ARMDebuggerRegister.h"

#include <algorithm>

ARMETBInterface::~ARMETBInterface() = default;

bool ARMETBInterface::isCoreSight() const
{
    return false;
}

bool ARMETBInterface::isTraceMemoryController() const
{
    return false;
}

std::vector<uint32_t> ARMETBInterface::readTraceBuffer()
{
    const uint32_t control = readRegister(Control);
    const bool capturing = control & 1;
    // Capture must stop before the pointers are read, or the write pointer could move during the
    // readout. The old control value is kept for the restart.
    if (capturing)
        writeRegister(Control, control & ~1u);
    // Waits for status bit 3 (DFEmpty), so that words still on their way reach the RAM; after 1000
    // reads it goes on regardless.
    for (int poll = 0; poll < 1000 && !(readRegister(Status) & 8); ++poll) {
    }
    const uint32_t writePointer = readRegister(RAMWritePointer);
    const uint32_t status = readRegister(Status);
    // The depth comes from the device like the pointers: no trace RAM of this kind holds more than
    // MaxRAMWords, so a register that reads as all ones costs no gigabytes.
    const uint32_t depth = std::min(readRegister(RAMDepth), MaxRAMWords);
    uint32_t count = 0;
    // Full means the RAM has wrapped: the write pointer then stands at the oldest word, and the
    // whole depth is valid. Otherwise the data starts at 0 and ends at the write pointer.
    if (status & 1) {
        writeRegister(RAMReadPointer, writePointer);
        count = depth;
    } else if (writePointer != 0) {
        writeRegister(RAMReadPointer, 0);
        // The memory controller's pointer counts bytes, the others' counts words: 0x100 means 64
        // words here, but 256 on a plain buffer.
        count = isTraceMemoryController() ? writePointer / 4 : writePointer;
        // A pointer past the RAM cannot be right: read no more than the RAM holds.
        if (count > depth)
            count = depth;
    }
    std::vector<uint32_t> words(count);
    if (count != 0)
        readData(int(count), words.data());
    // Restarts only a capture that was running on entry, and only after the words have been
    // copied.
    if (capturing)
        writeRegister(Control, control | 1);
    return words;
}

std::vector<uint8_t> ARMETBInterface::readTraceData(bool &formatted)
{
    const std::vector<uint32_t> words = readTraceBuffer();
    formatted = readRegister(FormatterFlushControl) & 1;
    std::vector<uint8_t> bytes;
    bytes.reserve(4 * words.size());
    for (uint32_t w : words)
        for (int k = 0; k < 4; ++k)
            bytes.push_back(uint8_t(w >> (8 * k)));
    return bytes;
}

std::vector<ETMCycleRecord> ARMETBInterface::readCycleRecords(int portKind)
{
    if (portKind < 0 || portKind > 2)
        return {};
    static const struct
    {
        // A record is 3 status bits, the packet bits and 1 sync bit. The strides 8 and 12 are
        // exactly that sum; a 16-bit packet leaves room for one record per word.
        int perWord, stride, packetBits;
    } layouts[] = {{3, 8, 4}, {2, 12, 8}, {1, 0, 16}};
    const auto &layout = layouts[portKind];
    const std::vector<uint32_t> words = readTraceBuffer();
    std::vector<ETMCycleRecord> records;
    records.reserve(words.size() * size_t(layout.perWord));
    for (uint32_t w : words) {
        for (int i = 0; i < layout.perWord; ++i) {
            // With portKind 1, the low 12 bits 0xABC give pipestat 4, tracepkt 0x57 and tracesync
            // 1.
            const uint32_t bits = w >> (layout.stride * i);
            ETMCycleRecord r;
            r.pipestat = uint8_t(bits & 7);
            r.tracepkt = uint16_t((bits >> 3) & ((1u << layout.packetBits) - 1));
            r.tracesync = uint8_t((bits >> (3 + layout.packetBits)) & 1);
            records.push_back(r);
        }
    }
    return records;
}

const DebuggerRegisterList &ARMETBInterface::registerView()
{
    // The buffer's kind is asked only while the list is empty; a later change of kind would not
    // alter the view.
    if (!view.empty())
        return view;
    auto add = [this](int index, const char *name, bool readOnly,
                      const std::vector<DebuggerRegisterField> &fields = {}) {
        addRegisterViewEntry(view, index, name, readOnly, 4, fields, RegisterViewTag);
    };
    if (!isCoreSight())
        add(0, "Identification", true);
    add(1, "RAM Depth", true);
    add(2, "RAM Width", true);
    add(3, "Status", true,
        fieldTable({{"Full", 0, 1}, {"Triggered", 1, 1}, {"AcqComp", 2, 1}, {"DFEmpty", 3, 1}}));
    add(5, "RAM Read Pointer", false);
    add(6, "RAM Write Pointer", false);
    add(7, "RAM Trigger Counter", false);
    add(8, "Control", false,
        fieldTable({{"TraceCaptEn", 0, 1}, {"Demux", 1, 1}, {"SoftwareCntl", 2, 1}}));
    if (isTraceMemoryController()) {
        add(10, "Mode", false);
        add(11, "Latched Buffer Fill Level", true);
        add(12, "Current Buffer Fill Level", true);
        add(13, "Buffer Level Water Mark", false);
        add(14, "RAM Read Pointer High", false);
        add(15, "RAM Write Pointer High", false);
        add(68, "AXI Control", false);
        add(70, "Data Buffer Address Low", false);
        add(71, "Data Buffer Address High", false);
    }
    if (isCoreSight()) {
        add(192, "Formatter and Flush Status", true,
            fieldTable({{"FlInProg", 0, 1}, {"FtStopped", 1, 1}}));
        add(193, "Formatter and Flush Control", false,
            fieldTable({{"EnFTC", 0, 1}, {"EnFCont", 1, 1}, {"FOnFlIn", 4, 1}, {"FOnTrig", 5, 1},
                        {"FTrigIn", 8, 1}, {"FTrigEvt", 9, 1}, {"FTrigFl", 10, 1},
                        {"StopFl", 12, 1}, {"StopTrig", 13, 1}}));
        if (isTraceMemoryController())
            add(194, "Periodic Synchronisation Counter", false);
    }
    return view;
}
