/*
 * Turns a stream of trace packets into executed instructions by following the program image.
 * decode() reads a header and calls its handler: atoms step pc through nextAddress() to the next
 * waypoint, and address packets set pc anew through pushHistory(). Atoms, addresses and exceptions
 * count only once an alignment sequence and a trace info packet have been seen. An exception is
 * held back until the next header shows whether a return address follows, because the instructions
 * up to that address are reported first. A handler that runs out of bytes returns early, and
 * inputEnded then stops the loop.
 */
#include "ARMETMV4Decoder.h"

namespace {

bool isMProfile(uint32_t architecture)
{
    switch (architecture) {
    case 5: case 6: case 7: case 12: case 13: case 14:
        return true;
    default:
        return false;
    }
}

} // namespace

ARMETMV4Decoder::ARMETMV4Decoder(uint32_t architecture, uint32_t coreType)
    : arch(architecture), core(coreType)
{
}

void ARMETMV4Decoder::unhandledPacket(uint8_t header)
{
    char text[512];
    snprintf(text, sizeof text, "Unhandled packet 0x%02x\n", header);
    message(QString::fromLatin1(text));
}

bool ARMETMV4Decoder::read(uint8_t &byte)
{
    if (nextByte(byte))
        return true;
    inputEnded = true;
    return false;
}

void ARMETMV4Decoder::pushReturn(uint32_t address)
{
    returnStack.push_back(address);
}

// An empty stack gives 0 instead of an error; the next address packet then has to supply pc.
uint32_t ARMETMV4Decoder::popReturn()
{
    if (returnStack.empty())
        return 0;
    const uint32_t address = returnStack.back();
    returnStack.pop_back();
    return address;
}

// For the listed architectures, types 1 to 23 stay, 24 to 26 become -2 to -4, and 520 to 1007
// become 24 to 511. Another type repeats the last number, so readException() must call this before
// it updates lastException.
int ARMETMV4Decoder::exceptionNumber(uint32_t type) const
{
    if (!isMProfile(arch))
        return int(type);
    if (type >= 1 && type <= 23)
        return int(type);
    if (type >= 24 && type <= 26)
        return -int(type - 22);
    if (type >= 520 && type <= 1007)
        return int(type) - 496;
    return lastException;
}

void ARMETMV4Decoder::decode()
{
    aligned = infoSeen = lost = false;
    inputEnded = false;
    timestampBits = 0;
    lastException = 0;
    exceptionPending = false;
    uint8_t h;
    while (read(h)) {
        const bool decoding = aligned && infoSeen;
        // Only these address headers can supply the return address. Before another packet the
        // exception is reported without a walk, which keeps the items in order and stops a second
        // exception from overwriting the first.
        if (exceptionPending && h != 0x83 && h != 0x96 && (h < 0x90 || h > 0x92))
            reportPendingException();
        if (h >= 0xC0) {
            if (!decoding)
                continue;
            // The low five bits plus 3 count the executed atoms, and one more atom follows, not
            // executed if bit 5 is set: 0xC0 gives four E, 0xE2 gives five E and one N.
            if (h <= 0xD4 || (h >= 0xE0 && h <= 0xF4)) {
                for (int i = (h & 0x1F) + 3; i > 0; --i)
                    atom(true);
                atom(!(h & 0x20));
            } else if (h >= 0xF8) {
                // The oldest atom is in bit 0: 0xFB, with low bits 011, gives E, E, N.
                atomBits(h, 3);
            } else if (h >= 0xD8 && h <= 0xDB) {
                atomBits(h, 2);
            } else {
                switch (h) {
                case 0xD5: atoms("NNNNN"); break;
                case 0xD6: atoms("NENEN"); break;
                case 0xD7: atoms("ENENE"); break;
                case 0xF5: atoms("NEEEE"); break;
                case 0xDC: atoms("NEEE"); break;
                case 0xDD: atoms("NNNN"); break;
                case 0xDE: atoms("NENE"); break;
                case 0xDF: atoms("ENEN"); break;
                default: atomBits(h, 1); break; // 0xF6, 0xF7
                }
            }
            continue;
        }
        switch (h) {
        case 0x00: {
            uint8_t e;
            if (!read(e))
                break;
            if (e == 0x00)
                searchASync();
            else if (decoding)
                unhandledPacket(e);
            break;
        }
        case 0x01:
            if (aligned)
                readTraceInfo();
            break;
        case 0x02:
        case 0x03:
            if (decoding)
                readTimestamp(h);
            break;
        case 0x04:
            returnStack.clear();
            break;
        case 0x06:
            if (decoding)
                readException();
            break;
        case 0x07:
            if (decoding)
                exception(lastException, false, arch);
            break;
        case 0x2D: {
            uint8_t dropped;
            read(dropped);
            break;
        }
        case 0x80:
            break;
        case 0x81:
            if (decoding)
                readContext();
            break;
        case 0x83:
            if (decoding)
                readLongAddress();
            break;
        case 0x90:
        case 0x91:
        case 0x92:
            if (decoding)
                exactMatch(h & 3);
            break;
        case 0x96:
            if (decoding)
                readShortAddress();
            break;
        default:
            if (decoding)
                unhandledPacket(h);
            break;
        }
        if (inputEnded)
            break;
    }
    reportPendingException();
}

void ARMETMV4Decoder::reportPendingException()
{
    if (!exceptionPending)
        return;
    exceptionPending = false;
    exception(pendingException, true, arch);
}

// Must run before pushHistory() overwrites pc, since the walk to the return address starts at the
// old pc.
void ARMETMV4Decoder::addressReceived(uint32_t address)
{
    if (!exceptionPending)
        return;
    walkTo(address);
    reportPendingException();
}

void ARMETMV4Decoder::walkTo(uint32_t address)
{
    // Only instructions that are not waypoints can lie between the last atom and the return
    // address; a waypoint on the way means the address is not reachable that way.
    for (int n = 0; n < 4096 && (pc & ~1u) != (address & ~1u); ++n) {
        // nextAddress() pushes and pops return addresses even for a step that is then rejected, so
        // the stack has to be put back.
        const std::vector<uint32_t> saved = returnStack;
        uint32_t next;
        bool waypoint;
        if (!nextAddress(pc, true, next, waypoint) || waypoint) {
            returnStack = saved;
            return;
        }
        instruction(pc, true);
        pc = next;
    }
}

void ARMETMV4Decoder::searchASync()
{
    if (findASync(8, [this](uint8_t &byte) { return read(byte); }))
        aligned = true;
}

// Bits 0 to 3 of the first byte each announce one more byte, stored one slot above the bit number:
// 0x05 brings two bytes, for slots 1 and 3. traceInfo changes only when all have arrived.
void ARMETMV4Decoder::readTraceInfo()
{
    uint8_t plctl;
    if (!read(plctl))
        return;
    uint32_t sections[5] = {plctl, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        uint8_t byte;
        if ((plctl >> i) & 1) {
            if (!read(byte))
                return;
            sections[i + 1] = byte;
        }
    }
    std::copy(sections, sections + 5, traceInfo);
    returnStack.clear();
    infoSeen = true;
}

// A packet carries only low groups of seven bits; the bits above them come from the previous
// timestamp. After 0x1234, the single byte 0x05 gives 0x1205. A packet cut short leaves
// timestampBits untouched.
void ARMETMV4Decoder::readTimestamp(uint8_t header)
{
    uint64_t value = timestampBits;
    // A packet ends at its first byte without the continuation flag, however long it is.
    for (int shift = 0;; shift = shift < 64 ? shift + 7 : shift) {
        uint8_t byte;
        if (!read(byte))
            return;
        // The tenth byte, at shift 63, contributes one bit. After it shift stays at 70 and bytes
        // are only consumed, because shifting a 64-bit value by 64 or more is undefined.
        if (shift < 64)
            value = (value & ~(uint64_t(0x7F) << shift)) | uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    timestampBits = value;
    timestamp(value, header);
    // One or two more bytes follow here; left unread, they would be taken for headers.
    if (header == 0x03) {
        uint8_t count;
        if (read(count) && (count & 0x80))
            read(count);
    }
}

void ARMETMV4Decoder::readException()
{
    uint8_t b1, b2;
    if (!read(b1))
        return;
    // Bits 1 to 5 hold the low part of the type; with bit 7 set, a second byte adds five bits
    // above it. Bytes 0x90 and 0x10 give 8 + 512 = 520.
    uint32_t type = (b1 >> 1) & 0x1F;
    if (b1 & 0x80) {
        if (!read(b2))
            return;
        type |= (uint32_t(b2) << 5) & 0x3E0;
    }
    const int number = exceptionNumber(type);
    exceptionPending = true;
    pendingException = number;
    lastException = number;
}

void ARMETMV4Decoder::readContext()
{
    uint8_t info;
    if (!read(info))
        return;
    contextInfo = info;
    int extra = ((info & 0x40) ? 4 : 0) + ((info & 0x80) ? 4 : 0);
    uint8_t dropped;
    while (extra-- > 0 && read(dropped)) {
    }
}

void ARMETMV4Decoder::pushHistory(uint32_t address)
{
    lost = false;
    addressReceived(address);
    addressHistory[2] = addressHistory[1];
    addressHistory[1] = addressHistory[0];
    addressHistory[0] = address;
    pc = address;
}

void ARMETMV4Decoder::readLongAddress()
{
    uint8_t b[5];
    for (uint8_t &byte : b)
        if (!read(byte))
            return;
    // Bit 0 is set to mark Thumb code. Bytes 0x10, 0x02, 0x00, 0x08 give 0x08000221.
    pushHistory(1u | uint32_t(b[0]) << 1 | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                uint32_t(b[3]) << 24);
    contextInfo = b[4];
}

void ARMETMV4Decoder::readShortAddress()
{
    uint8_t b1, b2;
    if (!read(b1))
        return;
    // Bits the packet omits come from the newest history entry: with 0x08000221 there, the single
    // byte 0x15 gives 0x0800022B.
    uint32_t address = (addressHistory[0] & ~0xFFu) | uint32_t(b1 & 0x7F) << 1;
    if (b1 & 0x80) {
        if (!read(b2))
            return;
        address = (address & ~0xFF00u) | uint32_t(b2) << 8;
    }
    pushHistory(address | 1);
}

void ARMETMV4Decoder::exactMatch(int entry)
{
    // The matched address is pushed like a new one, so the entry may now stand twice.
    pushHistory(addressHistory[entry]);
}

void ARMETMV4Decoder::atoms(const char *pattern)
{
    for (; *pattern; ++pattern)
        atom(*pattern == 'E');
}

void ARMETMV4Decoder::atomBits(uint32_t bits, int count)
{
    for (int i = 0; i < count; ++i)
        atom((bits >> i) & 1);
}

// One atom covers a run of instructions up to and including the next waypoint. If an instruction
// cannot be read, pc stays on it.
void ARMETMV4Decoder::atom(bool executed)
{
    if (lost)
        return;
    // Code without a branch for this long is not code: the trace and the image disagree, and
    // the atoms wait for the next address instead of walking through the whole image.
    for (int n = 0;; ++n) {
        if (n == MaximumWalk) {
            message(QString::asprintf("No waypoint within %d instructions before 0x%08x\n",
                                      MaximumWalk, pc));
            lost = true;
            return;
        }
        const uint32_t address = pc;
        uint32_t next;
        bool waypoint;
        if (!nextAddress(pc, executed, next, waypoint))
            return;
        pc = next;
        // Instructions before the waypoint have executed in any case; the atom's E or N applies to
        // the waypoint alone.
        instruction(address, executed || !waypoint);
        if (waypoint)
            return;
    }
}

// Works on its parameter, not on the member pc, but calls and returns do change returnStack. Bit 0
// of pc selects Thumb decoding and is kept set in Thumb results, hence the odd offsets: a + 3 is
// the next halfword, a + 5 lies behind a 32-bit instruction. False means the instruction could not
// be read.
bool ARMETMV4Decoder::nextAddress(uint32_t pc, bool taken, uint32_t &next, bool &isWaypoint)
{
    uint32_t word;
    isWaypoint = false;
    if (!(pc & 1)) {
        if (!readInstruction(pc, true, word))
            return false;
        const uint32_t op = (word >> 24) & 0xF;
        next = pc + 4;
        if (op == 0xA || op == 0xB) {
            isWaypoint = true;
            if (taken) {
                next = armBranchTarget(pc, word);
                if (op == 0xB)
                    pushReturn(pc + 4);
            }
        }
        return true;
    }
    uint32_t a, h;
    if (!readThumbHalfword(pc, a, h))
        return false;
    const uint32_t top8 = h & 0xFF00, top5 = h & 0xF800;
    next = a + 3;
    // Conditional branches; 0xDE00 and 0xDF00 share the prefix but are not branches.
    if (top8 >= 0xD000 && top8 <= 0xDD00) {
        isWaypoint = true;
        if (taken)
            next = thumbBranchTarget(a, h, 8) + 1;
    } else if (top5 == 0xE000) {
        isWaypoint = true;
        next = thumbBranchTarget(a, h, 11) + 1;
    } else if (top8 == 0xB100 || top8 == 0xB300 || top8 == 0xB900 || top8 == 0xBB00) {
        isWaypoint = true;
        if (taken)
            next = compareBranchTarget(a, h) + 1;
    } else if (top8 == 0x4700) {
        isWaypoint = true;
        if (h & 0x80) {
            // A call through a register: the address packet that follows gives the target.
            next = pc;
            pushReturn(a + 3);
        } else {
            next = popReturn();
        }
    } else if (top8 == 0xBD00) {
        isWaypoint = true;
        next = popReturn();
    } else if (top5 == 0xE800 || top5 == 0xF800 || top5 == 0xF000) {
        uint32_t second;
        if (!readInstruction(a + 2, false, second))
            return false;
        const uint32_t g = second & 0xFFFF;
        next = a + 5;
        if (top5 != 0xF000) {
            if ((h == 0xF85D && g == 0xFB04) || h == 0xE8BD) {
                isWaypoint = true;
                next = popReturn();
            } else if ((h & 0xFFF0) == 0xF850 && (g >> 12) == 0xF) {
                // A load into pc: the target comes from memory, so next stays at the following
                // instruction and an address packet has to set pc.
                isWaypoint = true;
            }
            return true;
        }
        const uint32_t kind = g & 0xF000;
        if (kind == 0x8000 || kind == 0xA000) {
            // Condition values 14 and 15, whose upper three bits are all ones, encode other
            // instructions; of these only ISB counts as a waypoint.
            if (((h >> 7) & 7) != 7) {
                isWaypoint = true;
                if (taken)
                    next = wideConditionalBranchTarget(a, h, g) + 1;
            } else {
                isWaypoint = h == 0xF3BF && g == 0x8F6F;
            }
        } else if (kind == 0x9000 || kind == 0xB000 || kind == 0xE000 || kind == 0xF000) {
            isWaypoint = true;
            next = wideBranchTarget(a, h, g) + 1;
            if (g & 0x4000)
                pushReturn(a + 5);
        }
    }
    return true;
}
