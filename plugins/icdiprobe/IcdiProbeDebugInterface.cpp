/*
 * Turns memory, register and run-control requests into framed text packets for a USB probe.
 * connect opens the link and learns the packet size, which then bounds the chunks of readBytes and
 * writeBytes. An exchange is one sendPacket followed by getReturnData, called directly or through
 * getOK_EResponse. Replies land in one shared buffer, so a reply must be used up before the next
 * request. Halting, stepping and running are memory writes to DHCSR, while core and floating-point
 * registers travel in the p and P packets.
 */
#include "IcdiProbeDebugInterface.h"

#include "ProbePluginExports.h"
#include "USBDataLink.h"
#include "USBDeviceList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

extern "C" {
// Exported under its plain C name; the constructor passes it to the base class and empties it, so
// instances share this one text.
__attribute__((visibility("default"))) char DLL_ERR[ProbePluginError::size] = {};
}

extern "C" __attribute__((visibility("default"))) ARMGenericDebugInterface *AllocateARMGenericDebugInterface()
{
    return allocatePlugin<IcdiProbeDebugInterface>();
}

extern "C" __attribute__((visibility("default"))) void ReleaseARMGenericDebugInterface(ARMGenericDebugInterface *object)
{
    releasePlugin<IcdiProbeDebugInterface>(object);
}

namespace {

// The top bit of a USB endpoint address gives the direction: 0x02 is written to, 0x83 is read
// from.
enum : unsigned char { OutEndpoint = 0x02, InEndpoint = 0x83 };
enum : unsigned { InitialBufferSize = 1024, ReplyReads = 12, HaltAttempts = 100, HaltedBit = 1u << 17 };
// DHCSR takes a write only with 0xA05F in its upper half; the low bits choose halt, step or run.
// When read, the upper half holds status instead, HaltedBit among it.
enum : unsigned { DebugKeyHalt = 0xA05F0003, DebugKeyStep = 0xA05F0005, DebugKeyRun = 0xA05F0001 };
// Already framed, as connect writes it to the link without sendPacket: the characters of
// qSupported add up to 1079, which is 0x37 modulo 256.
const char capabilities[] = "$qSupported#37";

// Takes both letter cases: '7' gives 7, 'B' and 'b' give 11. Characters below '0' or above 'f'
// count as 0 and are not reported.
unsigned hexDigit(unsigned char c)
{
    if (c < 0x3A)
        return c >= 0x30 ? c - 0x30u : 0;
    if (c <= 0x46)
        return c - 0x37u;
    if (c <= 0x66)
        return c - 0x57u;
    return 0;
}

unsigned hexPair(const unsigned char *text) { return hexDigit(text[0]) * 16 + hexDigit(text[1]); }

// Shared by isPresent and connect, so both look for the same vendor and product.
USBDeviceList probes()
{
    return USBDeviceList::enumerateDevices(USBDevice::USBDeviceClass(0x100), -1, -1)
        .findById(IcdiProbeDebugInterface::vendorId, IcdiProbeDebugInterface::productId);
}

} // namespace

IcdiProbeDebugInterface::IcdiProbeDebugInterface() : MemoryOnlyProbeInterface(DLL_ERR)
{
    // Drops a text left behind by an earlier instance.
    DLL_ERR[0] = 0;
}

// Defined here because the header only forward-declares USBDataLink, and unique_ptr needs the
// complete type to destroy it.
IcdiProbeDebugInterface::~IcdiProbeDebugInterface() = default;

bool IcdiProbeDebugInterface::isPresent()
{
    return error.guard([&] { return !probes().empty(); });
}

bool IcdiProbeDebugInterface::connect(const char *, TargetInterfaceType)
{
    return error.guard([&] {
        // An old link is closed before the search, so a reconnect does not compete with itself for
        // the device.
        buffer.clear();
        link.reset();
        const USBDeviceList found = probes();
        if (found.empty())
            return error.fail("Cannot find any device with VID 0x%04x, PID 0x%04x", unsigned(vendorId),
                              unsigned(productId));
        link = std::make_unique<USBDataLink>(found.front(), OutEndpoint, InEndpoint, 0, 0);
        // getReturnData gives 0 for an empty buffer, so a provisional size is needed to receive
        // the reply that tells the real one.
        buffer.assign(InitialBufferSize, 0);
        packetSize = InitialBufferSize;
        const int sent = link->write(reinterpret_cast<const unsigned char *>(capabilities), int(sizeof capabilities - 1));
        if (sent != int(sizeof capabilities - 1))
            return false;
        const unsigned received = getReturnData(43);
        static const char prefix[] = "$PacketSize=";
        // The reply starts with the '+' acknowledgement, hence the offset of 1. The prefix has 12
        // characters, so the number starts at index 13, which is sizeof prefix with its
        // terminating zero.
        if (received < sizeof prefix || std::memcmp(buffer.data() + 1, prefix, sizeof prefix - 1) != 0)
            return false;
        // The copy gives strtoul a terminated string; it stops at the first character that is no
        // hex digit. "+$PacketSize=1828#" yields 0x1828, or 6184.
        const std::string reply(buffer.begin() + sizeof prefix, buffer.begin() + received);
        const unsigned size = unsigned(std::strtoul(reply.c_str(), nullptr, 16));
        // A size too small for one byte of payload would leave no room to move memory.
        if (size < 32 || size > 0x10000)
            return error.fail("The probe reports an unusable packet size 0x%x", size);
        packetSize = size;
        buffer.assign(packetSize, 0);
        return true;
    });
}

void IcdiProbeDebugInterface::disconnect()
{
    // Without link and buffer, sendPacket fails and getReturnData gives 0 until the next connect.
    buffer.clear();
    buffer.shrink_to_fit();
    link.reset();
}

// The checksum is the byte sum modulo 256 in two hex digits: "m0,4" adds up to 253 and goes out as
// "$m0,4#fd". The payload must arrive already escaped, as writeBytes does, because a bare '#'
// would end the packet early.
bool IcdiProbeDebugInterface::sendPacket(const std::string &payload)
{
    if (!link)
        return false;
    unsigned sum = 0;
    // Reading the characters as unsigned keeps bytes from 0x80 up from being added as negative
    // numbers.
    for (unsigned char c : payload)
        sum += c;
    char trailer[4];
    std::snprintf(trailer, sizeof trailer, "#%02x", sum & 0xFF);
    const std::string packet = "$" + payload + trailer;
    // The length comes from the string, not from a terminator, because binary payloads may hold
    // zero bytes. A partial write counts as failure.
    return link->write(reinterpret_cast<const unsigned char *>(packet.data()), int(packet.size())) == int(packet.size());
}

// The expected count caps each read, not the whole reply, so a reply may arrive in pieces that are
// appended to each other. Empty or failed reads use up an attempt; a full buffer without '#' ends
// in 0.
unsigned IcdiProbeDebugInterface::getReturnData(unsigned expected)
{
    if (!link || buffer.empty())
        return 0;
    unsigned received = 0;
    // A reply whose end comes only with the last read is not taken.
    for (unsigned attempt = 1; attempt <= ReplyReads; ++attempt) {
        const unsigned room = unsigned(buffer.size()) - received;
        if (room == 0)
            break;
        const int count = link->read(buffer.data() + received, int(std::min(expected, room)));
        if (count <= 0)
            continue;
        unsigned char *start = buffer.data() + received;
        received += unsigned(count);
        // Only the newly received bytes are searched, since earlier ones had no '#'.
        if (attempt < ReplyReads && std::find(start, buffer.data() + received, '#') != buffer.data() + received)
            return received;
    }
    return 0;
}

bool IcdiProbeDebugInterface::errorReply(const char *what, const unsigned char *payload, const unsigned char *end)
{
    const unsigned char *hash = std::find(payload, end, '#');
    return error.fail("%s failed: the probe answered %s", what,
                      std::string(reinterpret_cast<const char *>(payload), size_t(hash - payload)).c_str());
}

// A complete "+$OK#9a" has 7 bytes, and the text up to '#' is enough to accept it. Bytes before
// the '+' are skipped. A reply that is neither OK nor an error fails without a text of its own.
bool IcdiProbeDebugInterface::getOK_EResponse(const char *what)
{
    const unsigned received = getReturnData(7);
    if (received == 0)
        return false;
    const unsigned char *begin = buffer.data(), *end = begin + received;
    const unsigned char *plus = std::find(begin, end, '+');
    if (end - plus > 4 && std::memcmp(plus, "+$OK#", 5) == 0)
        return true;
    if (end - plus > 2 && plus[1] == '$' && plus[2] == 'E')
        return errorReply(what, plus + 2, end);
    return false;
}

bool IcdiProbeDebugInterface::readBytes(unsigned address, unsigned count, unsigned char *data, bool)
{
    return error.guard([&] {
        // Each byte comes back as two hex digits, with 5 more characters for "+$", '#' and the
        // checksum. A packet size of 32 gives chunks of 13 bytes and replies of 31 characters.
        const unsigned chunk = (packetSize - 6) / 2;
        for (unsigned done = 0; done < count;) {
            const unsigned length = std::min(chunk, count - done);
            char request[32];
            std::snprintf(request, sizeof request, "m%x,%x", address + done, length);
            if (!sendPacket(request))
                return false;
            const unsigned received = getReturnData(2 * length + 5);
            if (received == 0)
                return false;
            const unsigned char *begin = buffer.data(), *end = begin + received;
            const unsigned char *plus = std::find(begin, end, '+');
            const unsigned char *dollar = std::find(plus, end, '$');
            if (plus == end || dollar == end)
                return false;
            const unsigned char *payload = dollar + 1;
            // Only a capital E marks an error; data beginning with a lower-case 'e' is read as
            // hex.
            if (payload < end && *payload == 'E') {
                char what[64];
                std::snprintf(what, sizeof what, "Memory read of %u bytes at 0x%08x", length, address + done);
                return errorReply(what, payload, end);
            }
            unsigned converted = 0;
            for (const unsigned char *p = payload; converted < length && p + 1 < end && *p != '#'; p += 2)
                data[done + converted++] = (unsigned char)hexPair(p);
            // The data reply is acknowledged before the next chunk is requested.
            const unsigned char ack = '+';
            link->write(&ack, 1);
            done += length;
        }
        return true;
    });
}

bool IcdiProbeDebugInterface::writeBytes(unsigned address, unsigned count, const unsigned char *data, bool)
{
    return error.guard([&] {
        // Escaping can double each byte, and 24 characters are kept for the frame and header. A
        // packet size of 32 gives 4 bytes, at most 8 when escaped.
        const unsigned chunk = (packetSize - 24) / 2;
        for (unsigned done = 0; done < count;) {
            const unsigned length = std::min(chunk, count - done);
            char header[32];
            // The length counts the bytes before escaping.
            std::snprintf(header, sizeof header, "X%x,%x:", address + done, length);
            std::string payload = header;
            for (unsigned i = 0; i < length; ++i) {
                const unsigned char byte = data[done + i];
                // '#', '$' and '}' have meaning in the framing, so each is sent as '}' and the
                // byte with bit 0x20 flipped: '#' (0x23) becomes 0x7D 0x03.
                if (byte == 0x23 || byte == 0x24 || byte == 0x7D) {
                    payload += char(0x7D);
                    payload += char(byte ^ 0x20);
                } else {
                    payload += char(byte);
                }
            }
            char what[64];
            std::snprintf(what, sizeof what, "Memory write of %u bytes at 0x%08x", length, address + done);
            if (!sendPacket(payload) || !getOK_EResponse(what))
                return false;
            done += length;
        }
        return true;
    });
}

bool IcdiProbeDebugInterface::readWordAt(unsigned address, unsigned &value)
{
    return readWords(address, 1, &value);
}

bool IcdiProbeDebugInterface::writeWordAt(unsigned address, unsigned value)
{
    return writeWords(address, 1, &value);
}

bool IcdiProbeDebugInterface::readRegister(unsigned number, unsigned &value)
{
    char request[16];
    std::snprintf(request, sizeof request, "p%x", number);
    if (!sendPacket(request))
        return false;
    // A full reply is "+$", eight hex digits, '#' and two checksum digits: 13 characters.
    const unsigned received = getReturnData(13);
    if (received == 0)
        return false;
    if (received > 2 && buffer[2] == 'E')
        return error.fail("Reading register %u failed: the probe answered %.3s", number,
                          reinterpret_cast<const char *>(buffer.data() + 2));
    if (received < 10)
        return false;
    value = 0;
    // The probe sends the lowest byte first, so the pairs are taken from the last to the first:
    // "78563412" becomes 0x12345678.
    for (int pair = 3; pair >= 0; --pair)
        value = value << 8 | hexPair(buffer.data() + 2 + 2 * pair);
    return true;
}

bool IcdiProbeDebugInterface::writeRegister(unsigned number, unsigned value)
{
    char request[32];
    // The lowest byte goes first, mirroring readRegister; the register number is hex, so 20 is
    // sent as 14.
    std::snprintf(request, sizeof request, "P%x=%02x%02x%02x%02x", number, value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF, value >> 24);
    char what[40];
    std::snprintf(what, sizeof what, "Writing register %u", number);
    return sendPacket(request) && getOK_EResponse(what);
}

// A failed read also gives false, so false alone does not prove that the core is running.
bool IcdiProbeDebugInterface::poll()
{
    return error.guard([&] {
        unsigned dhcsr = 0;
        return readWordAt(DHCSR, dhcsr) && (dhcsr & HaltedBit) != 0;
    });
}

bool IcdiProbeDebugInterface::enterDebugState(unsigned *registers, unsigned)
{
    return error.guard([&] {
        // The state is read before a halt is requested, so a halted core gets no write. After the
        // hundredth request the attempt is given up.
        for (unsigned attempt = 1;; ++attempt) {
            unsigned dhcsr = 0;
            if (!readWordAt(DHCSR, dhcsr))
                return false;
            if (dhcsr & HaltedBit)
                break;
            if (!writeWordAt(DHCSR, DebugKeyHalt))
                return false;
            if (attempt == HaltAttempts)
                return error.fail("The core did not halt");
        }
        // The caller's array needs 20 entries: slots 0 to 18 are the registers of the same number,
        // slot 19 is register 20. exitDebugState uses the same layout.
        for (unsigned slot = 0; slot < 19; ++slot)
            if (!readRegister(slot, registers[slot]))
                return false;
        return readRegister(20, registers[19]);
    });
}

bool IcdiProbeDebugInterface::exitDebugState(unsigned *registers, bool step, unsigned)
{
    return error.guard([&] {
        // Registers are restored first, while the core is still halted; a failure here returns
        // before the core is released.
        for (unsigned slot = 0; slot < 19; ++slot)
            if (!writeRegister(slot, registers[slot]))
                return false;
        if (!writeRegister(20, registers[19]))
            return false;
        // The core runs or steps only once this write is taken.
        return writeWordAt(DHCSR, step ? DebugKeyStep : DebugKeyRun);
    });
}

int IcdiProbeDebugInterface::floatingPointRegister(unsigned coprocessor, unsigned crn, unsigned opc1, unsigned opc2)
{
    if (coprocessor != 10)
        return -1;
    unsigned cpacr = 0;
    // Bits 20 and 21 of CPACR grant access to coprocessor 10. If both are clear, or CPACR cannot
    // be read, no register is offered.
    if (!readWordAt(CPACR, cpacr) || (cpacr & (3u << 20)) == 0)
        return -1;
    if (opc1 == 0)
        return int(64 + 2 * crn + ((opc2 >> 2) & 1));
    if (opc1 == 7 && crn == 1)
        return 33;
    return -1;
}

bool IcdiProbeDebugInterface::readCPRegister(unsigned coprocessor, unsigned crn, unsigned, unsigned opc1,
                                             unsigned opc2, unsigned *value)
{
    return error.guard([&] {
        const int number = floatingPointRegister(coprocessor, crn, opc1, opc2);
        // A negative number stops here, before the cast to unsigned could turn it into a huge
        // register number; value is then left untouched.
        return number >= 0 && readRegister(unsigned(number), *value);
    });
}

bool IcdiProbeDebugInterface::writeCPRegister(unsigned coprocessor, unsigned crn, unsigned, unsigned opc1,
                                              unsigned opc2, unsigned value)
{
    return error.guard([&] {
        const int number = floatingPointRegister(coprocessor, crn, opc1, opc2);
        return number >= 0 && writeRegister(unsigned(number), value);
    });
}
