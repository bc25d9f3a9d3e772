/*
 * decode reads one header byte at a time, and the reader for that packet takes the bytes that
 * belong to it. Until a 0x08 packet has given an address readable in the program image, other
 * bytes are dropped. After that, branch packets replace the low part of branchAddress and set pc,
 * and atoms step pc through the image by nextAddress. All input passes through read, which notes
 * the end of the stream so that decode can stop after a packet cut short.
 */
#include "ARMETMV3Decoder.h"

namespace {

// The byte count of a data value's size code.
int dataBytes(int sizeCode)
{
    // Codes 0 to 2 are their own byte count; code 3 is a word of 4 bytes.
    return sizeCode == 3 ? 4 : sizeCode;
}

} // namespace

ARMETMV3Decoder::ARMETMV3Decoder(uint32_t architecture, uint32_t coreType)
    : arch(architecture), core(coreType)
{
}

// inputEnded stays set until the next decode, which lets the main loop ignore what the packet
// readers return.
bool ARMETMV3Decoder::read(uint8_t &byte)
{
    if (nextByte(byte))
        return true;
    inputEnded = true;
    return false;
}

void ARMETMV3Decoder::decode(bool start, bool alternativeBranchEncoding, bool, bool)
{
    if (!start)
        return;
    alternativeEncoding = alternativeBranchEncoding;
    // Address packets carry only the low bits that changed, so the addresses they build on must
    // start from a known value.
    pc = branchAddress = dataAddress = 0;
    synchronised = false;
    exceptionQueue.clear();
    timestampBits = 0;
    inputEnded = false;
    uint8_t h;
    while (read(h)) {
        if (!synchronised) {
            if (h == 0x08)
                readISync();
        } else if (h == 0x00) {
            searchASync();
        } else if (h == 0x08) {
            readISync();
        } else if (h == 0x02 || h == 0x06 || h == 0x0A || h == 0x0E ||
                   ((h & 0x93) == 0 && (h & 0x60) != 0)) {
            uint32_t value;
            // The value is read only to keep the stream in step, then dropped. Header 0x0A has
            // size code 2 and is followed by 2 bytes.
            readDataValue((h >> 2) & 3, value);
        } else if (h == 0x22 || h == 0x26 || h == 0x2A || h == 0x2E) {
            uint32_t value = 0;
            if (readDataAddress() && readDataValue((h >> 2) & 3, value)) {
                bool isLoad = false;
                // The header's size, and isLoad as false, are reported unless classifyDataAccess
                // changes them.
                int size = dataBytes((h >> 2) & 3);
                classifyDataAccess(pc, isLoad, size);
                dataAccess(isLoad, dataAddress, size, value);
            }
        } else if (h == 0x42 || h == 0x46) {
            readTimestamp();
        } else if (h == 0x74 || h == 0x78 || h == 0x7C) {
            readDataAddress();
        } else if (h == 0x76) {
            if (!exceptionQueue.empty()) {
                exception(exceptionQueue.front(), false);
                exceptionQueue.pop_front();
            }
        } else if (h == 0x04 || h == 0x0C || h == 0x3C || h == 0x50 || h == 0x54 || h == 0x58 ||
                   h == 0x5C || h == 0x62 || h == 0x66 || h == 0x6A || h == 0x6E || h == 0x70 ||
                   h == 0x7A || h == 0x7E) {
            // Packets whose header is all there is to them here.
        } else if (h & 1) {
            readBranchAddress(h);
        } else if ((h & 0x83) == 0x80) {
            // Bits 2 to 5 count executed atoms and bit 6 adds one not executed: 0xCC is three
            // executed, then one not.
            atoms((h >> 2) & 0xF, (h >> 6) & 1);
        } else if ((h & 0xF3) == 0x82) {
            // Two single atoms, where a clear bit means executed: 0x86 is one executed, then one
            // not.
            atom(!(h & 0x08));
            atom(!(h & 0x04));
        } else {
            message(QString::asprintf("unknown packet 0x%02x pc is 0x%08x\n", h, pc));
        }
        // Catches a packet cut short as well, since the results of the readers are not looked at
        // above.
        if (inputEnded)
            return;
    }
}

// The information byte is read to get past it. Synchronisation holds only if the image has code at
// the address; otherwise decode goes on looking for the next 0x08.
bool ARMETMV3Decoder::readISync()
{
    uint8_t info, b[4];
    if (!read(info))
        return synchronised = false;
    for (uint8_t &byte : b)
        if (!read(byte))
            return synchronised = false;
    // Low byte first: 0x01, 0x80, 0, 0 give 0x00008001, which is Thumb code at 0x8000. Bit 0 stays
    // in pc as the Thumb mark and is masked off for the read.
    const uint32_t address = b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
    pc = branchAddress = address;
    uint32_t word;
    return synchronised = readInstruction(address & ~1u, false, word);
}

bool ARMETMV3Decoder::readDataValue(int sizeCode, uint32_t &value)
{
    value = 0;
    const int count = dataBytes(sizeCode);
    for (int k = 0; k < count; ++k) {
        uint8_t byte;
        if (!read(byte))
            return false;
        value |= uint32_t(byte) << (8 * k);
    }
    return true;
}

bool ARMETMV3Decoder::readDataAddress()
{
    // Works on a copy, so a packet cut short leaves dataAddress intact. Bits that are not sent
    // keep their former value.
    uint32_t address = dataAddress;
    for (int k = 0; k < 5; ++k) {
        uint8_t byte;
        if (!read(byte))
            return false;
        address = withAddressByte(address, k, byte);
        if (!(byte & 0x80))
            break;
    }
    dataAddress = address;
    return true;
}

bool ARMETMV3Decoder::readTimestamp()
{
    uint64_t value = timestampBits;
    // A packet ends at its first byte without the continuation flag, however long it is.
    for (int shift = 0;; shift = shift < 64 ? shift + 7 : shift) {
        uint8_t byte;
        if (!read(byte))
            return false;
        // Each byte replaces seven bits and the rest stay: 0x1234 followed by a single byte 0x05
        // becomes 0x1205. At shift 63 only one bit still fits; later bytes are read without
        // effect.
        if (shift < 64)
            value = (value & ~(uint64_t(0x7F) << shift)) | uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    timestampBits = value;
    timestamp(value);
    return true;
}

// The first byte gives the low four bits and the second five more: 0x84, 0x01 give 2 + 16 = 18. A
// third byte is read only to pass it.
bool ARMETMV3Decoder::readExceptionInformation(int &number)
{
    uint8_t byte;
    if (!read(byte))
        return false;
    number = (byte >> 1) & 0xF;
    if (!(byte & 0x80))
        return true;
    if (!read(byte))
        return false;
    number |= (byte & 0x1F) << 4;
    if (!(byte & 0x80))
        return true;
    return read(byte);
}

// Starts from the last branch address, since a packet may send only the low bits. branchAddress
// and pc change after the whole packet has been read, so a cut-off packet alters neither.
bool ARMETMV3Decoder::readBranchAddress(uint8_t header)
{
    uint32_t address = branchAddress;
    const bool thumb = pc & 1;
    int number = 0;
    bool information = false;
    // The mask drops the flag bits above the wanted field, so callers can pass the byte as it
    // came.
    auto replace = [&address](int low, int bits, uint32_t value) {
        const uint32_t mask = ((1u << bits) - 1) << low;
        address = (address & ~mask) | ((value << low) & mask);
    };
    if (alternativeEncoding && !thumb) {
        // Only the header is taken in ARM state with the alternative encoding.
    } else if (alternativeEncoding) {
        replace(1, 6, header >> 1);
        uint8_t previous = header;
        int k = 1;
        for (; k <= 3 && (previous & 0x80); ++k) {
            if (!read(previous))
                return false;
            if (previous & 0x80) {
                replace(7 * k, 7, previous);
            } else {
                // The last byte has one address bit less: its bit 6 tells whether exception
                // information follows.
                replace(7 * k, 6, previous);
                information = previous & 0x40;
            }
        }
        if (k == 4 && (previous & 0x80)) {
            uint8_t f;
            if (!read(f))
                return false;
            replace(28, 4, f);
            information = f & 0x40;
        }
    } else {
        // Thumb addresses start at bit 1 and ARM ones at bit 2. Header 0x0B carries 5, so from
        // 0x8001 a Thumb branch goes to 0x800B.
        const int first = thumb ? 1 : 2;
        replace(first, 6, header >> 1);
        uint8_t previous = header;
        for (int k = 1; k <= 3 && (previous & 0x80); ++k) {
            if (!read(previous))
                return false;
            replace(7 * k + first - 1, 7, previous);
        }
        if (previous & 0x80) {
            uint8_t f;
            if (!read(f))
                return false;
            if (!thumb) {
                // The branch changes to Thumb. The bits were placed for ARM, one position too
                // high, so they move down: 0x10008 becomes 0x8004, and bit 0 marks Thumb.
                if (f & 0x10)
                    address = ((address >> 1) & 0x0FFFFFFF) | uint32_t(f & 0xF) << 28 | 1;
                else
                    replace(29, 3, f);
            } else if (f & 0x10) {
                replace(28, 4, f);
            } else {
                // The opposite change, to ARM: the bits move up one place and the low two are
                // cleared.
                address = (address & 0xE0000000) | ((address << 1) & 0x1FFFFFFC);
                replace(29, 3, f);
            }
            if (!thumb && (f & 0x80))
                number = (f >> 3) & 7;
            else
                information = f & 0x40;
        }
    }
    if (information && !readExceptionInformation(number))
        return false;
    branchAddress = address;
    pc = branchAddress;
    // Number 0 means no exception. Others are queued so that a later 0x76 packet can report one as
    // ended.
    if (number != 0) {
        exception(number, true);
        exceptionQueue.push_back(number);
    }
    return true;
}

// The 0x00 header is already consumed and not counted, so at least five zero bytes in all must
// come before the 0x80.
bool ARMETMV3Decoder::searchASync()
{
    return findASync(3, [this](uint8_t &byte) { return read(byte); });
}

void ARMETMV3Decoder::atoms(int executed, int notExecuted)
{
    for (int i = 0; i < executed; ++i)
        atom(true);
    for (int i = 0; i < notExecuted; ++i)
        atom(false);
}

void ARMETMV3Decoder::atom(bool executed)
{
    instruction(pc, executed);
    // pc goes in by value and comes back through the reference. If the image cannot be read it
    // stays, and the next atom reports the same address.
    nextAddress(pc, executed, pc);
}

// Returns false, with next untouched, only when the image cannot be read. Thumb results carry bit
// 0, so a + 3 is the following halfword and a + 5 the one after a 32-bit instruction.
bool ARMETMV3Decoder::nextAddress(uint32_t pc, bool taken, uint32_t &next)
{
    uint32_t word;
    if (!(pc & 1)) {
        if (!readInstruction(pc, true, word))
            return false;
        // Only B and BL are followed. The condition field is not looked at, because taken already
        // says how it came out.
        const uint32_t op = (word >> 24) & 0xF;
        if ((op == 0xA || op == 0xB) && taken)
            next = armBranchTarget(pc, word);
        else
            next = pc + 4;
        return true;
    }
    uint32_t a, h;
    if (!readThumbHalfword(pc, a, h))
        return false;
    const uint32_t top8 = h & 0xFF00, top5 = h & 0xF800;
    // Stops at 0xDD because 0xDE and 0xDF are not conditional branches; they fall through to a +
    // 3.
    if (top8 >= 0xD000 && top8 <= 0xDD00) {
        next = taken ? thumbBranchTarget(a, h, 8) + 1 : a + 3;
    } else if (top5 == 0xE000) {
        next = thumbBranchTarget(a, h, 11) + 1;
    } else if (top5 == 0xE800 || top5 == 0xF800) {
        next = a + 5;
    } else if (top5 == 0xF000) {
        uint32_t second;
        if (!readInstruction(a + 2, false, second))
            return false;
        const uint32_t g = second & 0xFFFF, kind = g & 0xF000;
        // Bits 7 to 9 of the first halfword are the upper condition bits; the value 7 marks other
        // instructions, which simply run on.
        if (kind == 0x8000 || kind == 0xA000)
            next = taken && ((h >> 7) & 7) != 7 ? wideConditionalBranchTarget(a, h, g) + 1 : a + 5;
        else if (kind == 0x9000 || kind == 0xB000 || kind == 0xE000 || kind == 0xF000)
            next = wideBranchTarget(a, h, g) + 1;
        else
            next = a + 5;
    } else if (top8 == 0xB100 || top8 == 0xB300 || top8 == 0xB900 || top8 == 0xBB00) {
        next = taken ? compareBranchTarget(a, h) + 1 : a + 3;
    } else if (top8 == 0x4700) {
        // The branch-address packet that follows gives the target.
    } else {
        next = a + 3;
    }
    return true;
}
