/*
 * Carries out the record's debug operations by turning each call into one or more 64-byte request
 * packets on the USB link, followed where the command needs it by a padded data phase and a reply.
 * ARMD_initBriselZentoc installs the functions in the record; open then creates the link that the
 * others share through the record, and close deletes it. Long transfers are cut up by pieces,
 * which hands each part to a callback. Replies are matched to requests by order alone, so a
 * function must read the whole reply of its command before the next request goes out. Link
 * failures surface as HException.
 */
#include "ARMDBriselZentoc.h"

#include "BriselBootloader.h"
#include "HDataLink.h"
#include "HException.h"
#include "USBDevice.h"
#include "UsbBriselDataLink.h"

#include <algorithm>
#include <vector>

namespace {

using R = ARMDRecord;

constexpr unsigned packetSize = 64;
// The limits count elements, not bytes: 16384 bytes, 8192 half-words and 4096 words all come to
// 16384 bytes, or 256 packets, and each count fits the 16-bit field of a request.
constexpr unsigned bytePiece = 16384, halfWordPiece = 8192, wordPiece = 4096, cacheLinePiece = 64;
// Values start at byte 8 of a request, so (64 - 8) / 4 = 14 registers fit beside the header, while
// a reply is all values and holds 64 / 4 = 16.
constexpr unsigned maxCoreRegistersSent = 14, maxCoreRegistersRead = 16;
// Marks a line or indicator that a request does not set; levels are sent as 0 or 1, so the two
// cannot be confused.
constexpr uint8_t unchanged = 0xFF;

// These values go out as byte 0 of a request, so they are part of the wire protocol and cannot be
// renumbered.
enum Command : uint8_t {
    Indicators = 0x00, Configure = 0x01, Pins = 0x03, Sample = 0x04, Clocks = 0x05,
    ScanChain = 0x06, SetIR = 0x07, ReadDR32 = 0x08, WriteICE = 0x09, ReadICE = 0x0A,
    ScanInstruction = 0x0B, ExecuteSystemSpeed = 0x0C, ReadDataARM = 0x0D, WriteDataARM = 0x0E,
    WriteCoreRegister = 0x0F, ReadCoreRegister = 0x10, WriteCoreRegisters = 0x11, ReadCoreRegisters = 0x12,
    WriteBlock = 0x13, ReadBlock = 0x14, VerifyBlock = 0x15, ReadWords = 0x16, ReadBytes = 0x17,
    ReadHalfWords = 0x18, WriteBytes = 0x19, WriteWords = 0x1A, WriteHalfWords = 0x1B,
    WriteDCC = 0x1C, WriteDCCNoWait = 0x1D, ReadDCC = 0x1E, SetIRLong = 0x1F,
    XScaleWriteDCSR = 0x20, XScaleLoadICache = 0x21, XScaleReadTX = 0x22, XScaleWriteRX = 0x23,
    XScaleWriteRXStream = 0x24
};

// Filled by open before it sends Configure; getFirmwareVersion reads it without touching the link.
BriselFirmwareInfo firmwareInfo;

// The division rounds up: 65 bytes give (65 + 63) / 64 * 64 = 128, 64 stay 64, and 0 stays 0.
unsigned roundUp(unsigned bytes)
{
    return (bytes + packetSize - 1) / packetSize * packetSize;
}

// Reduces a nonzero value to 1; a caller's 0xFF passed straight through would read as unchanged in
// a pin request.
uint8_t level(int value)
{
    return value ? 1 : 0;
}

// One request: the command, big-endian fields, the unnamed bytes zero.
struct Request {
    explicit Request(uint8_t command) { bytes[0] = command; }
    // The setters return the request itself so that fields can be chained. The offset plus the
    // width of the field must stay within the 64 bytes.
    Request &u8(unsigned at, unsigned value)
    {
        bytes[at] = uint8_t(value);
        return *this;
    }
    Request &u16(unsigned at, unsigned value)
    {
        // A count of 16384, or 0x4000, goes out as 40 then 00. Bits above the low 16 are dropped,
        // so long transfers have to be cut up first.
        bytes[at] = uint8_t(value >> 8), bytes[at + 1] = uint8_t(value);
        return *this;
    }
    Request &u32(unsigned at, uint32_t value)
    {
        // The shift runs through 24, 16, 8 and 0, so 0x12345678 becomes 12 34 56 78 whatever the
        // byte order of the host.
        for (unsigned i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(value >> (24 - 8 * i));
        return *this;
    }
    uint8_t bytes[packetSize] = {};
};

// The inverse of putU32. It reads single bytes, so the address needs no alignment, but four bytes
// must be there.
uint32_t getU32(const uint8_t *at)
{
    return uint32_t(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

void putU32(uint8_t *at, uint32_t value)
{
    for (unsigned i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (24 - 8 * i));
}

// A transfer cut short leaves the probe and the host out of step, so it is a failure.
void write(R *r, const uint8_t *data, unsigned length)
{
    if (r->link->write(data, int(length)) != int(length))
        throw HException("hardware error: target JTAG adapter data link write timed out");
}

// The lengths asked for are whole packets; a smaller count or a negative one fails the comparison
// and throws.
void read(R *r, uint8_t *data, unsigned length)
{
    if (r->link->read(data, int(length)) != int(length))
        throw HException("hardware error: target JTAG adapter data link read timed out");
}

void send(R *r, const Request &request)
{
    write(r, request.bytes, packetSize);
}

// The answer is the first word of the reply, yet all 64 bytes are read, since bytes left behind
// would be taken for the start of the next reply.
uint32_t askWord(R *r, const Request &request)
{
    send(r, request);
    uint8_t reply[packetSize];
    read(r, reply, packetSize);
    return getU32(reply);
}

// The data phase of a block command, padded to whole packets.
void sendData(R *r, std::vector<uint8_t> &data)
{
    // resize appends zero bytes, so 10 bytes of data go out as 64. It changes the vector passed
    // in, which is why callers hand over a buffer of their own.
    data.resize(roundUp(unsigned(data.size())));
    write(r, data.data(), unsigned(data.size()));
}

// The vector returned keeps the padding, so it can be longer than bytes; callers index it by their
// own count.
std::vector<uint8_t> readData(R *r, unsigned bytes)
{
    std::vector<uint8_t> data(roundUp(bytes));
    read(r, data.data(), unsigned(data.size()));
    return data;
}

std::vector<uint8_t> wireWords(const uint32_t *values, unsigned count)
{
    std::vector<uint8_t> data(4 * count);
    for (unsigned i = 0; i < count; ++i)
        putU32(&data[4 * i], values[i]);
    return data;
}

// The count is in the unit of the command, be it bytes, half-words or words, and must already be
// within the 16-bit field.
Request transferRequest(uint8_t command, unsigned elements, uint32_t address)
{
    return Request(command).u16(1, elements).u32(4, address);
}

// Splits a transfer of count elements into pieces of at most limit, handing each piece its
// first element, its element count and its target address.
template <typename Piece>
void pieces(uint32_t address, unsigned count, unsigned limit, unsigned elementBytes, Piece piece)
{
    // With count 10000, limit 4096 and 4-byte elements the pieces start at 0, 4096 and 8192, hold
    // 4096, 4096 and 1808 elements, and the address grows by 16384 after each full piece. A count
    // of 0 makes no call. The callback cannot end the loop, so one that wants to stop has to
    // return at once on the later calls.
    for (unsigned done = 0; done < count;) {
        const unsigned n = std::min(limit, count - done);
        piece(done, n, address);
        address += n * elementBytes;
        done += n;
    }
}

// Block data travels as words, most significant byte first; the caller's buffer holds them
// in target byte order.
void toWireOrder(uint8_t *bytes, unsigned length, int bigEndian)
{
    if (bigEndian)
        return;
    // The little-endian bytes 78 56 34 12 become 12 34 56 78. Reversing twice restores the word,
    // so sending and receiving use the same function. One to three bytes left at the end are not
    // touched.
    for (unsigned at = 0; at + 4 <= length; at += 4)
        std::reverse(bytes + at, bytes + at + 4);
}

void indicators(R *r, uint8_t running, uint8_t stopped)
{
    send(r, Request(Indicators).u8(3, running).u8(4, stopped).u8(5, unchanged).u8(6, unchanged));
}

void pins(R *r, unsigned line, int value)
{
    Request request(Pins);
    for (unsigned at = 3; at <= 8; ++at)
        request.u8(at, at == line ? level(value) : unchanged);
    send(r, request);
}

// device must point to a USBDevice and info, when not null, to a BriselFirmwareInfo, as both
// arrive untyped. A failure leaves as an exception after the link has been deleted; the return
// value is 1 otherwise.
int open(R *r, const void *device, const ARMDConfig *config, void *info)
{
    r->configFlags = config->configFlags;
    r->irPre = config->irPre, r->irPost = config->irPost;
    r->drPre = config->drPre, r->drPost = config->drPost;
    r->portState = 0;
    // Cleared before the try, so that a create that throws leaves null for the handler to delete.
    // The old pointer is overwritten, so an earlier connection has to be closed before this call.
    r->link = nullptr;
    try {
        r->link = UsbBriselDataLink::create(*static_cast<const USBDevice *>(device));
        BriselBootloader().readFirmwareInfo(*r->link, firmwareInfo);
        if (info)
            *static_cast<BriselFirmwareInfo *>(info) = firmwareInfo;
        // Configure carries the flags alone; the scan chain counts stored above stay in the
        // record.
        send(r, Request(Configure).u32(4, r->configFlags));
        indicators(r, 0, 1);
    } catch (const HException &) {
        // Deleting and clearing the link here lets a later close return at once instead of
        // deleting it a second time.
        delete r->link;
        r->link = nullptr;
        throw;
    }
    return 1;
}

// Returns 1 with or without a link, so callers may close again after a failed open or an earlier
// close.
int close(R *r)
{
    if (!r->link)
        return 1;
    try {
        indicators(r, 0, 0);
    } catch (const HException &) {
        // The link goes all the same.
    }
    delete r->link;
    r->link = nullptr;
    return 1;
}

const char *getFirmwareVersion(R *, int *major, int *minor)
{
    *major = firmwareInfo.major;
    *minor = firmwareInfo.minor;
    return "";
}

// A negative voltage tells openAdapter of the interface class that there is no reading, and it
// leaves the property text empty.
int getTargetVoltage(R *)
{
    return -1;
}

// The numbers are the byte offsets of the lines in the Pins request.
void setTMS(R *r, int value) { pins(r, 3, value); }
void setTCK(R *r, int value) { pins(r, 4, value); }
void setTDI(R *r, int value) { pins(r, 5, value); }
void setSRST(R *r, int value) { pins(r, 7, value); }

// 1 sends running 1 and stopped 0, and 0 sends the reverse. Other values are ignored, not treated
// as true.
void setRunningLED(R *r, int running)
{
    if (running == 0 || running == 1)
        indicators(r, uint8_t(running), uint8_t(!running));
}

void cycleTCK(R *r, unsigned n)
{
    // The count field is 16 bits; longer runs go as several requests.
    while (n > 0) {
        // 100000 clocks go as 65535 and then 34465; 0 sends nothing.
        const unsigned piece = std::min(n, 0xFFFFu);
        send(r, Request(Clocks).u16(1, piece));
        n -= piece;
    }
}

void clockTCK(R *r)
{
    cycleTCK(r, 1);
}

// One of the two request flags is 1, and the answer lies in the reply at the offset of that flag:
// 3 for TDO, 4 for RTCK. The byte is returned as it came.
int sample(R *r, bool tdo)
{
    send(r, Request(Sample).u8(3, tdo).u8(4, !tdo));
    uint8_t reply[packetSize];
    read(r, reply, packetSize);
    return reply[tdo ? 3 : 4];
}

int getTDO(R *r) { return sample(r, true); }
int getRTCK(R *r) { return sample(r, false); }

// The chain or instruction travels in one byte, so bits above the low eight are lost. No reply is
// read, so the call returns once the packet is written.
void selectScanChain(R *r, unsigned chain) { send(r, Request(ScanChain).u8(3, chain)); }
void setIR(R *r, unsigned instruction) { send(r, Request(SetIR).u8(3, instruction)); }
void setIRLong(R *r, unsigned instruction) { send(r, Request(SetIRLong).u8(3, instruction)); }
uint32_t readDR32(R *r) { return askWord(r, Request(ReadDR32)); }

void writeICERegister(R *r, unsigned reg, uint32_t value)
{
    send(r, Request(WriteICE).u8(3, reg).u32(4, value));
}

uint32_t readICERegister(R *r, unsigned reg)
{
    return askWord(r, Request(ReadICE).u8(3, reg));
}

void scanInstruction(R *r, uint32_t instruction, int breakpoint)
{
    send(r, Request(ScanInstruction).u8(3, unsigned(breakpoint)).u32(4, instruction));
}

void executeSystemSpeed(R *r, uint32_t instruction, int thumb)
{
    send(r, Request(ExecuteSystemSpeed).u8(3, level(thumb)).u32(4, instruction));
}

uint32_t readDataARM(R *r) { return askWord(r, Request(ReadDataARM)); }
void writeDataARM(R *r, uint32_t data) { send(r, Request(WriteDataARM).u32(4, data)); }

void writeCoreRegister(R *r, unsigned reg, uint32_t value)
{
    send(r, Request(WriteCoreRegister).u8(3, reg).u32(4, value));
}

uint32_t readCoreRegister(R *r, unsigned reg)
{
    return askWord(r, Request(ReadCoreRegister).u8(3, reg));
}

void writeCoreRegisters(R *r, unsigned base, unsigned mask, unsigned count, const uint32_t *values)
{
    Request request(WriteCoreRegisters);
    request.u8(3, base).u8(4, count).u16(6, mask);
    // The cap keeps the values inside the packet: the fourteenth starts at 8 + 4 * 13 = 60 and
    // ends at byte 63. Values are packed in array order, not placed by register number.
    for (unsigned i = 0; i < std::min(count, maxCoreRegistersSent); ++i)
        request.u32(8 + 4 * i, values[i]);
    send(r, request);
}

void readCoreRegisters(R *r, unsigned base, unsigned mask, unsigned count, uint32_t *values)
{
    send(r, Request(ReadCoreRegisters).u8(3, base).u8(4, count).u16(6, mask));
    uint8_t reply[packetSize];
    read(r, reply, packetSize);
    // Sixteen words fill the reply, so the cap keeps the reads inside it. Entries of values beyond
    // the cap are left as they were.
    for (unsigned i = 0; i < std::min(count, maxCoreRegistersRead); ++i)
        values[i] = getU32(reply + 4 * i);
}

// The elements are host integers, so they are serialised by shifts, most significant byte first:
// the half-word 0x1234 goes out as 12 34. The data phase of each piece directly follows its
// request.
template <typename T>
void writeElements(R *r, uint8_t command, unsigned limit, uint32_t address, unsigned count, const T *data)
{
    pieces(address, count, limit, sizeof(T), [&](unsigned first, unsigned n, uint32_t at) {
        send(r, transferRequest(command, n, at));
        std::vector<uint8_t> wire(n * sizeof(T));
        for (unsigned i = 0; i < n; ++i)
            for (unsigned b = 0; b < sizeof(T); ++b)
                wire[i * sizeof(T) + b] = uint8_t(data[first + i] >> (8 * (sizeof(T) - 1 - b)));
        sendData(r, wire);
    });
}

template <typename T>
void readElements(R *r, uint8_t command, unsigned limit, uint32_t address, unsigned count, T *data)
{
    pieces(address, count, limit, sizeof(T), [&](unsigned first, unsigned n, uint32_t at) {
        send(r, transferRequest(command, n, at));
        const std::vector<uint8_t> wire = readData(r, unsigned(n * sizeof(T)));
        for (unsigned i = 0; i < n; ++i) {
            T value = 0;
            // The bytes 12 34 build up as 0x12 and then 0x1234. The cast brings the result back to
            // T after the shift was done in a wider type.
            for (unsigned b = 0; b < sizeof(T); ++b)
                value = T(value << 8 | wire[i * sizeof(T) + b]);
            data[first + i] = value;
        }
    });
}

// The count is in elements of the named width, and the piece limit has to match that width to keep
// a data phase within 16384 bytes.
void writeBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { writeElements(r, WriteBytes, bytePiece, a, n, d); }
void readBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { readElements(r, ReadBytes, bytePiece, a, n, d); }
void writeHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { writeElements(r, WriteHalfWords, halfWordPiece, a, n, d); }
void readHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { readElements(r, ReadHalfWords, halfWordPiece, a, n, d); }
void writeWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { writeElements(r, WriteWords, wordPiece, a, n, d); }
void readWords(R *r, uint32_t a, unsigned n, uint32_t *d) { readElements(r, ReadWords, wordPiece, a, n, d); }

// Sends the whole words of a block; with a reply per piece, stops at the first that reports
// a difference.
bool sendBlock(R *r, uint8_t command, uint32_t address, unsigned bytes, const uint8_t *data, int bigEndian)
{
    // Stays true for a command without a reply, and for a block under four bytes, where no piece
    // is sent.
    bool same = true;
    // A trailing part word is dropped, so 10 bytes send 8. The element is one byte here, and since
    // both the total and 16384 are multiples of four, n / 4 is exact.
    pieces(address, bytes / 4 * 4, bytePiece, 1, [&](unsigned first, unsigned n, uint32_t at) {
        if (!same)
            return;
        send(r, transferRequest(command, n / 4, at));
        // Reversal and padding change the buffer, so they work on a copy and leave the caller's
        // data alone.
        std::vector<uint8_t> wire(data + first, data + first + n);
        toWireOrder(wire.data(), n, bigEndian);
        sendData(r, wire);
        // The reply has to be taken before the next piece is sent; a nonzero word means that the
        // piece matched.
        if (command == VerifyBlock) {
            uint8_t reply[packetSize];
            read(r, reply, packetSize);
            same = getU32(reply) != 0;
        }
    });
    return same;
}

void writeBlock(R *r, uint32_t address, unsigned bytes, const uint8_t *data, int bigEndian)
{
    sendBlock(r, WriteBlock, address, bytes, data, bigEndian);
}

int verifyBlock(R *r, uint32_t address, unsigned bytes, const uint8_t *data, int bigEndian)
{
    return sendBlock(r, VerifyBlock, address, bytes, data, bigEndian) ? 1 : 0;
}

void readBlock(R *r, uint32_t address, unsigned bytes, uint8_t *data, int bigEndian)
{
    pieces(address, bytes, bytePiece, 1, [&](unsigned first, unsigned n, uint32_t at) {
        send(r, transferRequest(ReadBlock, n / 4, at));
        std::vector<uint8_t> wire = readData(r, n);
        toWireOrder(wire.data(), n, bigEndian);
        // The wire buffer is padded to whole packets, so just n bytes are copied; more would run
        // past the caller's piece.
        std::copy(wire.begin(), wire.begin() + n, data + first);
    });
}

// A channel write: each piece answers how many words the target took; a piece not taken whole
// ends the transfer.
unsigned writeChannel(R *r, uint8_t command, unsigned count, const uint32_t *values)
{
    unsigned accepted = 0;
    bool more = true;
    // Channel commands have no target address, so 0 goes in and the callback ignores what comes
    // out.
    pieces(0, count, wordPiece, 4, [&](unsigned first, unsigned n, uint32_t) {
        if (!more)
            return;
        send(r, Request(command).u16(1, n));
        std::vector<uint8_t> wire = wireWords(values + first, n);
        sendData(r, wire);
        uint8_t reply[packetSize];
        read(r, reply, packetSize);
        const uint32_t taken = getU32(reply);
        // The cap keeps the result within what was offered, while the test below uses the raw
        // number: 4097 reported for 4096 adds 4096 and still ends the transfer.
        accepted += std::min<uint32_t>(taken, n);
        more = taken == n;
    });
    return accepted;
}

// A channel read: each piece's words, then a trailer counting the words the target did not
// deliver; a piece delivered short ends the transfer.
unsigned readChannel(R *r, uint8_t command, unsigned count, uint32_t *values)
{
    unsigned delivered = 0;
    bool more = true;
    pieces(0, count, wordPiece, 4, [&](unsigned first, unsigned n, uint32_t) {
        if (!more)
            return;
        send(r, Request(command).u16(1, n));
        const unsigned wordBytes = roundUp(4 * n);
        // For n = 100 the words fill roundUp(400) = 448 bytes and the trailer packet makes 512,
        // with the missing count in bytes 448 and 449.
        const std::vector<uint8_t> wire = readData(r, wordBytes + packetSize);
        const int missing = int16_t(wire[wordBytes] << 8 | wire[wordBytes + 1]);
        // A count outside the piece is not what the probe sends; it delivers nothing beyond it.
        const unsigned got = unsigned(std::clamp(int(n) - missing, 0, int(n)));
        // With n = 100 and 3 missing, the first 97 words are stored. A negative count is clamped
        // to all 100 words but ends the transfer, as it is not 0.
        for (unsigned i = 0; i < got; ++i)
            values[first + i] = getU32(&wire[4 * i]);
        delivered += got;
        more = missing == 0;
    });
    return delivered;
}

unsigned writeDCC(R *r, unsigned count, const uint32_t *values) { return writeChannel(r, WriteDCC, count, values); }
unsigned readDCC(R *r, unsigned count, uint32_t *values) { return readChannel(r, ReadDCC, count, values); }
unsigned xscaleWriteRX(R *r, unsigned count, const uint32_t *values) { return writeChannel(r, XScaleWriteRX, count, values); }
unsigned xscaleReadTX(R *r, unsigned count, uint32_t *values) { return readChannel(r, XScaleReadTX, count, values); }

// No reply is read, so the count returned says what was sent, not what the target accepted.
unsigned writeDCCNoWait(R *r, unsigned count, const uint32_t *values)
{
    pieces(0, count, wordPiece, 4, [&](unsigned first, unsigned n, uint32_t) {
        send(r, Request(WriteDCCNoWait).u16(1, n));
        std::vector<uint8_t> wire = wireWords(values + first, n);
        sendData(r, wire);
    });
    return count;
}

void xscaleWriteRXStream(R *r, unsigned count, const uint32_t *values)
{
    pieces(0, count, wordPiece, 4, [&](unsigned first, unsigned n, uint32_t) {
        // Byte 3 is 1 on the last piece: of 5000 words the first piece sees 5000 left, above 4096,
        // and sends 0, while the second sees 904 and sends 1.
        send(r, Request(XScaleWriteRXStream).u16(1, n).u8(3, count - first <= wordPiece));
        std::vector<uint8_t> wire = wireWords(values + first, n);
        sendData(r, wire);
    });
}

// Both flags and the register value share one request; the value sits at byte 8, not at byte 4 as
// in the single-register writes.
void xscaleWriteDCSR(R *r, int holdReset, int externalBreak, uint32_t dcsr)
{
    send(r, Request(XScaleWriteDCSR).u8(3, unsigned(holdReset)).u8(4, unsigned(externalBreak)).u32(8, dcsr));
}

void xscaleLoadICache(R *r, uint32_t address, const uint32_t *lines, unsigned count)
{
    pieces(0, count, cacheLinePiece, 0, [&](unsigned first, unsigned n, uint32_t) {
        send(r, Request(XScaleLoadICache).u8(2, n).u32(4, address));
        // Counts are in cache lines of eight words, so first and n are scaled by 8; lines must
        // hold 8 * count words.
        std::vector<uint8_t> wire = wireWords(lines + 8 * first, 8 * n);
        sendData(r, wire);
    });
}

} // namespace

void ARMD_initBriselZentoc(ARMDRecord *r)
{
    // The defaults go in first; run later, this call would overwrite the slots set below.
    ARMD_init(r);
    // The operations below use the record's link without checking it, so ARMD_open has to succeed
    // before they are called.
    r->ARMD_open = open;
    r->ARMD_close = close;
    r->ARMD_getFirmwareVersion = getFirmwareVersion;
    r->ARMD_getTargetVoltage = getTargetVoltage;
    r->ARMD_scanInstruction = scanInstruction;
    r->ARMD_executeSystemSpeed = executeSystemSpeed;
    r->ARMD_writeICERegister = writeICERegister;
    r->ARMD_readICERegister = readICERegister;
    r->ARMD_readDataARM = readDataARM;
    r->ARMD_writeDataARM = writeDataARM;
    r->ARMD_writeCoreRegister = writeCoreRegister;
    r->ARMD_readCoreRegister = readCoreRegister;
    r->ARMD_writeCoreRegisters = writeCoreRegisters;
    r->ARMD_readCoreRegisters = readCoreRegisters;
    r->ARMD_writeBytes = writeBytes;
    r->ARMD_readBytes = readBytes;
    r->ARMD_writeHalfWords = writeHalfWords;
    r->ARMD_readHalfWords = readHalfWords;
    r->ARMD_writeWords = writeWords;
    r->ARMD_readWords = readWords;
    r->ARMD_writeBlock = writeBlock;
    r->ARMD_readBlock = readBlock;
    r->ARMD_verifyBlock = verifyBlock;
    r->ARMD_writeDCC = writeDCC;
    r->ARMD_writeDCCNoWait = writeDCCNoWait;
    r->ARMD_readDCC = readDCC;
    r->ARMD_xscaleReadTX = xscaleReadTX;
    r->ARMD_xscaleWriteRX = xscaleWriteRX;
    r->ARMD_xscaleWriteRXStream = xscaleWriteRXStream;
    r->ARMD_xscaleWriteDCSR = xscaleWriteDCSR;
    r->ARMD_xscaleLoadICache = xscaleLoadICache;
    r->ARMD_setTCK = setTCK;
    r->ARMD_setTMS = setTMS;
    r->ARMD_setTDI = setTDI;
    r->ARMD_getTDO = getTDO;
    r->ARMD_getRTCK = getRTCK;
    r->ARMD_setSRST = setSRST;
    r->ARMD_clockTCK = clockTCK;
    r->ARMD_cycleTCK = cycleTCK;
    r->ARMD_setIR = setIR;
    r->ARMD_setIRLong = setIRLong;
    r->ARMD_readDR32 = readDR32;
    r->ARMD_selectScanChain = selectScanChain;
    r->ARMD_setRunningLED = setRunningLED;
}
