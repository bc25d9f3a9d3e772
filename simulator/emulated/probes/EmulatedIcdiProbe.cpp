/*
 * Speaks the GDB remote serial protocol over one bulk endpoint pair. Received bytes collect in a
 * buffer, from which receive() cuts complete packets and verifies their checksums. answer() then
 * carries out each command through the memory access object, and reply() frames the result. The
 * debug connection is made by the first command that needs the target.
 */
#include "EmulatedIcdiProbe.h"

#include <cstdio>
#include <cstdlib>

namespace {

uint8_t checksum(const std::string &text)
{
    unsigned sum = 0;
    for (unsigned char c : text)
        sum += c;
    return uint8_t(sum);
}

std::string hexBytes(const std::vector<uint8_t> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace

EmulatedIcdiProbe::EmulatedIcdiProbe(EmulatedDebugConnector &connector, unsigned packetSize)
    : EmulatedUsbDevice(describe(vendor, product, 0x0100), oneConfiguration({bulkInterface(0, {PacketOut, PacketIn}, 64)}),
                        {{1, "Texas Instruments"}, {2, "In-Circuit Debug Interface"}, {3, "0E2000A1"}}, {1, 5}),
      port(connector), memory(port), packetSize(packetSize)
{
}

// Success is remembered and never rechecked; a failed connection is tried again by the next
// command that needs it.
bool EmulatedIcdiProbe::attach()
{
    uint32_t dpidr = 0;
    if (!attached)
        attached = memory.connect(true, dpidr);
    return attached;
}

void EmulatedIcdiProbe::reply(const std::string &payload)
{
    char trailer[4];
    std::snprintf(trailer, sizeof trailer, "#%02x", checksum(payload));
    // The acknowledgement and the answer travel in one transfer: "OK" sums to 0x9A and goes out as
    // "+$OK#9a".
    const std::string packet = "+$" + payload + trailer;
    send(PacketIn, std::vector<uint8_t>(packet.begin(), packet.end()));
}

bool EmulatedIcdiProbe::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    if (endpoint != PacketOut)
        return false;
    input.append(reinterpret_cast<const char *>(data), size_t(length));
    for (;;) {
        const size_t start = input.find('$');
        if (start == std::string::npos) {
            input.clear();  // acknowledgements and noise between packets
            break;
        }
        const size_t end = input.find('#', start);
        // Both checksum digits must have arrived; until then the partial packet stays buffered for
        // the next transfer. In "$?#3f" the '#' is at 2 and the size is 5, so the packet is
        // complete and five characters are erased.
        if (end == std::string::npos || end + 2 >= input.size())
            break;
        const std::string payload = input.substr(start + 1, end - start - 1);
        const unsigned sent = unsigned(std::strtoul(input.substr(end + 1, 2).c_str(), nullptr, 16));
        input.erase(0, end + 3);
        ++packetCount;
        if (sent != checksum(payload)) {
            ++badCount;
            // Asks the host to send the packet again; the command is not executed.
            send(PacketIn, {'-'});
            continue;
        }
        reply(answer(payload));
    }
    return true;
}

std::string EmulatedIcdiProbe::answer(const std::string &payload)
{
    char text[64];
    if (payload.rfind("qSupported", 0) == 0) {
        std::snprintf(text, sizeof text, "PacketSize=%x;qXfer:memory-map:read-", packetSize);
        return text;
    }
    if (payload == "?")
        return "S05";
    // The two queries above work without a target. From here on a failed connection gives E01,
    // even for commands that are not supported.
    if (!attach())
        return "E01";
    if (payload[0] == 'm') {
        unsigned long address = 0, count = 0;
        // Each byte takes two hex digits, and six characters are kept for framing: a packet size
        // of 64 allows 29 bytes (58 + 6) but not 30.
        if (std::sscanf(payload.c_str() + 1, "%lx,%lx", &address, &count) != 2 || count * 2 + 6 > packetSize)
            return "E02";
        std::vector<uint8_t> bytes;
        return memory.readBytes(uint32_t(address), count, bytes) ? hexBytes(bytes) : "E03";
    }
    if (payload[0] == 'X') {
        unsigned long address = 0, count = 0;
        const size_t colon = payload.find(':');
        if (colon == std::string::npos || std::sscanf(payload.c_str() + 1, "%lx,%lx", &address, &count) != 2)
            return "E02";
        std::vector<uint8_t> bytes;
        // 0x7D escapes the next byte, which is sent XORed with 0x20: 0x7D 0x03 stands for '#',
        // which would otherwise end the packet. The checksum covers the escaped form, while count
        // is compared with the decoded length.
        for (size_t i = colon + 1; i < payload.size(); ++i)
            bytes.push_back(payload[i] == 0x7D && i + 1 < payload.size() ? uint8_t(payload[++i] ^ 0x20) : uint8_t(payload[i]));
        if (bytes.size() != count)
            return "E02";
        return memory.writeBytes(uint32_t(address), bytes) ? "OK" : "E03";
    }
    if (payload[0] == 'p') {
        uint32_t value = 0;
        if (!memory.readCoreRegister(uint32_t(std::strtoul(payload.c_str() + 1, nullptr, 16)), value))
            return "E03";
        // Registers travel in target byte order, low byte first: 0x12345678 becomes "78563412".
        return hexBytes({uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
    }
    if (payload[0] == 'P') {
        const size_t equals = payload.find('=');
        // Exactly eight hex digits must follow the '='.
        if (equals == std::string::npos || payload.size() != equals + 9)
            return "E02";
        uint32_t value = 0;
        // Starts at the last digit pair to undo the low-byte-first order: "78563412" is read as
        // 12, 34, 56, 78.
        for (int i = 3; i >= 0; --i)
            value = value << 8 | uint32_t(std::strtoul(payload.substr(equals + 1 + 2 * size_t(i), 2).c_str(), nullptr, 16));
        return memory.writeCoreRegister(uint32_t(std::strtoul(payload.c_str() + 1, nullptr, 16)), value) ? "OK" : "E03";
    }
    // An empty payload also ends up here, since its first character reads as '\0' and matches no
    // command.
    return "";  // not supported: the empty reply
}
