/*
 * Builds ST-LINK command blocks, sends them to the open probe and turns the replies into values
 * and error codes. Most commands pass through exchange and the memory transfers through
 * memoryTransfer; both pack a record with STLinkRecord, send it with SendRequestAndAnalyzeStatus
 * and store the result in stlink.lastError. The shared stlink object chooses the route, driver
 * library or own USB link, and must hold that link before a command is sent. Its version fields
 * must be set beforehand too, as they decide which status command is used and whether board
 * identifiers are asked for.
 */
#include "STLinkCommandLayer.h"

#include "ProbePluginExports.h"
#include "STLinkErrors.h"
#include "STLinkInterface.h"
#include "USBDataLink.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Defined behind the includes of both link classes, since destroying its unique_ptr members needs
// the complete types.
STLinkModule stlink;
extern "C" {
// The size must equal the 1024 of the header's declaration, or the two do not compile together.
__attribute__((visibility("default"))) char DLL_ERR[ProbePluginError::size] = {};
}

namespace {

// Low byte first, as in put32: 0x1234 is appended as 34 12. Bits above the 16th are dropped.
void put16(std::vector<uint8_t> &block, uint32_t value)
{
    block.push_back(uint8_t(value));
    block.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t> &block, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block.push_back(uint8_t(value >> (8 * i)));
}

uint32_t get32(const unsigned char *bytes)
{
    // The top byte is widened to unsigned first; as a plain int, a byte of 0x80 or more would be
    // shifted into the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

// A command that answers with its reply, status checked or not.
uint32_t exchange(const std::vector<uint8_t> &block, unsigned char *reply, uint32_t length, bool checked,
                  uint16_t *raw = nullptr, uint8_t commandLength = 10)
{
    // The direction is read even for a command without a reply; a length of 0 then skips the data
    // phase on the own link.
    TDeviceRequest record = STLinkRecord(block, REQUEST_READ, reply, length, commandLength);
    uint16_t status = 0;
    const uint32_t error = SendRequestAndAnalyzeStatus(record, checked ? &status : nullptr);
    if (raw)
        *raw = status;
    // Success is stored as well, so lastError tells of the latest command and not of an earlier
    // failure.
    return stlink.lastError = error;
}

std::vector<uint8_t> addressed(uint8_t code, uint32_t address, uint16_t count, uint8_t ap)
{
    std::vector<uint8_t> block{0xF2, code};
    put32(block, address);
    put16(block, count);
    block.push_back(ap);
    return block;
}

// A memory transfer: the data phase, then the status of the last read or write.
uint32_t memoryTransfer(const std::vector<uint8_t> &block, uint8_t direction, unsigned char *buffer, uint32_t length)
{
    TDeviceRequest record = STLinkRecord(block, direction, buffer, length);
    // The data phase carries no status of its own, hence the null; the probe is asked for it
    // afterwards, and only if the transfer itself went through.
    uint32_t error = SendRequestAndAnalyzeStatus(record, nullptr);
    if (!error)
        error = GetLastReadWriteStatus();
    return stlink.lastError = error;
}

} // namespace

const char *STLinkErrorText(uint32_t code)
{
    // This is the live buffer, not a copy: the next STLinkFail changes the text behind the
    // pointer.
    if (code == ST_DLL_ERR)
        return DLL_ERR;
    // The shared-TCP codes past the access-port error are not this layer's.
    return code <= DEV_AP_ACCESS_ERROR ? STLinkErrors::deviceErrorName(int(code)) : "Bad error state";
}

bool STLinkFail(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to the buffer and still ends in a zero.
    std::vsnprintf(DLL_ERR, sizeof DLL_ERR, format, arguments);
    va_end(arguments);
    stlink.lastError = ST_DLL_ERR;
    return false;
}

uint32_t STLinkStatusCode(uint16_t status)
{
    switch (status) {
    case 0x80: return ST_OK;
    case 0x05: case 0x09: return ST_NO_DEVICE;
    case 0x04: return ST_UNKNOWN_MCU;
    case 0x11: case 0x18: case 0x19: case 0x1A: return 32;
    case 0x1B: return 30;
    case 0x1C: return 31;
    case 0x1D: return ST_PARAM_ERR;
    // A status of 0 lands here too, so an empty reply whose status is asked for counts as a
    // failure.
    default: return ST_TARGET_CMD_ERR;
    }
}

TDeviceRequest STLinkRecord(const std::vector<uint8_t> &block, uint8_t direction, void *buffer, uint32_t length,
                            uint8_t commandLength)
{
    TDeviceRequest record;
    std::memset(&record, 0, sizeof record);
    record.CDBLength = commandLength;
    // At most 16 bytes are taken, and a shorter block leaves zeros behind it from the memset. The
    // record only borrows buffer, which must live until the command has been sent.
    std::copy_n(block.begin(), std::min<size_t>(block.size(), 16), record.CDBByte);
    record.InputRequest = direction;
    record.Buffer = static_cast<unsigned char *>(buffer);
    record.BufferLength = length;
    record.SenseLength = 14;
    return record;
}

uint32_t SendRequestAndAnalyzeStatus(TDeviceRequest &record, uint16_t *status)
{
    // Only the link of the chosen route is tested, as the other one is not used.
    if (stlink.m_useSTLinkDriver ? !stlink.m_STLinkInterface : !stlink.m_datalink)
        return ST_USB_COMM_ERR;
    if (stlink.m_useSTLinkDriver) {
        if (stlink.m_STLinkInterface->SendCommand(stlink.m_handle, 0, &record, 5000) != 0)
            return ST_USB_COMM_ERR;
    } else {
        USBDataLink &link = *stlink.m_datalink;
        // The own link sends the full 16 bytes whatever CDBLength says; that field matters only to
        // the driver route.
        if (link.write(record.CDBByte, 16) != 16)
            return ST_USB_COMM_ERR;
        const int length = int(record.BufferLength);
        if (record.InputRequest == REQUEST_READ) {
            if (length && link.read(record.Buffer, length) != length)
                return ST_USB_COMM_ERR;
        } else if (record.InputRequest == REQUEST_WRITE && link.write(record.Buffer, length) != length) {
            return ST_USB_COMM_ERR;
        }
    }
    // Without status, success means only that the bytes were transferred. With it, the first two
    // reply bytes count, low byte first: 80 00 gives 0x80 and so ST_OK.
    if (!status)
        return ST_OK;
    *status = record.BufferLength >= 2 ? uint16_t(record.Buffer[0] | record.Buffer[1] << 8)
                                       : record.BufferLength ? record.Buffer[0] : 0;
    return STLinkStatusCode(*status);
}

uint32_t ST_GetVersion(VERSION *version)
{
    unsigned char reply[12] = {};
    if (const uint32_t error = exchange({0xF1, 0x80}, reply, 6, false))
        return error;
    // Two bytes hold three numbers of 4, 6 and 6 bits, high bits first. 25 C7 gives stlink 2, jtag
    // 5 * 4 + 3 = 23 and swim 7.
    version->stlink = reply[0] >> 4;
    version->jtag = uint8_t((reply[0] & 0xF) * 4 + (reply[1] >> 6));
    version->swim = reply[1] & 0x3F;
    version->vid = uint16_t(reply[2] | reply[3] << 8);
    version->pid = uint16_t(reply[4] | reply[5] << 8);
    // A 3 with both other numbers 0 calls for the second command, which gives each number a byte
    // of its own. Should that fail, version keeps what the first reply gave.
    if (version->stlink != 3 || version->jtag || version->swim)
        return ST_OK;
    const uint32_t error = exchange({0xFB, 0x80}, reply, 12, false);
    if (!error) {
        version->stlink = reply[0];
        version->swim = reply[1];
        version->jtag = reply[2];
        version->vid = uint16_t(reply[8] | reply[9] << 8);
        version->pid = uint16_t(reply[10] | reply[11] << 8);
    }
    return error;
}

uint32_t Get_CurrentMode(uint16_t *mode)
{
    unsigned char reply[2] = {};
    const uint32_t error = exchange({0xF5}, reply, 2, false);
    // Two bytes are read but only the first is the mode. The caller may pass null.
    if (!error && mode)
        *mode = reply[0];
    return error;
}

uint32_t DFU_Exit()
{
    // There is no reply to check, so success says only that the command was sent.
    return exchange({0xF3, 0x07}, nullptr, 0, false);
}

uint32_t GetTargetVoltage(float *volts)
{
    unsigned char reply[8] = {};
    const uint32_t error = exchange({0xF7}, reply, 8, false);
    const uint32_t w0 = get32(reply), w1 = get32(reply + 4);
    // A zero w0 would divide by zero; *volts then stays as it was although the result is success.
    // With w0 = 1200 and w1 = 1650 the result is 1650 * 2 * 1.2 / 1200 = 3.3.
    if (volts && !error && w0)
        *volts = float(w1) * 2.0f * 1.2f / float(w0);
    return error;
}

uint32_t JTAG_Enter(bool swd)
{
    unsigned char reply[2] = {};
    return exchange({0xF2, 0x30, uint8_t(swd ? 0xA3 : 0xA4), 0xFF}, reply, 2, true);
}

uint32_t JTAG_Exit()
{
    return exchange({0xF2, 0x21}, nullptr, 0, false);
}

uint32_t ReadIdCodes(uint32_t *first, uint32_t *second)
{
    unsigned char reply[12] = {};
    const uint32_t error = exchange({0xF2, 0x31}, reply, 12, true);
    if (!error) {
        // Values start at byte 4 because the status leads the reply; ReadRegister and ReadDebugReg
        // rely on the same layout. Either pointer may be null.
        if (first)
            *first = get32(reply + 4);
        if (second)
            *second = get32(reply + 8);
    }
    return error;
}

uint32_t ResetSystem()
{
    unsigned char reply[2] = {};
    return exchange({0xF2, 0x32}, reply, 2, true);
}

uint32_t TargetHardReset(uint8_t state)
{
    unsigned char reply[2] = {};
    return exchange({0xF2, 0x3C, state}, reply, 2, true);
}

uint32_t GetLastReadWriteStatus()
{
    unsigned char reply[12] = {};
    // The two commands differ in reply length, so the flag must match the probe. Only the leading
    // status is used; the rest of the longer reply is dropped.
    return stlink.m_bIsStlinkV3 ? exchange({0xF2, 0x3E}, reply, 12, true) : exchange({0xF2, 0x3B}, reply, 2, true);
}

uint32_t InitAP(uint8_t ap, uint8_t kind)
{
    unsigned char reply[2] = {};
    return exchange({0xF2, 0x4B, ap, kind}, reply, 2, true);
}

uint32_t CloseDbgAP(uint8_t ap)
{
    unsigned char reply[2] = {};
    return exchange({0xF2, 0x4C, ap}, reply, 2, true);
}

uint32_t ReadRegister(uint8_t reg, uint32_t *value, uint8_t ap)
{
    // Refused before anything is sent, unlike ReadDebugReg, which performs the read and drops the
    // value.
    if (!value)
        return stlink.lastError = ST_PARAM_ERR;
    unsigned char reply[8] = {};
    const uint32_t error = exchange({0xF2, 0x33, reg, ap}, reply, 8, true);
    if (!error)
        *value = get32(reply + 4);
    return error;
}

uint32_t WriteRegister(uint8_t reg, uint32_t value, uint8_t ap)
{
    std::vector<uint8_t> block{0xF2, 0x34, reg};
    put32(block, value);
    block.push_back(ap);
    unsigned char reply[2] = {};
    uint16_t status = 0;
    const uint32_t error = exchange(block, reply, 2, true, &status);
    // Status 0x0D passes as success for this command only. exchange has already stored it as
    // ST_TARGET_CMD_ERR, so lastError is set again. If the transfer failed, status is still 0 and
    // the error stands.
    return stlink.lastError = status == 0x0D ? ST_OK : error;
}

uint32_t ReadDebugReg(uint32_t address, uint32_t *value, uint8_t ap)
{
    std::vector<uint8_t> block{0xF2, 0x36};
    put32(block, address);
    block.push_back(ap);
    unsigned char reply[8] = {};
    // The probe answers a word it could not read with a failure status, and no value.
    const uint32_t error = exchange(block, reply, 8, true);
    if (!error && value)
        *value = get32(reply + 4);
    return error;
}

uint32_t WriteDebugReg(uint32_t address, uint32_t value, uint8_t ap)
{
    std::vector<uint8_t> block{0xF2, 0x35};
    put32(block, address);
    put32(block, value);
    block.push_back(ap);
    unsigned char reply[2] = {};
    return exchange(block, reply, 2, true);
}

uint32_t ReadMemory_32Bit(uint32_t address, unsigned char *buffer, uint16_t count, uint8_t ap)
{
    // count is in bytes, not words: it goes into the command and is also the length of the data
    // phase.
    return memoryTransfer(addressed(0x07, address, count, ap), REQUEST_READ, buffer, count);
}

uint32_t WriteMemory_32Bit(uint32_t address, const unsigned char *buffer, uint16_t count, uint8_t ap)
{
    // The record has one non-const pointer for both directions; for a write the buffer is the
    // source.
    return memoryTransfer(addressed(0x08, address, count, ap), REQUEST_WRITE, const_cast<unsigned char *>(buffer),
                          count);
}

uint32_t ReadMemory_8Bit(uint32_t address, unsigned char *buffer, uint16_t count, uint8_t ap)
{
    if (count != 1)
        return memoryTransfer(addressed(0x0C, address, count, ap), REQUEST_READ, buffer, count);
    // A single byte travels as a two-byte data phase although the command asks for 1. The local
    // pair takes the extra byte, which would otherwise land behind the caller's one-byte buffer.
    unsigned char pair[2] = {};
    const uint32_t error = memoryTransfer(addressed(0x0C, address, 1, ap), REQUEST_READ, pair, 2);
    buffer[0] = pair[0];
    return error;
}

uint32_t WriteMemory_8Bit(uint32_t address, const unsigned char *buffer, uint16_t count, uint8_t ap)
{
    if (count != 1)
        return memoryTransfer(addressed(0x0D, address, count, ap), REQUEST_WRITE, const_cast<unsigned char *>(buffer),
                              count);
    // The second byte only fills up the data phase; the command still names a count of 1.
    unsigned char pair[2] = {buffer[0], 0};
    return memoryTransfer(addressed(0x0D, address, 1, ap), REQUEST_WRITE, pair, 2);
}

uint32_t GetSpeed(bool swd, uint32_t *khz)
{
    unsigned char reply[52] = {};
    const uint32_t error = exchange({0xF2, 0x62, uint8_t(swd ? 0 : 1)}, reply, 52, true);
    if (!error) {
        if (khz)
            *khz = get32(reply + 4);
        // The count comes from the probe and is held to the 10 entries of pFreqList, so a loop up
        // to pFreqListNb stays inside it. The reply is 12 bytes of head plus 10 * 4 of list, 52 in
        // all. On an error the former list remains.
        stlink.pFreqListNb = std::min<uint32_t>(get32(reply + 8), 10);
        for (unsigned i = 0; i < 10; ++i)
            stlink.pFreqList[i] = get32(reply + 12 + 4 * i);
    }
    return error;
}

uint32_t SetSpeed(bool swd, uint32_t khz, uint32_t *actual)
{
    std::vector<uint8_t> block{0xF2, 0x61, uint8_t(swd ? 0 : 1), 0};
    put32(block, khz);
    unsigned char reply[8] = {};
    const uint32_t error = exchange(block, reply, 8, true);
    // The clock the probe reports is handed back separately from the requested khz; on an error
    // *actual is not touched.
    if (!error && actual)
        *actual = get32(reply + 4);
    return error;
}

uint32_t GetBoardIdentifiers(char *b1, uint16_t s1, char *b2, uint16_t s2, char *b3, uint16_t s3, char *b4,
                             uint16_t s4)
{
    const VERSION &v = stlink.m_Version;
    // Decided from the stored version without asking the probe: stlink 2 with jtag 35 is refused,
    // with 36 it goes on.
    if (v.stlink == 1 || (v.stlink == 2 && v.jtag <= 35) || (v.stlink == 3 && v.jtag <= 5))
        return stlink.lastError = ST_CMD_NOT_SUPPORTED;
    unsigned char reply[128] = {};
    if (const uint32_t error = exchange({0xF2, 0x56}, reply, 128, true, nullptr, 0))
        return error;
    // The four fields lie end to end from byte 2, with widths 5, 17, 12 and 37, so they start at
    // 2, 7, 24 and 36. Each copy takes the smaller of the width and the caller's size, and a null
    // pointer skips its field.
    if (b1)
        std::memcpy(b1, reply + 2, std::min<size_t>(s1, 5));
    if (b2) {
        const size_t length = std::min<size_t>(s2, 17);
        std::memcpy(b2, reply + 7, length);
    }
    if (b3 && s3) {
        std::memcpy(b3, reply + 24, std::min<size_t>(s3, 12));
        // A size of 0 was ruled out above, as this would index before the buffer. The loop then
        // clears blanks backwards from the terminator: with s3 = 5, "AB  C" loses the C to the
        // terminator and ends as "AB". The signed index lets an all-blank text stop at -1.
        b3[s3 - 1] = 0;
        for (int i = int(s3) - 2; i >= 0 && b3[i] == ' '; --i)
            b3[i] = 0;
    }
    if (b4 && s4) {
        std::memcpy(b4, reply + 36, std::min<size_t>(s4, 37));
        b4[s4 - 1] = 0;
    }
    return ST_OK;
}

uint16_t STLinkSwdDivisor(uint32_t khz)
{
    static const struct {
        uint32_t lowest;
        uint16_t divisor;
    } table[] = {{4000, 0}, {1800, 1}, {950, 3}, {480, 7}, {240, 15}, {125, 31}, {100, 40}, {50, 79},
                 {25, 158}, {15, 265}, {5, 798}, {1, 65535}};
    if (khz == 0)
        return 0;
    // The first row whose lowest clock is reached wins, so the rows must stay in falling order.
    // 2000 misses 4000 and meets 1800, giving divisor 1.
    for (const auto &entry : table)
        if (khz >= entry.lowest)
            return entry.divisor;
    return 0;
}
