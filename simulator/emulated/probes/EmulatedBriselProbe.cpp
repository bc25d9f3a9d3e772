/*
 * Turns the host's byte stream into accesses to the emulated target and sends the answers back.
 * receive() collects bytes in input, commandLength() works out from the shapeOf() table whether a
 * whole command is there, and execute() carries it out, so a command may span transfers and a
 * transfer may hold several. Target access goes through one port in several ways: raw clocks and
 * scans, debug and access port registers, the ice scan-chain driver, and ARM11 and XScale helpers
 * built on padded scans. They share the chain layout in config and the current port selection in
 * accessPort and apBank. Since raw scans move the TAP under the register accesses, the port's
 * protocol is set again before them.
 */
#include "EmulatedBriselProbe.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr uint8_t loaderInfoTag = 8;

uint32_t get32(const uint8_t *bytes)
{
    // The top byte is widened first, because shifting an int of 0x80 or more by 24 would reach the
    // sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

void put32(std::vector<uint8_t> &out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Header bytes after the command byte, and the element size of a payload counted by the
// header's second word (0: no payload).
struct Shape {
    uint8_t header;
    uint8_t element;
};

// Returns false and leaves shape untouched for a code it does not list. A new command needs an
// entry here as well as a case in execute(), and a branch in commandLength() if its payload is not
// counted by the second header word.
bool shapeOf(uint8_t command, Shape &shape)
{
    switch (command) {
    case loaderInfoTag: shape = {4, 0}; return true;
    case 0x10: case 0x50: shape = {20, 0}; return true;
    case 0x84: shape = {24, 0}; return true;
    case 0x11: case 0x16: case 0x18: case 0x19: case 0x41: case 0x4B: case 0x52: case 0x5B: case 0x21: case 0x57:
    case 0x59: case 0x64: case 0x65: case 0x66: case 0x68: case 0x69: case 0x6A: case 0x6B: case 0x85:
        shape = {0, 0};
        return true;
    case 0x13: case 0x14: case 0x15: case 0x1A: case 0x5E: case 0x1C: case 0x1D: case 0x38: case 0x24: case 0x26:
        shape = {1, 0};
        return true;
    case 0x1F: case 0x22: case 0x23: case 0x25: shape = {5, 0}; return true;
    case 0x27: shape = {4, 0}; return true;  // and the words its count byte gives, below
    case 0x28: case 0x36: case 0x20: case 0x56: shape = {4, 0}; return true;
    case 0x34: case 0x35: shape = {4, 0}; return true;  // and the words its count gives, below
    case 0x4E: case 0x4F: shape = {10, 0}; return true;  // 0x4E: and its words, below
    case 0x2B: shape = {8, 1}; return true;
    case 0x2D: shape = {8, 2}; return true;
    case 0x2F: shape = {8, 4}; return true;
    case 0x2C: case 0x2E: case 0x30: case 0x32: shape = {8, 0}; return true;
    case 0x29: shape = {0, 0}; return true;
    case 0x39: shape = {5, 0}; return true;
    // The element is a whole cache line, eight words of 4 bytes.
    case 0x3A: shape = {8, 32}; return true;
    case 0x3B: shape = {8, 0}; return true;
    case 0x3C: case 0x3D: case 0x3E: shape = {4, 0}; return true;  // 0x3D, 0x3E: and the words their count gives, below
    case 0x2A: shape = {0, 0}; return true;  // and the 148-byte context, below
    case 0x31: case 0x33: shape = {8, 1}; return true;
    case 0x40: shape = {6, 0}; return true;  // and the TDI bytes their header counts, below
    case 0x51: shape = {7, 0}; return true;
    case 0x58: shape = {9, 0}; return true;
    case 0x17: case 0x4D: case 0x55: case 0x5A: case 0x5C: case 0x5F: case 0x67: case 0x87: shape = {4, 0}; return true;
    case 0x42: case 0x43: case 0x60: case 0x61: case 0x63: case 0x6C: case 0x81: case 0x82: case 0x83: case 0x86:
    case 0x46: case 0x48: case 0x4A: case 0x6D:
        shape = {8, 0};
        return true;
    case 0x45: shape = {8, 1}; return true;
    case 0x47: shape = {8, 2}; return true;
    case 0x49: case 0x5D: case 0x62: shape = {8, 4}; return true;
    case 0x4C: shape = {1, 0}; return true;  // and an 80-byte register payload, below
    case 0x6E: case 0x70: case 0x77: case 0x78: case 0x7A: shape = {4, 0}; return true;
    case 0x79: case 0x7C: case 0x7E: case 0x80: shape = {8, 0}; return true;
    case 0x7B: shape = {8, 1}; return true;
    case 0x7D: shape = {8, 2}; return true;
    case 0x7F: shape = {8, 4}; return true;
    case 0x6F: case 0x72: case 0x74: case 0x76: shape = {8, 0}; return true;
    case 0x71: shape = {8, 1}; return true;
    case 0x73: shape = {8, 2}; return true;
    case 0x75: shape = {8, 4}; return true;
    default: return false;
    }
}

// The element size of a command of a byte, halfword and word trio whose byte form is `byteCode`
// and whose other forms follow two and four codes on.
unsigned elementSize(uint8_t code, uint8_t byteCode) { return code == byteCode ? 1 : code == byteCode + 2 ? 2 : 4; }

// Sends the low size bytes of each value, lowest first: 0x1234 gives 34 12 for size 2 and just 34
// for size 1.
void putElements(std::vector<uint8_t> &out, const std::vector<uint32_t> &values, unsigned size)
{
    for (uint32_t value : values)
        for (unsigned b = 0; b < size; ++b)
            out.push_back(uint8_t(value >> (8 * b)));
}

// count little-endian elements of size bytes.
std::vector<uint32_t> elements(const uint8_t *payload, uint32_t count, unsigned size)
{
    // The payload must hold count * size bytes; commandLength() has counted them in before
    // execute() gets here.
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t value = 0;
        for (unsigned b = 0; b < size; ++b)
            value |= uint32_t(payload[i * size + b]) << (8 * b);
        values.push_back(value);
    }
    return values;
}

// An instruction load stops short of Run-Test/Idle, as the firmware's stops in Update-IR: entered
// with INTEST on an ARM7's scan chain 1, Run-Test/Idle would clock the core.
constexpr JtagTapStates::State instructionLoadEnd = JtagTapStates::PauseIR;

} // namespace

EmulatedBriselProbe::EmulatedBriselProbe(EmulatedDebugConnector &connector)
    : EmulatedBriselProbe(connector, Settings())
{
}

EmulatedBriselProbe::EmulatedBriselProbe(EmulatedDebugConnector &connector, const Settings &settings)
    : EmulatedUsbDevice(describe(settings.vendorId, settings.productId, 0x0100), oneConfiguration({bulkInterface(0, {CommandOut, ReplyIn, AuxiliaryIn}, 64)}),
                        {{1, "Brisel"}, {2, "Brisel USB probe"}, {3, settings.serial}}, {2, 1}),
      settings(settings), connector(connector), port(connector), memory(port), jtag(port.jtag()),
      ice(
          [this](const std::vector<bool> &bits, bool instruction) {
              // ice deals in the bits of our own device. padded() adds those of its neighbours on
              // the way in, and the captured vector is cut to bits.size() bits from the same
              // offset on the way out. The config words are read at each scan, so a later
              // configure() takes effect without rebuilding ice.
              const std::vector<bool> out = instruction ? jtag.shiftIR(padded(bits, true), instructionLoadEnd)
                                                        : jtag.shiftDR(padded(bits, false));
              const auto ours = out.begin() + configWord(instruction ? 1 : 3);
              return std::vector<bool>(ours, ours + long(bits.size()));
          },
          [this] { jtag.idle(1); })
{
}

bool EmulatedBriselProbe::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    if (endpoint != CommandOut)
        return false;
    input.insert(input.end(), data, data + length);
    // A transfer of whole 64-byte packets has not ended: such a probe waits for more.
    if (settings.waitsForShortPacket && !bridged() && length > 0 && length % 64 == 0)
        return true;
    while (!input.empty()) {
        const uint8_t command = input[0];
        // The bridge's channel reset flushes zeros through the FIFO.
        if (command == 0xFF || (command >= 0xF8 && command <= 0xFA) || (bridged() && command == 0x00)) {
            // Skipped bytes count neither as commands nor as unknown ones.
            input.erase(input.begin());
            continue;
        }
        // 0 means that the header itself is incomplete, and a size beyond input that the payload
        // is. Either way the bytes stay in input, and the next transfer continues the same
        // command.
        const size_t size = commandLength();
        if (size == 0 || size > input.size())
            break;
        ++commandCount;
        // execute() works on its own copy, since the command's bytes have already left input by
        // the time it runs.
        std::vector<uint8_t> whole(input.begin(), input.begin() + long(size));
        input.erase(input.begin(), input.begin() + long(size));
        execute(whole.data());
    }
    return true;
}

size_t EmulatedBriselProbe::commandLength() const
{
    Shape shape;
    if (!shapeOf(input[0], shape))
        return 1;  // unknown: the probe drops the byte
    // For 0x49 with a count of 3 this is 1 + 8, and the last branch adds 3 * 4 for 21 bytes. The
    // header has to be complete before any count in it can be read.
    size_t size = 1 + shape.header;
    if (input.size() < size)
        return 0;
    // These commands place their payload length somewhere other than the second word, or have a
    // fixed one. For the scans 0x40 and 0x51 it is the last but one header byte, input[5] of 7 and
    // input[6] of 8, which scan() reads as inBytes.
    if (input[0] == 0x4C)
        size += 80;
    else if (input[0] == 0x2A)
        size += 148;
    else if (input[0] == 0x27)
        size += size_t(input[2]) * 4;
    else if (input[0] == 0x34 || input[0] == 0x35 || input[0] == 0x3D || input[0] == 0x3E)
        size += size_t(get32(input.data() + 1)) * 4;
    else if (input[0] == 0x4E)
        size += size_t(get32(input.data() + 7)) * 4;
    else if (input[0] == 0x40 || input[0] == 0x51)
        size += input[size - 2];
    else if (input[0] == 0x58)
        size += size_t(input[6] | input[7] << 8);
    else if (shape.element)
        size += size_t(get32(input.data() + 5)) * shape.element;  // the count is the second word
    return size;
}

// Type bits of 0x40 mark a vendor request. On a bridged probe those succeed without data, and
// every other request goes to the base class.
int EmulatedBriselProbe::control(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                 unsigned char *data, uint16_t length)
{
    // The bridge's reset, purge and latency requests: nothing for the probe behind it to do.
    if (bridged() && (requestType & 0x60) == 0x40)
        return 0;
    return EmulatedUsbDevice::control(requestType, request, value, index, data, length);
}

void EmulatedBriselProbe::reply(const std::vector<uint8_t> &bytes)
{
    if (!bridged()) {
        send(ReplyIn, bytes);
        return;
    }
    // Behind the bridge, each 64-byte packet starts with two status bytes, leaving 62 for data. A
    // reply of 100 bytes goes out as 2 + 62 and 2 + 38, 104 bytes in all.
    std::vector<uint8_t> packets;
    for (size_t at = 0; at < bytes.size(); at += 62) {
        packets.insert(packets.end(), {0x01, 0x60});
        packets.insert(packets.end(), bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + 62)));
    }
    send(ReplyIn, packets);
}

void EmulatedBriselProbe::replyWord(uint32_t value)
{
    std::vector<uint8_t> bytes;
    put32(bytes, value);
    reply(bytes);
}

// Values 1 and 2 of size 2 give 02 00 00 00 01 00 02 00. After a failure the reply is a single
// zero word with no elements, even if some had been read.
void EmulatedBriselProbe::countFirst(const std::vector<uint32_t> &values, unsigned size, bool ok)
{
    std::vector<uint8_t> bytes;
    put32(bytes, ok ? uint32_t(values.size()) : 0u);
    if (ok)
        putElements(bytes, values, size);
    reply(bytes);
}

void EmulatedBriselProbe::replyRegistersByMask(uint32_t mask,
                                               const std::function<bool(uint32_t, uint32_t &)> &read)
{
    // The answer is a status word and 18 slots, 76 bytes whatever the mask, so slot i is always
    // register i. Mask 0x5 fills slots 0 and 2. Once a read fails no further register is read, and
    // the later slots stay 0.
    std::vector<uint8_t> answer(4, 0);
    bool ok = true;
    for (uint32_t i = 0; i < 18; ++i) {
        uint32_t value = 0;
        if (i < 15 && (mask >> i & 1))
            ok = ok && read(i, value);
        put32(answer, value);
    }
    // The status is known only after the reads, so it is patched into the word reserved at the
    // front.
    answer[0] = uint8_t(result(ok));
    reply(answer);
}

// Puts the access port in bits 24-31, the bank in bits 4-7 and the register in bits 2-3: port 1,
// bank 0xF and register 0xC give 0x010000FC.
uint32_t EmulatedBriselProbe::apAddress(uint32_t reg) const
{
    return uint32_t(memory.accessPort()) << 24 | apBank << 4 | (reg & 0xC);
}

// Runs one access on another port and puts the host's selection back whether or not it succeeded,
// because the host's next plain AP access relies on it. Each change of port is followed by
// invalidate(), and apBank is not touched.
bool EmulatedBriselProbe::onAccessPort(uint8_t ap, const std::function<bool()> &access)
{
    const uint8_t selected = memory.accessPort();
    memory.setAccessPort(ap);
    memory.invalidate();
    const bool ok = access();
    memory.setAccessPort(selected);
    memory.invalidate();
    return ok;
}

// The A/R debug unit's registers through the debug AP: DBGITR runs an instruction in Debug
// state, DBGDTRTX and DBGDTRRX carry the word, DBGDSCR says when the instruction completed.
bool EmulatedBriselProbe::arExecute(uint32_t instruction)
{
    // Registers are numbered in words from the base: 33 is offset 0x84 for the instruction, and 34
    // is 0x88 for the status.
    const uint32_t base = settings.arDebugBase;
    return onAccessPort(settings.debugAccessPort, [&] {
        uint32_t dscr = 0;
        if (!memory.write32(base + 4 * 33, instruction))
            return false;
        // Bit 24 is the completion flag. The limit of 100 reads turns a core that never finishes
        // into a failure instead of a hang.
        for (int i = 0; i < 100; ++i)
            if (!memory.read32(base + 4 * 34, dscr) || dscr & (1u << 24))
                return bool(dscr & (1u << 24));
        return false;
    });
}

// The instruction has to run before the word is fetched, as it is what fills the transfer
// register. The register number goes in bits 12-15, so r3 gives 0xEE003E15. r15 and above are
// refused.
bool EmulatedBriselProbe::arReadRegister(uint32_t reg, uint32_t &value)
{
    // MCR p14, 0, Rn, c0, c5, 0: the register to DBGDTRTX.
    return reg < 15 && arExecute(0xEE000E15 | reg << 12)
        && onAccessPort(settings.debugAccessPort, [&] { return memory.read32(settings.arDebugBase + 4 * 35, value); });
}

// The reverse order of the read: the word is placed first, so that the instruction finds it
// waiting.
bool EmulatedBriselProbe::arWriteRegister(uint32_t reg, uint32_t value)
{
    // MRC p14, 0, Rn, c0, c5, 0: DBGDTRRX to the register.
    return reg < 15 && onAccessPort(settings.debugAccessPort, [&] { return memory.write32(settings.arDebugBase + 4 * 32, value); })
        && arExecute(0xEE100E15 | reg << 12);
}

// The ARM11 debug TAP with scan chain 5 (the DTR) selected by the host: ITRSEL loads an
// instruction into the ITR, INTEST reads the DTR and EXTEST writes it; bit 32 says ready.
namespace {
enum Arm11Instruction : uint32_t { Arm11Extest = 0x0, Arm11Intest = 0xC, Arm11Itrsel = 0x1D };
enum XScaleInstruction : uint32_t { XScaleDbgRx = 0x02, XScaleLdic = 0x07, XScaleSelDcsr = 0x09, XScaleDbgTx = 0x10 };
enum XScaleCacheCommand : uint64_t { XScaleInvalidate = 0, XScaleLoadLine = 3 };

// Bit 0 is the first one shifted out. At most 64 bits fit, as a larger shift would be undefined.
uint64_t toValue(const std::vector<bool> &bits)
{
    uint64_t value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        value |= uint64_t(bits[i]) << i;
    return value;
}
constexpr unsigned arm11ReadyPolls = 1000;
}

// Shifts the low bits of value, lowest first, through the data register of our device, and returns
// as many captured bits with the neighbours' bits removed. The instruction must have been loaded
// before.
std::vector<bool> EmulatedBriselProbe::shiftData(uint64_t value, unsigned bits)
{
    std::vector<bool> in;
    for (unsigned i = 0; i < bits; ++i)
        in.push_back(value >> i & 1);
    const std::vector<bool> out = jtag.shiftDR(padded(in, false));
    const unsigned pre = configWord(3);
    return std::vector<bool>(out.begin() + pre, out.begin() + pre + bits);
}

// Scans zeros until the ready bit is captured, for at most arm11ReadyPolls scans. bits must be at
// least 33 for out[32] to exist. value may be null when readiness is all that matters, and it
// stays unchanged if the target never gets ready.
bool EmulatedBriselProbe::arm11Ready(unsigned bits, uint32_t *value)
{
    for (unsigned i = 0; i < arm11ReadyPolls; ++i) {
        const std::vector<bool> out = shiftData(0, bits);
        if (out[32]) {
            if (value) {
                *value = 0;
                for (unsigned b = 0; b < 32; ++b)
                    *value |= uint32_t(out[b]) << b;
            }
            return true;
        }
    }
    return false;
}

bool EmulatedBriselProbe::arm11Execute(uint32_t instruction)
{
    // The ARM11 commands 0x77 to 0x80 are not in the list at the top of execute() that sets the
    // protocol again, so the helpers that start their scans do it here and in
    // arm11WriteRegister().
    port.setProtocol(port.protocol());
    loadInstruction(Arm11Itrsel, 5);
    shiftData(instruction, 33);
    // The clock in Run-Test/Idle sets the scanned instruction going; the polling that follows
    // waits for it to complete.
    jtag.idle(1);
    return arm11Ready(33, nullptr);
}

bool EmulatedBriselProbe::arm11ReadRegister(uint32_t reg, uint32_t &value)
{
    // MCR p14, 0, Rn, c0, c5, 0: the register to the DTR.
    if (reg > 14 || !arm11Execute(0xEE000E15 | reg << 12))
        return false;
    // The DTR is read only after the instruction has completed, since its result is what the scan
    // collects.
    loadInstruction(Arm11Intest, 5);
    return arm11Ready(34, &value);
}

bool EmulatedBriselProbe::arm11WriteRegister(uint32_t reg, uint32_t value)
{
    // MRC p14, 0, Rn, c0, c5, 0 waits for the DTR word that follows. The polls read: a scan in
    // EXTEST would write the DTR again.
    if (reg > 14)
        return false;
    port.setProtocol(port.protocol());
    loadInstruction(Arm11Itrsel, 5);
    // This does not go through arm11Execute(), which would poll for completion before the word
    // that the instruction waits for has been sent.
    shiftData(0xEE100E15 | reg << 12, 33);
    jtag.idle(1);
    loadInstruction(Arm11Extest, 5);
    shiftData(value, 34);
    loadInstruction(Arm11Intest, 5);
    return arm11Ready(34, nullptr);
}

bool EmulatedBriselProbe::arm11Memory(uint32_t address, unsigned size, std::vector<uint32_t> &values, bool read)
{
    // r0 holds the address and r1 the element, restored afterwards; LDR/STR with their byte and
    // halfword forms move the element.
    static const uint32_t loads[] = {0xE5D01000, 0xE1D010B0, 0, 0xE5901000};
    // Both tables are indexed by size - 1: sizes 1, 2 and 4 pick entries 0, 1 and 3, and entry 2
    // is a filler.
    static const uint32_t stores[] = {0xE5C01000, 0xE1C010B0, 0, 0xE5801000};
    uint32_t r0 = 0, r1 = 0;
    bool ok = arm11ReadRegister(0, r0) && arm11ReadRegister(1, r1);
    for (size_t i = 0; ok && i < values.size(); ++i) {
        // The load and store forms used leave r0 as it is, so the address is written again for
        // each element: halfword 3 from 0x100 is at 0x106.
        ok = arm11WriteRegister(0, address + uint32_t(i * size));
        if (read)
            ok = ok && arm11Execute(loads[size - 1]) && arm11ReadRegister(1, values[i]);
        else
            ok = ok && arm11WriteRegister(1, values[i]) && arm11Execute(stores[size - 1]);
    }
    // ok comes last so that the registers are put back after a failed element too. With ok first,
    // the && would skip both writes.
    return arm11WriteRegister(0, r0) && arm11WriteRegister(1, r1) && ok;
}

unsigned EmulatedBriselProbe::xscaleIRBits() const { return configWord(0) & 0x80 ? 7 : 5; }

void EmulatedBriselProbe::xscaleCacheLines(uint32_t address, uint32_t count, const uint8_t *lines)
{
    // LDIC: a command with the line address, then for a load its eight words with their parity.
    loadInstruction(XScaleLdic, xscaleIRBits());
    for (uint32_t line = 0; line < count; ++line) {
        const uint64_t command = lines ? XScaleLoadLine : XScaleInvalidate;
        // The function sits in the low bits and address bits 5-31 start at bit 6, dropping the
        // offset within the line. Loading the line at 0x8020 gives 0x401 << 6 | 3, which is
        // 0x10043.
        shiftData(command | uint64_t((address + 32 * line) >> 5) << 6, 33);
        if (!lines)
            continue;
        // Bit 32 makes the number of ones in the 33 bits even: word 1 has an odd count, so it goes
        // out as 0x100000001.
        for (uint32_t word : elements(lines + 32 * line, 8, 4))
            shiftData(word | uint64_t(__builtin_parity(word)) << 32, 33);
    }
}

void EmulatedBriselProbe::configure(const uint8_t *fields)
{
    // Word 0 holds flags, words 1 and 2 the IR bits before and after our device, and words 3 and 4
    // the same for DR. ice gets the flags alone, because its padding is added in the scan
    // callback. Both 0x10 and the longer 0x84 header start with these 20 bytes.
    config.assign({get32(fields), get32(fields + 4), get32(fields + 8), get32(fields + 12), get32(fields + 16)});
    ice.configure(config[0]);
}

uint32_t EmulatedBriselProbe::configWord(size_t index) const
{
    // Before any configuration every word reads as 0, which means no padding and no flags set.
    return index < config.size() ? config[index] : 0;
}

// Returns pre + bits.size() + post bits. With pre 4 and a 4-bit instruction, our bits are 4 to 7,
// and the captured bits sit at the same offset, so callers skip pre bits of what comes back. IR
// padding is ones and DR padding is zeros.
std::vector<bool> EmulatedBriselProbe::padded(const std::vector<bool> &bits, bool instruction) const
{
    // The devices before ours (nearer TDO) take the first bits; IR padding selects BYPASS.
    const uint32_t pre = configWord(instruction ? 1 : 3), post = configWord(instruction ? 2 : 4);
    std::vector<bool> all(pre, instruction);
    all.insert(all.end(), bits.begin(), bits.end());
    all.insert(all.end(), post, instruction);
    return all;
}

// Goes out lowest bit first: 0x1D in 5 bits is shifted as 1, 0, 1, 1, 1. The captured bits are
// discarded.
void EmulatedBriselProbe::loadInstruction(uint32_t instruction, unsigned bits)
{
    std::vector<bool> value;
    for (unsigned i = 0; i < bits; ++i)
        value.push_back(instruction >> i & 1);
    jtag.shiftIR(padded(value, true), instructionLoadEnd);
}

void EmulatedBriselProbe::scan(const uint8_t *command)
{
    // 0x40: nbits, count, inBytes, outBytes; 0x51 adds an IR byte first, 0x58 a flag byte and
    // 16-bit lengths.
    const uint8_t kind = command[0];
    // f points at nbits in all three layouts, one byte further on when a flag byte comes first.
    const uint8_t *f = command + 1 + (kind == 0x40 ? 0 : 1);
    // 0x40 has no flag byte and is always a data scan; otherwise bit 0 of the flag byte chooses
    // the instruction register.
    const bool instruction = kind != 0x40 && (command[1] & 1);
    const unsigned nbits = f[0] | f[1] << 8, count = f[2] | f[3] << 8;
    const unsigned inBytes = kind == 0x58 ? unsigned(f[4] | f[5] << 8) : f[4];
    const unsigned outBytes = kind == 0x58 ? unsigned(f[6] | f[7] << 8) : f[5];
    const uint8_t *in = f + (kind == 0x58 ? 8 : 6);
    // Host buffers are filled from the top bit of each byte: bit 0 is 0x80 of byte 0, and bit 10
    // is 0x20 of byte 1.
    auto bitAt = [](const uint8_t *buffer, unsigned p) { return bool(buffer[p / 8] & (0x80 >> (p % 8))); };
    std::vector<uint8_t> out(outBytes, 0);
    const unsigned pre = configWord(instruction ? 1 : 3);
    for (unsigned k = 0; k < count; ++k) {
        std::vector<bool> bits;
        for (unsigned i = 0; i < nbits; ++i) {
            // Scans are packed back to back with no alignment: with nbits 5, the second scan
            // starts at bit 5 of byte 0.
            const unsigned p = k * nbits + i;
            // Bits beyond the input supplied are shifted as 0, so a host can read a long register
            // while sending few bytes or none.
            bits.push_back(p / 8 < inBytes && bitAt(in, p));
        }
        const std::vector<bool> shifted = instruction ? jtag.shiftIR(padded(bits, true)) : jtag.shiftDR(padded(bits, false));
        for (unsigned i = 0; i < nbits; ++i) {
            const unsigned p = k * nbits + i;
            // Captured bits that do not fit in the requested output are dropped. The offset pre
            // skips those of the devices nearer TDO.
            if (p / 8 < outBytes && shifted[pre + i])
                out[p / 8] |= uint8_t(0x80 >> (p % 8));
        }
        // Flag bit 2 of 0x58 adds one idle clock after every scan, not just after the last.
        if (kind == 0x58 && (command[1] & 4))
            jtag.idle(1);
    }
    // A scan that asks for no output is not answered at all, so a stray reply cannot be taken for
    // the answer to the next command.
    if (outBytes)
        reply(out);
}

void EmulatedBriselProbe::execute(const uint8_t *command)
{
    Shape shape;
    if (!shapeOf(command[0], shape)) {
        // commandLength() gave this code a length of 1, so the byte after it is tried as the next
        // command.
        ++unknownCount;
        return;
    }
    const uint8_t *fields = command + 1;
    // first and second are the leading header words, or 0 if the header is too short for them.
    // Commands with a byte in front of their word, such as 0x1F, read it from fields + 1
    // themselves.
    const uint32_t first = shape.header >= 4 ? get32(fields) : 0;
    const uint32_t second = shape.header >= 8 ? get32(fields + 4) : 0;
    const uint8_t *payload = command + 1 + shape.header;
    // The TAP moved under the register accesses: they load their instruction again.
    switch (command[0]) {
    case 0x15: case 0x16: case 0x17: case 0x52: case 0x5B: case 0x1C: case 0x1D: case 0x38: case 0x40: case 0x51: case 0x58:
    case 0x1F: case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27: case 0x28:
    case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F: case 0x30: case 0x34: case 0x35: case 0x36: case 0x4E:
    case 0x4F: case 0x56: case 0x57: case 0x31: case 0x32: case 0x33: case 0x29: case 0x2A:
    case 0x39: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3E:
        port.setProtocol(port.protocol());
        break;
    }
    switch (command[0]) {
    case loaderInfoTag: {
        std::vector<uint8_t> info(77, 0);
        // The answer is marked by the complement of the command code, 0xF7 for 8.
        info[0] = uint8_t(~loaderInfoTag);
        info[33] = uint8_t(settings.firmwareMajor), info[34] = uint8_t(settings.firmwareMajor >> 8);
        info[37] = uint8_t(settings.firmwareMinor), info[38] = uint8_t(settings.firmwareMinor >> 8);
        // At most 31 bytes from offset 41 end before byte 72 of the 77, so a longer identification
        // is cut and still followed by zeros.
        std::memcpy(info.data() + 41, settings.identification.data(), std::min<size_t>(31, settings.identification.size()));
        reply(info);
        break;
    }
    case 0x10: {
        configure(fields);
        isOpen = true;
        // The port starts in JTAG; firmware with the switch command may enter SWD later.
        if (port.protocol() == DebugPortAccess::Disconnected)
            port.setProtocol(DebugPortAccess::Jtag);
        std::vector<uint8_t> answer(64, 0);
        answer[0] = 0xEF;
        // One marker byte and at most 62 bytes of text leave the last of the 64 bytes zero.
        std::memcpy(answer.data() + 1, settings.identification.data(), std::min<size_t>(62, settings.identification.size()));
        reply(answer);
        break;
    }
    case 0x11:
        isOpen = false;
        port.setProtocol(DebugPortAccess::Disconnected);
        reply({0});
        break;
    case 0x50:
    case 0x84:
        configure(fields);
        // Changes the chain layout of a running session. There is no reply.
        break;
    case 0x41:
        replyWord(0);  // nothing to report: no adapter event pending
        break;
    case 0x13: tdi = fields[0]; break;
    case 0x14: tms = fields[0]; break;
    case 0x15:
        tck = fields[0] != 0;
        // TDO is sampled as the clock goes high. A low level is merely recorded, for 0x19 to
        // answer when the return clock is emulated.
        if (tck)
            tdo = jtag.clock(tms, tdi);
        break;
    case 0x16: tdo = jtag.clock(tms, tdi); break;
    case 0x17: for (uint32_t i = 0; i < first; ++i) tdo = jtag.clock(tms, tdi); break;
    case 0x18: reply({uint8_t(tdo)}); break;
    case 0x19: reply({uint8_t(settings.rtckReturned ? tck : 1)}); break;
    case 0x1A: connector.setSystemReset(!fields[0]); break;
    case 0x5E: connector.setTestReset(!fields[0]); break;
    // One clock with TMS low whatever level 0x14 has stored, and that stored level is kept.
    case 0x52: tdo = jtag.clock(false, tdi); break;
    case 0x1C:
        // Firmware without the AP-access command chooses DP or AP by the instruction loaded.
        loadInstruction(fields[0], 4);
        // Any other instruction leaves the choice between debug port and access port as it was.
        if ((fields[0] & 0xF) == DebugPortAccess::Dpacc || (fields[0] & 0xF) == DebugPortAccess::Apacc)
            accessPort = (fields[0] & 0xF) == DebugPortAccess::Apacc;
        break;
    case 0x38: loadInstruction(fields[0], configWord(0) & 0x80 ? 7 : 5); break;
    case 0x1D: {  // SCAN_N, then the chain number through the scan-chain select register
        // Instruction 2 is SCAN_N. Bit 1 of the flags word makes the chain number that follows 5
        // bits long instead of 4.
        loadInstruction(2, 4);
        std::vector<bool> number;
        for (unsigned i = 0; i < (configWord(0) & 0x2 ? 5u : 4u); ++i)
            number.push_back(fields[0] >> i & 1);
        jtag.shiftDR(padded(number, false));
        break;
    }
    case 0x40:
    case 0x51:
    case 0x58:
        scan(command);
        break;
    case 0x5A: {  // switch between JTAG and SWD
        // The switching sequence is sent before the protocol is set, so that the target already
        // follows the new protocol when the next register access uses it.
        if (first)
            port.swd().jtagToSwd();
        else
            port.swd().swdToJtag();
        port.setProtocol(first ? DebugPortAccess::Swd : DebugPortAccess::Jtag);
        memory.invalidate();
        replyWord(1);
        break;
    }
    case 0x5B: {  // debug port reset: line reset and DPIDR read, or TAP reset
        uint32_t dpidr = 0;
        if (port.protocol() == DebugPortAccess::Swd) {
            port.swd().lineReset();
            // The value read is not used. SWD requires a read of DPIDR as the first transfer after
            // a line reset, and other transfers fail until it has been made.
            memory.readDp(0x0, dpidr);
        } else {
            port.jtag().reset();
        }
        memory.invalidate();
        break;
    }
    // Decides whether the register commands 0x42 and 0x43 go to the access port or the debug port.
    case 0x5C: accessPort = first != 0; break;
    case 0x87:
        // Takes a raw SELECT value: 0x010000F0 chooses port 1 and bank 0xF. The port and bank are
        // remembered as well as written, because apAddress() builds later addresses from them.
        memory.setAccessPort(uint8_t(first >> 24));
        apBank = (first >> 4) & 0xF;
        memory.writeDp(0x8, first);
        accessPort = true;  // as the host's own SELECT write leaves it
        break;
    case 0x6C:
        memory.setAccessPort(uint8_t(first));
        apBank = second & 0xF;
        // The same selection as 0x87 from separate numbers: port 1 and bank 0xF are put together
        // as 0x010000F0.
        memory.writeDp(0x8, first << 24 | apBank << 4);
        accessPort = true;
        break;
    case 0x42: {
        // A SELECT written as a plain DP write (the host's fall-back before the SELECT
        // command) chooses the access port and bank as the command does.
        if (!accessPort && (first & 0xC) == 0x8) {
            memory.setAccessPort(uint8_t(second >> 24));
            apBank = (second >> 4) & 0xF;
        }
        const bool ok = accessPort ? memory.writeAp(apAddress(first), second) : memory.writeDp(uint8_t(first), second);
        replyWord(result(ok));
        break;
    }
    case 0x43: {
        // Mode 1 answers the register's own value. Otherwise an AP read is posted: it answers
        // the previous AP read's value, which a read of RDBUFF also answers; mode 2 answers none.
        uint32_t value = 0;
        bool ok = true;
        if (accessPort) {
            ok = memory.readAp(apAddress(first), value);
            // After the swap, posted holds the new value and the answer is the one before it.
            // Reading A, B and then RDBUFF answers an older value, A and B. With bit 0 of the mode
            // set, posted is left alone.
            if (!(second & 1))
                std::swap(value, posted);
        } else if ((first & 0xC) == 0xC && !(second & 1)) {
            value = posted;
        } else {
            ok = memory.readDp(uint8_t(first), value);
        }
        std::vector<uint8_t> answer;
        put32(answer, result(ok));
        // Mode 2 answers the status by itself, but has already moved the new value into posted, so
        // a later read can collect it.
        if (!(second & 2))
            put32(answer, value);
        reply(answer);
        break;
    }
    case 0x81: {  // CSW: clear and set bits
        uint32_t csw = 0;
        // The address leaves out apBank, so register 0 of bank 0 is reached whichever bank the
        // host has selected.
        const uint32_t address = uint32_t(memory.accessPort()) << 24;
        // Setting wins over clearing: 0x52 with clear 0x07 and set 0x01 becomes 0x51. If the read
        // fails, nothing is written.
        const bool ok = memory.readAp(address, csw) && memory.writeAp(address, (csw & ~first) | second);
        memory.invalidate();
        replyWord(result(ok));
        break;
    }
    case 0x45:
    case 0x47:
    case 0x49: {
        // 0x45, 0x47 and 0x49 give sizes 1, 2 and 4. The other trios below work the same way from
        // their own byte code.
        const unsigned size = elementSize(command[0], 0x45);
        const std::vector<uint32_t> values = elements(payload, second, size);
        // The count done, as the host's transfer loop goes on from there; -1 after a fault.
        replyWord(memory.writeMemory(first, size, values) ? second : 0xFFFFFFFFu);
        break;
    }
    case 0x46:
    case 0x48:
    case 0x4A: {
        const unsigned size = elementSize(command[0], 0x46);
        std::vector<uint32_t> values;
        const bool ok = memory.readMemory(first, size, second, values);
        countFirst(values, size, ok);
        break;
    }
    case 0x6D: {  // words from one address, as from a FIFO register
        std::vector<uint32_t> values;
        bool ok = true;
        for (uint32_t i = 0; ok && i < second; ++i) {
            uint32_t value = 0;
            ok = memory.read32(first, value);
            values.push_back(value);
        }
        countFirst(values, 4, ok);
        break;
    }
    case 0x5D: {
        std::vector<uint32_t> values;
        // A failed read and a difference give the same answer, so the host cannot tell one from
        // the other.
        bool equal = memory.readMemory(first, 4, second, values);
        for (uint32_t i = 0; equal && i < second; ++i)
            equal = values[i] == get32(payload + 4 * i);
        replyWord(result(equal));
        break;
    }
    case 0x4B: {  // R0-R15, xPSR, MSP, PSP and CONTROL with the masks
        // A status word and 20 registers make 84 bytes. After a failed read the remaining slots
        // are still sent, as 0, which keeps the reply length fixed.
        std::vector<uint8_t> answer(4, 0);
        bool ok = true;
        for (uint32_t selector : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 20u}) {
            uint32_t value = 0;
            ok = ok && memory.readCoreRegister(selector, value);
            put32(answer, value);
        }
        answer[0] = uint8_t(result(ok));
        reply(answer);
        break;
    }
    case 0x4C: {
        const uint32_t selectors[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
        // The 80 payload bytes are the 20 registers in the order 0x4B answers them. The core is
        // started only if every one was written, so it never runs with a half-restored set.
        bool ok = true;
        for (int i = 0; ok && i < 20; ++i)
            ok = memory.writeCoreRegister(selectors[i], get32(payload + 4 * i));
        // The byte carries the host's step argument: one instruction and halt again, else run on.
        if (ok)
            ok = memory.run(fields[0] != 0);
        replyWord(result(ok));
        break;
    }
    case 0x5F: {
        uint32_t value = 0;
        const bool ok = memory.readCoreRegister(first, value);
        std::vector<uint8_t> answer;
        // Here the value comes before the status, the other way round from 0x43.
        put32(answer, value);
        put32(answer, result(ok));
        reply(answer);
        break;
    }
    case 0x60:
        replyWord(result(memory.writeCoreRegister(first, second)));
        break;
    case 0x61: {
        std::vector<uint8_t> answer;
        bool ok = true;
        // Reads the same register second times. After a fault the remaining slots are 0, so the
        // reply always has second + 1 words with the status at the end.
        for (uint32_t i = 0; i < second; ++i) {
            uint32_t value = 0;
            ok = ok && memory.readAp(apAddress(first), value);
            put32(answer, value);
        }
        put32(answer, result(ok));
        reply(answer);
        break;
    }
    case 0x62: {  // answered with the number written
        uint32_t written = 0;
        // Stops at the first write that fails: if the third of 5 fails, the answer is 2.
        while (written < second && memory.writeAp(apAddress(first), get32(payload + 4 * written)))
            ++written;
        replyWord(written);
        break;
    }
    case 0x6E: {
        uint32_t value = 0;
        const bool ok = arReadRegister(first, value);
        std::vector<uint8_t> answer;
        // Value first and status second, as for 0x5F.
        put32(answer, value);
        put32(answer, result(ok));
        reply(answer);
        break;
    }
    case 0x6F:
        replyWord(result(arWriteRegister(first, second)));
        break;
    case 0x70:  // r0-r14 by mask; the other slots answer 0
        replyRegistersByMask(first, [this](uint32_t reg, uint32_t &value) { return arReadRegister(reg, value); });
        break;
    case 0x71:
    case 0x73:
    case 0x75: {  // memory through the system AP, as the firmware may reach it
        const unsigned size = elementSize(command[0], 0x71);
        const std::vector<uint32_t> values = elements(payload, second, size);
        // The count moved, as the host's own transfers through the core answer.
        replyWord(onAccessPort(settings.systemAccessPort, [&] { return memory.writeMemory(first, size, values); }) ? second : 0);
        break;
    }
    case 0x72:
    case 0x74:
    case 0x76: {
        const unsigned size = elementSize(command[0], 0x72);
        std::vector<uint32_t> values;
        const bool ok = onAccessPort(settings.systemAccessPort, [&] { return memory.readMemory(first, size, second, values); });
        // Pads the elements to the count asked for, so the reply has the same length after a
        // failure. The word behind them is then 0 instead of the count.
        values.resize(second);
        std::vector<uint8_t> answer;
        putElements(answer, values, size);
        put32(answer, ok ? second : 0);
        reply(answer);
        break;
    }
    case 0x77: arm11Execute(first); break;
    case 0x78: {
        uint32_t value = 0;
        arm11ReadRegister(first, value);
        // There is no status in this reply: a failed read leaves value at 0 and answers that.
        replyWord(value);
        break;
    }
    case 0x79: arm11WriteRegister(first, second); break;
    case 0x7A:  // r0-r14 by mask; the other slots answer 0
        replyRegistersByMask(first, [this](uint32_t reg, uint32_t &value) { return arm11ReadRegister(reg, value); });
        break;
    case 0x7B:
    case 0x7D:
    case 0x7F: {
        const unsigned size = elementSize(command[0], 0x7B);
        std::vector<uint32_t> values = elements(payload, second, size);
        replyWord(arm11Memory(first, size, values, false) ? second : 0);
        break;
    }
    case 0x7C:
    case 0x7E:
    case 0x80: {
        const unsigned size = elementSize(command[0], 0x7C);
        // Sized in advance because arm11Memory() takes the number of elements from the vector. It
        // stops at the first failure, so later elements stay 0 and the reply length does not
        // change.
        std::vector<uint32_t> values(second);
        const bool ok = arm11Memory(first, size, values, true);
        std::vector<uint8_t> answer;
        putElements(answer, values, size);
        put32(answer, ok ? second : 0);
        reply(answer);
        break;
    }
    case 0x1F: ice.scanInstruction(get32(fields + 1), fields[0] & 1); break;
    case 0x20: case 0x56: ice.scanInstruction(first, false); break;
    case 0x21: case 0x57: replyWord(ice.readData()); break;
    case 0x22: ice.executeSystemSpeed(get32(fields + 1), fields[0] & 1); break;
    // Scan chain 2 with 5 address bits is the EmbeddedICE register file; 0x4E and 0x4F let the
    // host name the chain and width itself.
    case 0x23: ice.writeRegister(2, fields[0], 5, get32(fields + 1)); break;
    case 0x24: replyWord(ice.readRegister(2, fields[0], 5)); break;
    case 0x25: ice.writeCoreRegister(fields[0], get32(fields + 1)); break;
    case 0x26: replyWord(ice.readCoreRegister(fields[0])); break;
    // The count in fields[1] is the byte commandLength() used to size the payload, and the
    // register mask is the 16-bit value after it.
    case 0x27: ice.writeCoreRegisters(fields[0], fields[2] | fields[3] << 8, elements(payload, fields[1], 4)); break;
    case 0x28: {
        std::vector<uint8_t> answer;
        for (uint32_t value : ice.readCoreRegisters(fields[0], fields[2] | fields[3] << 8, fields[1]))
            put32(answer, value);
        reply(answer);
        break;
    }
    case 0x2B: case 0x2D: case 0x2F: {
        const unsigned size = elementSize(command[0], 0x2B);
        ice.writeMemory(first, size, elements(payload, second, size));
        break;
    }
    case 0x2C: case 0x2E: case 0x30: {
        const unsigned size = elementSize(command[0], 0x2C);
        std::vector<uint32_t> values(second);
        ice.readMemory(first, size, values);  // the reply has no status
        std::vector<uint8_t> answer;
        putElements(answer, values, size);
        reply(answer);
        break;
    }
    case 0x29: {
        std::vector<uint8_t> answer;
        for (uint32_t word : ice.saveContext())
            put32(answer, word);
        reply(answer);
        break;
    }
    // 37 words are the 148 bytes that commandLength() adds for this command.
    case 0x2A: ice.restoreContext(elements(payload, 37, 4)); break;
    // second counts bytes here, not words, which is why the shape gives an element size of 1 and
    // the count is divided by 4.
    case 0x31: ice.writeBlock(first, elements(payload, second / 4, 4)); break;
    case 0x32: case 0x33: {
        // Whole words, little-endian as the host puts them on the wire.
        std::vector<uint32_t> words(second / 4);
        ice.readBlock(first, words);
        std::vector<uint8_t> bytes;
        for (uint32_t word : words)
            put32(bytes, word);
        bytes.resize(second, 0);
        // 0x32 sends the bytes read, while 0x33 compares them with its payload and answers 1 for
        // equal or 0.
        if (command[0] == 0x32)
            reply(bytes);
        else
            replyWord(std::equal(bytes.begin(), bytes.end(), payload) ? 1 : 0);
        break;
    }
    case 0x34: replyWord(ice.writeChannel(elements(payload, first, 4), true)); break;
    case 0x35: ice.writeChannel(elements(payload, first, 4), false); break;
    // The count in front says how many words were there, which may be none, so no failure needs
    // reporting.
    case 0x36: countFirst(ice.readChannel(first), 4, true); break;
    case 0x4E:
        // fields[5] is the scan chain, first the register address and fields[4] the address width.
        // All values go to the same register in turn.
        for (uint32_t value : elements(payload, get32(fields + 6), 4))
            ice.writeRegister(fields[5], first, fields[4], value);
        break;
    case 0x4F: {
        std::vector<uint8_t> answer;
        for (uint32_t i = 0, n = get32(fields + 6); i < n; ++i)
            put32(answer, ice.readRegister(fields[5], first, fields[4]));
        reply(answer);
        break;
    }
    case 0x39:  // SELDCSR: hold reset and external break before the DCSR
        loadInstruction(XScaleSelDcsr, xscaleIRBits());
        // Field bit 0 moves to scan bit 1, field bit 1 to scan bit 2, and the register value takes
        // bits 3-34. With both bits set and a value of 1 the scan is 0xE.
        shiftData(uint64_t(fields[0] & 1) << 1 | uint64_t(fields[0] & 2) << 1 | uint64_t(get32(fields + 1)) << 3, 36);
        break;
    case 0x3A:
    case 0x3B:
        // Without a payload the helper invalidates the lines instead of loading them.
        xscaleCacheLines(first, second, command[0] == 0x3A ? payload : nullptr);
        break;
    case 0x3C: {
        loadInstruction(XScaleDbgTx, xscaleIRBits());
        std::vector<uint32_t> words;
        while (words.size() < first) {
            // Bit 0 says a word was there and bits 3-34 carry it: a capture of 0x19 is valid and
            // holds 3.
            const uint64_t tx = toValue(shiftData(0, 36));
            if (!(tx & 1))
                break;  // TX empty: the handler has written no more
            words.push_back(uint32_t(tx >> 3));
        }
        countFirst(words, 4, true);
        break;
    }
    case 0x3D:
    case 0x3E: {
        // DBGRX: bit 2 says more follow (the stream), bit 35 writes; a plain write stops at a full RX.
        loadInstruction(XScaleDbgRx, xscaleIRBits());
        const std::vector<uint32_t> words = elements(payload, first, 4);
        uint32_t written = 0;
        for (; written < words.size(); ++written) {
            // Clear on the last word, which is how the end of the stream is marked.
            const bool more = command[0] == 0x3E && written + 1 < words.size();
            // The scan of zeros has bit 35 clear, so it looks at the register without writing to
            // it. A set bit 0 means that the previous word has not been taken yet.
            if (command[0] == 0x3D && (toValue(shiftData(0, 36)) & 1))
                break;
            // Word 1 with more to follow goes out as 0x80000000C: bit 35, the word from bit 3 and
            // bit 2.
            shiftData(uint64_t(more) << 2 | uint64_t(words[written]) << 3 | 1ull << 35, 36);
        }
        // The plain write answers how many words were taken, so the host can send the rest later.
        // The stream is not answered.
        if (command[0] == 0x3D)
            replyWord(written);
        break;
    }
    case 0x4D: replyWord(1); break;
    // The value is kept for 0x85 to answer.
    case 0x55: clock = first; break;
    case 0x85: {
        std::vector<uint8_t> answer;
        put32(answer, clock);
        put32(answer, 0);
        reply(answer);
        break;
    }
    case 0x86: {
        std::vector<uint8_t> answer;
        for (uint32_t i = 0; i < second; ++i)
            put32(answer, first + i);  // the adapter words: their indices
        reply(answer);
        break;
    }
    case 0x59: {
        // Adding 0.5 rounds to the nearest millivolt where the cast alone would cut off: 3.2996 V
        // gives 3300.
        const uint32_t millivolts = uint32_t(connector.targetVoltage() * 1000 + 0.5);
        // For this product the answer is two bytes, lowest first: 3300 is E4 0C. Otherwise it is a
        // full word.
        if (settings.productId == 16)
            reply({uint8_t(millivolts), uint8_t(millivolts >> 8)});
        else
            replyWord(millivolts);
        break;
    }
    case 0x69: replyWord(settings.capabilities); break;
    case 0x6A: case 0x6B: reply({0}); break;
    case 0x82: {
        // As for 0x5A, the wire sequence comes before the protocol is set. 0x1A chooses SWD and
        // any other value JTAG.
        port.swd().leaveDormant(first == 0x1A);
        port.setProtocol(first == 0x1A ? DebugPortAccess::Swd : DebugPortAccess::Jtag);
        replyWord(1);
        break;
    }
    case 0x83:
        port.swd().writeWithoutAck(uint8_t(first), second);
        replyWord(1);
        break;
    case 0x63: {
        std::vector<uint8_t> answer;
        put32(answer, first);
        put32(answer, second);
        reply(answer);
        break;
    }
    case 0x64: swoRunning = false; break;
    case 0x65: swoRunning = true; break;
    case 0x66: swo.clear(); break;
    case 0x67:
    case 0x68: {
        // The source is asked for new bytes only while capture is on. Bytes already in swo can
        // still be counted and read after 0x64 has stopped it.
        if (swoRunning && swoSource) {
            const std::vector<uint8_t> bytes = swoSource();
            swo.insert(swo.end(), bytes.begin(), bytes.end());
        }
        if (command[0] == 0x67) {
            // Answers the number of bytes and leaves them in the buffer. While capture is on, 0x68
            // asks the source again, so it may return more than this count.
            replyWord(uint32_t(swo.size()));
            break;
        }
        std::vector<uint8_t> answer;
        // The count goes in front because the length varies; the buffer is emptied once its bytes
        // are in the answer, so each is delivered once.
        put32(answer, uint32_t(swo.size()));
        answer.insert(answer.end(), swo.begin(), swo.end());
        swo.clear();
        reply(answer);
        break;
    }
    }
}
