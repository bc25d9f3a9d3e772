/*
 * Builds the probe commands for clock frequency, debug registers, target memory and SWO trace.
 * Multi-byte values go into a block low byte first through put16 and put32, and
 * StlinkDevice::SendCommand carries the block. Memory access is split by transfer into chunks, and
 * transferChunk asks for the status after each one because the data phase has no room for it.
 * Frequency handling differs by probe: V3 takes kHz directly, others a divisor from a fixed table.
 */
#include "Stm32DbgCmd.h"

#include "STLinkDriverApi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The SWD clock divisors of V2 probes and the frequencies they give.
const struct {
    // Entries must stay in falling order of frequency, as SetFrequency takes the first that fits
    // and falls back to the last.
    uint16_t divisor;
    uint32_t khz;
} swdDivisors[] = {{0, 4000}, {1, 1800}, {3, 950}, {7, 480}, {15, 240}, {31, 125}, {40, 100}, {79, 50},
                   {158, 25}, {265, 15}, {798, 5}};

} // namespace

int Stm32DbgCmd::GetSupportedFrequencies(int swd, uint32_t *list, uint32_t *count)
{
    if (!list || !count)
        return DEV_PARAM_ERR;
    *count = 0;
    if (isV3()) {
        // After a 12-byte head there is room for (52 - 12) / 4 = 10 frequencies, so maxFrequencies
        // must not exceed 10. The caller's list needs maxFrequencies entries.
        unsigned char reply[52] = {};
        if (const int error = SendCommand({0xF2, 0x62, uint8_t(swd ? 0 : 1)}, REQUEST_READ, reply, 52, true))
            return error;
        *count = std::min<uint32_t>(get32(reply + 8), maxFrequencies);
        for (uint32_t i = 0; i < *count; ++i)
            list[i] = get32(reply + 12 + 4 * i);
        return DEV_NO_ERR;
    }
    if (!swd)
        return DEV_CMD_NOT_SUPPORTED;
    for (const auto &entry : swdDivisors)
        if (*count < maxFrequencies)
            list[(*count)++] = entry.khz;
    return DEV_NO_ERR;
}

int Stm32DbgCmd::SetFrequency(int swd, uint32_t khz)
{
    // The reference selects the value to update, which happens only after the probe accepted the
    // command.
    uint32_t &applied = swd ? swdKhz : jtagKhz;
    if (isV3()) {
        std::vector<uint8_t> block{0xF2, 0x61, uint8_t(swd ? 0 : 1), 0};
        put32(block, khz);
        unsigned char reply[8] = {};
        const int error = SendCommand(block, REQUEST_READ, reply, 8, true);
        // The probe answers with the frequency it set, which may differ from the one asked for.
        if (!error)
            applied = get32(reply + 4);
        return error;
    }
    if (!swd)
        return DEV_CMD_NOT_SUPPORTED;
    // The fastest divisor that does not exceed the frequency asked for; 0 asks for the fastest.
    const auto *chosen = &swdDivisors[sizeof swdDivisors / sizeof swdDivisors[0] - 1];
    // Asking for 1000 passes over 4000 and 1800 and takes 950, divisor 3. Asking for 3 matches
    // nothing and keeps the slowest entry, 5 kHz.
    for (const auto &entry : swdDivisors)
        if (!khz || entry.khz <= khz) {
            chosen = &entry;
            break;
        }
    std::vector<uint8_t> block{0xF2, 0x43};
    put16(block, chosen->divisor);
    unsigned char reply[2] = {};
    const int error = SendCommand(block, REQUEST_READ, reply, 2, true);
    if (!error)
        applied = chosen->khz;
    return error;
}

int Stm32DbgCmd::GetBoardIdentifiers(char *name)
{
    if (!name)
        return DEV_PARAM_ERR;
    // Emptied before the transfer, so a failed command leaves an empty string. The caller's buffer
    // needs 18 bytes: up to 17 characters and the NUL.
    name[0] = 0;
    unsigned char reply[128] = {};
    if (const int error = SendCommand({0xF2, 0x56}, REQUEST_READ, reply, 128, true))
        return error;
    // The board name field is 17 bytes after a 5-byte code; the copy stays inside both buffers.
    const size_t length = strnlen(reinterpret_cast<const char *>(reply + 7), 17);
    std::memcpy(name, reply + 7, length);
    name[length] = 0;
    return DEV_NO_ERR;
}

int Stm32DbgCmd::ReadDebugRegister(uint32_t address, uint32_t *data, int ap)
{
    if (!data)
        return DEV_PARAM_ERR;
    std::vector<uint8_t> block{0xF2, 0x36};
    put32(block, address);
    block.push_back(uint8_t(ap));
    unsigned char reply[8] = {};
    const int error = SendCommand(block, REQUEST_READ, reply, 8, true);
    // The register value follows a 4-byte head; on failure the caller's data is not touched.
    if (!error)
        *data = get32(reply + 4);
    return error;
}

int Stm32DbgCmd::WriteDebugRegister(uint32_t address, uint32_t value, int ap)
{
    std::vector<uint8_t> block{0xF2, 0x35};
    put32(block, address);
    put32(block, value);
    block.push_back(uint8_t(ap));
    unsigned char reply[2] = {};
    return SendCommand(block, REQUEST_READ, reply, 2, true);
}

int Stm32DbgCmd::InitDbgAp(int ap, int kind)
{
    unsigned char reply[2] = {};
    return SendCommand({0xF2, 0x4B, uint8_t(ap), uint8_t(kind)}, REQUEST_READ, reply, 2, true);
}

bool Stm32DbgCmd::Supports16BitAccess() const
{
    // The transfer code does not ask this itself, so a caller has to check it before using size 2.
    return isV3() || jtagVersion() >= 26;
}

int Stm32DbgCmd::transferChunk(uint32_t address, unsigned char *buffer, uint32_t length, int ap, int size, bool write)
{
    // The command code carries both direction and access width: a 4-byte read is 0x07, a 2-byte
    // write 0x48, and single bytes use 0x0C or 0x0D.
    const uint8_t code = write ? (size == 4 ? 0x08 : size == 2 ? 0x48 : 0x0D) : (size == 4 ? 0x07 : size == 2 ? 0x47 : 0x0C);
    std::vector<uint8_t> block{0xF2, code};
    put32(block, address);
    // The length field is 16 bits wide; transfer keeps chunks at 1024 bytes or less, so it fits.
    put16(block, length);
    block.push_back(uint8_t(ap));
    int error;
    if (length == 1) {
        // A single byte travels in a two-byte data phase.
        unsigned char pair[2] = {write ? buffer[0] : uint8_t(0), 0};
        error = SendCommand(block, write ? REQUEST_WRITE : REQUEST_READ, pair, 2, false);
        if (!write)
            buffer[0] = pair[0];
    } else {
        error = SendCommand(block, write ? REQUEST_WRITE : REQUEST_READ, buffer, length, false);
    }
    // A failed transfer is reported as it is; otherwise the probe is asked whether the target
    // access itself succeeded.
    return error ? error : GetLastReadWriteStatus();
}

int Stm32DbgCmd::ReadMemory(uint32_t address, unsigned char *buffer, uint32_t length, int *status, int ap, int size)
{
    return transfer(address, buffer, length, status, ap, size, false);
}

int Stm32DbgCmd::WriteMemory(uint32_t address, const unsigned char *buffer, uint32_t length, int *status, int ap,
                             int size)
{
    // The cast only lets both directions share one path; with write set, transferChunk does not
    // store into the buffer.
    return transfer(address, const_cast<unsigned char *>(buffer), length, status, ap, size, true);
}

int Stm32DbgCmd::transfer(uint32_t address, unsigned char *buffer, uint32_t length, int *status, int ap, int size,
                          bool write)
{
    // The size is checked first, which keeps the remainder from dividing by zero. OR-ing address
    // and length tests both at once: 0x1002 with length 4 and size 4 gives 0x1006, remainder 2,
    // and is refused.
    if (!buffer || (size != 1 && size != 2 && size != 4) || (address | length) % uint32_t(size))
        return DEV_PARAM_ERR;
    // Chunks stay inside one 1 KiB block of the access port's auto-increment; bytes go 64 at a time.
    const uint32_t most = size == 1 ? 64 : 1024;
    int error = DEV_NO_ERR;
    // The loop stops at the first failing chunk, and chunks already written stay written. A length
    // of 0 sends nothing and succeeds.
    for (uint32_t done = 0; done < length && !error;) {
        const uint32_t at = address + done;
        // For 0x30 bytes at 0x200003F0 with size 4, the first chunk is 0x400 - 0x3F0 = 0x10 bytes
        // and the second takes the other 0x20 from 0x20000400.
        const uint32_t chunk = std::min({length - done, most, 0x400 - (at & 0x3FF)});
        error = transferChunk(at, buffer + done, chunk, ap, size, write);
        done += chunk;
    }
    if (status)
        *status = error;
    return error;
}

int Stm32DbgCmd::GetUartParam(int which, uint32_t *khz)
{
    unsigned char reply[36] = {};
    const int error = SendCommand({0xF2, 0x57, uint8_t(which)}, REQUEST_READ, reply, 36, true);
    if (!error && khz)
        *khz = get32(reply + 4);
    return error;
}

int Stm32DbgCmd::GetTraceBufferSize(uint32_t *size)
{
    unsigned char reply[48] = {};
    const int error = SendCommand({0xF2, 0x58}, REQUEST_READ, reply, 48, true);
    if (!error && size)
        *size = reply[4] | reply[5] << 8;
    return error;
}

int Stm32DbgCmd::StartSwoReception(uint32_t baud, uint32_t bufferSize)
{
    std::vector<uint8_t> block{0xF2, 0x40};
    // Only the low 16 bits of the buffer size are sent, so it must be below 65536. The size goes
    // before the baud rate in the block.
    put16(block, bufferSize);
    put32(block, baud);
    unsigned char reply[2] = {};
    return SendCommand(block, REQUEST_READ, reply, 2, true);
}

int Stm32DbgCmd::StopSwoReception()
{
    unsigned char reply[2] = {};
    return SendCommand({0xF2, 0x41}, REQUEST_READ, reply, 2, true);
}

int Stm32DbgCmd::GetSwoByteCount(uint16_t *count)
{
    unsigned char reply[2] = {};
    // The two reply bytes are the count itself; checking them as a status would turn most counts
    // into errors.
    const int error = SendCommand({0xF2, 0x42}, REQUEST_READ, reply, 2, false);
    if (count)
        *count = error ? 0 : uint16_t(reply[0] | reply[1] << 8);
    return error;
}

int Stm32DbgCmd::ReadSwoBytes(unsigned char *buffer, uint16_t count)
{
    if (!buffer)
        return DEV_PARAM_ERR;
    // The bytes come from the trace endpoint without a command, so the block is empty. A count of
    // 0 returns before any transfer is started.
    return count ? SendCommand({}, REQUEST_READ_TRACE, buffer, count, false) : DEV_NO_ERR;
}
