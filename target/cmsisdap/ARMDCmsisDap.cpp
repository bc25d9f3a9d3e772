#include "ARMDCmsisDap.h"

#include "ARMDAdapterSupport.h"
#include "ARMDDebugPortDefaults.h"
#include "HException.h"
#include "HIDDataLink.h"
#include "Logging.h"
#include "USBDataLink.h"

#include <algorithm>
#include <cstring>

namespace {

using R = ARMDRecord;
using namespace ARMDDebugPortDefaults;

enum Command : uint8_t {
    DAP_Info = 0x00, DAP_HostStatus = 0x01, DAP_Connect = 0x02, DAP_Disconnect = 0x03,
    DAP_TransferConfigure = 0x04, DAP_Transfer = 0x05, DAP_TransferBlock = 0x06,
    DAP_WriteABORT = 0x08, DAP_SWJ_Pins = 0x10, DAP_SWJ_Clock = 0x11, DAP_SWJ_Sequence = 0x12,
    DAP_SWD_Configure = 0x13, DAP_JTAG_Sequence = 0x14, DAP_JTAG_Configure = 0x15,
    DAP_JTAG_IDCODE = 0x16, DAP_SWD_Sequence = 0x1D
};
enum TransferRequest : uint8_t { TransferAP = 0x01, TransferRead = 0x02, TransferMatch = 0x10,
                                 TransferMatchMask = 0x20 };
enum : uint8_t { ApWriteTAR = 0x05, ApReadDRW = 0x0F, ApWriteDRW = 0x0D };
enum : uint8_t { PinTCK = 0x01, PinTDI = 0x04, PinNTRST = 0x20, PinNRESET = 0x80 };
enum : uint8_t { LedConnect = 0, LedRunning = 1 };
constexpr uint32_t S_REGRDY = 0x00010000, REGWnR = 0x00010000, STICKYERR = 0x20, STICKYCMP = 0x10;
constexpr uint32_t DHCSR = 0xE000EDF0;
constexpr unsigned registerCount = 20;

ARMDCmsisDapState &state(R *r) { return *static_cast<ARMDCmsisDapState *>(r->adapter); }

void put32(std::vector<uint8_t> &packet, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        packet.push_back(uint8_t(value >> (8 * i)));
}

uint32_t get32(const uint8_t *bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

bool flushQueue(R *r, bool checkSticky = false);

// Whatever a bulk bracket holds goes out ahead of any other packet, so the probe sees the
// requests in the order they were made.
bool sendPacket(R *r, const uint8_t *packet, int length)
{
    if (r->adapter && !state(r).dapQueue.empty() && !state(r).dapFlushing)
        flushQueue(r);
    return r->link && r->link->write(packet, length) == length;
}

int receive(R *r, uint8_t *answer, int length)
{
    int got = r->link->read(answer, length);
    return got < 0 ? 0 : got;
}

// One request and its answer; -1 when the request did not go out whole, else the bytes read.
int exchange(R *r, const std::vector<uint8_t> &request, uint8_t *answer, int length)
{
    if (!sendPacket(r, request.data(), int(request.size())))
        return -1;
    return receive(r, answer, length);
}

// Commands whose answers only keep the link in step.
void command(R *r, const std::vector<uint8_t> &request, int answerLength = 2)
{
    std::vector<uint8_t> answer(size_t(std::max(answerLength, 1)));
    exchange(r, request, answer.data(), answerLength);
}

// A transfer answer is accepted for OK without protocol error or mismatch; FAULT is remembered.
bool accepted(R *r, uint8_t response)
{
    if ((response & 0x1F) == 4)
        state(r).dapFaultSeen = true;
    return (response & 0x1F) == 1;
}

uint8_t apFlag(R *r) { return r->portState & ARMDPortAPSelected ? TransferAP : 0; }

// Requests that go out back to back, at most the probe's packet count in flight, in their
// order; answers[i] holds what came back for requests[i] (at most lengths[i] bytes, empty when
// the request did not go out).
struct Batch {
    std::vector<std::vector<uint8_t>> requests, answers;
    std::vector<int> lengths;

    void add(std::vector<uint8_t> request, int length)
    {
        requests.push_back(std::move(request));
        lengths.push_back(length);
    }
    bool answered(size_t i, int length) const
    {
        return int(answers[i].size()) == length && answers[i][0] == DAP_Transfer;
    }
    void run(R *r)
    {
        const size_t inFlight = std::max<size_t>(1, state(r).dapPacketCount);
        answers.assign(requests.size(), {});
        for (size_t first = 0; first < requests.size(); first += inFlight) {
            const size_t end = std::min(requests.size(), first + inFlight);
            size_t sent = first;
            while (sent < end && sendPacket(r, requests[sent].data(), int(requests[sent].size())))
                ++sent;
            for (size_t i = first; i < sent; ++i) {
                answers[i].resize(size_t(lengths[i]));
                answers[i].resize(size_t(receive(r, answers[i].data(), lengths[i])));
            }
            if (sent < end)
                return;
        }
    }
};

// A slot call that queues starts an operation; what it queues carries its number, so a failure
// names the operation it belongs to.
void beginOperation(R *r) { ++state(r).dapOperations; }

void queue(R *r, std::vector<uint8_t> request, int answerLength,
           std::function<bool(const uint8_t *, int)> take = [](const uint8_t *, int) { return true; },
           bool merges = false)
{
    state(r).dapQueue.push_back({std::move(request), answerLength, std::move(take), state(r).dapOperations, merges});
}

// The transfers of a DAP_Transfer request: for each, whether its answer brings a word, and where
// the request's transfers end (a register packet carries junk after them).
struct TransferShape {
    std::vector<bool> reads;
    size_t end = 0;

    bool parse(const std::vector<uint8_t> &request)
    {
        if (request.size() < 3 || request[0] != DAP_Transfer)
            return false;
        size_t at = 3;
        for (unsigned i = 0; i < request[2]; ++i) {
            if (at >= request.size() || (request[at] & 0x80))  // timestamped transfers stay alone
                return false;
            const bool word = (request[at] & TransferRead) && !(request[at] & TransferMatch);
            at += word ? 1 : 5;
            reads.push_back(word);
        }
        end = at;
        return at <= request.size();
    }
    unsigned wordsIn(size_t transfers) const { return unsigned(std::count(reads.begin(), reads.begin() + transfers, true)); }
};

// Adjacent transfer requests travel as one DAP_Transfer where it and its answer fit a packet. The
// probe stops at the first transfer that fails and answers how many went through with that
// transfer's acknowledge, so each request's own answer is cut back out of the merged one: the
// requests before the failure were answered OK, the one that holds it gets the acknowledge, and
// those after it got no answer.
struct MergedTransfers {
    std::vector<uint8_t> request;
    std::vector<size_t> members;  // indices into the queue
    std::vector<TransferShape> shapes;
    int answerLength = 0;

    bool admits(R *r, const std::vector<uint8_t> &next, const TransferShape &shape) const
    {
        const size_t transfers = request[2] + shape.reads.size();
        return next[1] == request[1] && transfers <= 255
            && request.size() + shape.end - 3 <= state(r).dapPacketSize
            && size_t(answerLength) + 4 * shape.wordsIn(shape.reads.size()) <= state(r).dapPacketSize;
    }
    void add(size_t index, const std::vector<uint8_t> &next, TransferShape shape)
    {
        if (request.empty()) {
            request.assign(next.begin(), next.begin() + 3);
            request[2] = 0;
            answerLength = 3;
        }
        request.insert(request.end(), next.begin() + 3, next.begin() + long(shape.end));
        request[2] = uint8_t(request[2] + shape.reads.size());
        answerLength += int(4 * shape.wordsIn(shape.reads.size()));
        members.push_back(index);
        shapes.push_back(std::move(shape));
    }
    void split(const std::vector<uint8_t> &answer, std::vector<std::vector<uint8_t>> &answers) const
    {
        if (answer.size() < 3 || answer[0] != DAP_Transfer) {
            answers[members[0]] = answer;
            return;
        }
        const size_t total = request[2], done = std::min<size_t>(answer[1], total);
        std::vector<size_t> firsts(1, 0);
        for (const TransferShape &shape : shapes)
            firsts.push_back(firsts.back() + shape.reads.size());
        // The acknowledge is that of transfer `done` (of the last when all ran). A FAULT on a
        // request's first transfer is the sticky error of the access before it: on SWD a write is
        // posted, and its bus fault is answered to the next access.
        size_t holder = members.size() - 1;
        if (done < total) {
            holder = size_t(std::upper_bound(firsts.begin(), firsts.end(), done) - firsts.begin()) - 1;
            if (holder > 0 && done == firsts[holder] && (answer[2] & 0x07) == 0x04)
                --holder;
        }
        size_t word = 3;
        for (size_t m = 0; m <= holder; ++m) {
            const size_t ran = std::min(shapes[m].reads.size(), done - firsts[m]);
            std::vector<uint8_t> &own = answers[members[m]];
            own = {DAP_Transfer, uint8_t(ran), m == holder ? answer[2] : uint8_t(0x01)};
            const size_t bytes = 4 * shapes[m].wordsIn(ran);
            own.insert(own.end(), answer.begin() + long(std::min(word, answer.size())),
                       answer.begin() + long(std::min(word + bytes, answer.size())));
            word += bytes;
        }
    }
};

// What was queued, as one batch; the answers are taken in order up to the first that fails,
// which sets lastError and bulkFailure and clears a FAULT's sticky error. A JTAG-DP answers OK to
// a failed access, so with checkSticky its CTRL/STAT is read once after the batch, and a failure
// found so is the batch's first operation's. Status LED requests go last: they change nothing on
// the wire, and the transfers around them merge.
bool flushQueue(R *r, bool checkSticky)
{
    ARMDCmsisDapState &s = state(r);
    std::vector<ARMDCmsisDapQueued> queued;
    queued.swap(s.dapQueue);
    if (queued.empty())
        return true;
    std::stable_partition(queued.begin(), queued.end(),
                          [](const ARMDCmsisDapQueued &q) { return q.request[0] != DAP_HostStatus; });
    std::vector<MergedTransfers> groups;
    for (size_t i = 0; i < queued.size(); ++i) {
        TransferShape shape;
        const bool transfer = queued[i].merges && shape.parse(queued[i].request);
        if (groups.empty() || !transfer || groups.back().request.empty()
            || !groups.back().admits(r, queued[i].request, shape))
            groups.emplace_back();
        if (transfer)
            groups.back().add(i, queued[i].request, std::move(shape));
        else
            groups.back().members.push_back(i);
    }
    // A request that merged with nothing goes out as it was made.
    Batch batch;
    for (const MergedTransfers &g : groups) {
        const bool alone = g.members.size() == 1;
        batch.add(alone ? queued[g.members[0]].request : g.request,
                  alone ? queued[g.members[0]].answerLength : g.answerLength);
    }
    s.dapFlushing = true;
    batch.run(r);
    s.dapFlushing = false;
    std::vector<std::vector<uint8_t>> answers(queued.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].members.size() == 1)
            answers[groups[g].members[0]] = batch.answers[g];
        else
            groups[g].split(batch.answers[g], answers);
    }
    const auto fail = [r](unsigned operation) {
        r->lastError = "a queued CMSIS-DAP transfer failed";
        if (!r->bulkFailure)
            r->bulkFailure = operation;
        return false;
    };
    for (size_t i = 0; i < queued.size(); ++i)
        if (!queued[i].take(answers[i].data(), int(answers[i].size()))) {
            r->ARMD_checkStickyError(r);
            return fail(queued[i].operation);
        }
    if (checkSticky && r->ARMD_checkStickyError(r))
        return fail(queued[0].operation);
    return true;
}

// Outside a bulk bracket the queue goes out at once.
bool submit(R *r)
{
    return state(r).dapBulkDepth > 0 || flushQueue(r);
}

void beginBulk(R *r)
{
    if (state(r).dapBulkDepth++ == 0) {
        state(r).dapOperations = 0;
        r->bulkFailure = 0;
    }
}

void endBulk(R *r)
{
    if (state(r).dapBulkDepth > 0 && --state(r).dapBulkDepth == 0)
        flushQueue(r, true);
}

bool transferAnswered(R *r, const uint8_t *a, int length, int expected, unsigned count)
{
    // The acknowledge first: a FAULT answer is short, and is remembered for the sticky error.
    return length >= 3 && accepted(r, a[2]) && length == expected && a[0] == DAP_Transfer && a[1] == count;
}

// One word through TAR and DRW.
std::vector<uint8_t> singleWordRequest(R *r, uint32_t address, bool write, uint32_t value = 0)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x02, ApWriteTAR};
    put32(request, address);
    request.push_back(write ? ApWriteDRW : ApReadDRW);
    if (write)
        put32(request, value);
    return request;
}

// One word through TAR and DRW, queued to merge with its neighbours; a read's value goes to
// `value` when it arrives.
void queueSingleWord(R *r, std::vector<uint8_t> request, uint32_t *value)
{
    if (value)
        queue(r, std::move(request), 7, [r, value](const uint8_t *answer, int length) {
            if (!transferAnswered(r, answer, length, 7, 2))
                return false;
            *value = get32(answer + 3);
            return true;
        }, true);
    else
        queue(r, std::move(request), 3, [r](const uint8_t *answer, int length) {
            return transferAnswered(r, answer, length, 3, 2);
        }, true);
}

void hostStatus(R *r, uint8_t led, uint8_t on) { command(r, {DAP_HostStatus, led, on}); }

void logProgress(const char *format, int a, int b = 0)
{
    if (logMask & 4) {
        logPrintf(format, a, b);
        logPrintf("\n");
    }
}

// --- Adapter ---------------------------------------------------------------------------------

[[noreturn]] void refuse(R *r, const std::string &what)
{
    throw HException("CMSIS-DAP probe " + state(r).probeName + " " + what
                     + "; it cannot carry block transfers");
}

int open(R *r, const void *, const ARMDConfig *config, void *)
{
    ARMDCmsisDapState &s = state(r);
    ARMD_copyConfig(r, config);
    r->portState = 0;
    s.dapPins = 0x0C;
    s.dapPacket.clear();
    s.dapIndex = 0;
    state(r).dapFaultSeen = false;
    HIDDataLink *hid = dynamic_cast<HIDDataLink *>(r->link);
    if (hid && s.dapHIDReportLength)
        hid->setReportSize(s.dapHIDReportLength);

    uint8_t answer[8] = {};
    int got = exchange(r, {DAP_Info, 0xFE}, answer, 3);
    if (got < 2 || answer[0] != DAP_Info || answer[1] == 0)
        throw HException("Cannot get CMSIS-DAP maximum packet count");
    const uint8_t probeCount = answer[2];
    if (probeCount == 0)
        refuse(r, "reports a packet count of 0");
    if (s.dapPacketCount == 0 || s.dapPacketCount > probeCount)
        s.dapPacketCount = probeCount;
    logProgress("CMSIS-DAP maxPacketCount = %d (%d returned by device)", s.dapPacketCount, probeCount);

    std::memset(answer, 0, sizeof answer);
    got = exchange(r, {DAP_Info, 0xFF}, answer, 4);
    if (got < 2 || answer[0] != DAP_Info || answer[1] < 2)
        throw HException("Cannot get CMSIS-DAP maximum packet size");
    s.dapPacketSize = uint16_t(answer[2] | answer[3] << 8);
    logProgress("CMSIS-DAP maxPacketSize = %d", s.dapPacketSize);
    // Fewer than 9 bytes leave no room for one data word in a block packet.
    if (s.dapPacketSize < 9)
        refuse(r, "reports a packet size of " + std::to_string(s.dapPacketSize) + " bytes");

    if (hid) {
        if (hid->maxPacketCount() > 0 && hid->maxPacketCount() < s.dapPacketCount) {
            s.dapPacketCount = uint8_t(hid->maxPacketCount());
            logProgress("CMSIS-DAP reducing maxPacketCount to %d", s.dapPacketCount);
        }
        if (s.dapHIDReportLength == 0)
            hid->setReportSize(s.dapPacketSize);
    }
    s.dapWordsPerPacket = (s.dapPacketSize - 5) / 4;
    s.dapPacket.assign(s.dapPacketSize, 0);

    bool connected = false;
    for (int attempt = 0; attempt < 2 && !connected; ++attempt) {
        const uint8_t port = r->configFlags & ARMDConfigSWD ? 1 : 2;
        uint8_t reply[2] = {};
        if (exchange(r, {DAP_Connect, port}, reply, 2) != 2)
            break;
        if (reply[0] != DAP_Connect)
            continue;
        if (reply[1] == 1) {
            r->configFlags |= ARMDConfigSWD;
            connected = true;
        } else if (reply[1] == 2) {
            r->configFlags &= ~uint32_t(ARMDConfigSWD);
            connected = true;
        } else if (reply[1] == 0) {
            r->configFlags ^= ARMDConfigSWD;
        }
    }
    if (!connected)
        throw HException("Cannot connect to CMSIS-DAP interface");
    command(r, {DAP_TransferConfigure, 0x00, 0x64, 0x00, 0x64, 0x00});
    hostStatus(r, LedConnect, 1);
    return 1;
}

int close(R *r)
{
    ARMDCmsisDapState *s = static_cast<ARMDCmsisDapState *>(r->adapter);
    delete s;
    r->adapter = nullptr;
    if (!r->link)
        return 0;
    hostStatus(r, LedConnect, 0);
    command(r, {DAP_Disconnect});
    delete r->link;
    r->link = nullptr;
    return 1;
}

void configureChain(R *r)
{
    const uint32_t n = r->drPre + r->drPost + 1;
    if (n > 32)
        throw HException("Too many devices on JTAG scan chain");
    state(r).dapIndex = uint8_t(r->drPre);
    std::vector<uint8_t> request = {DAP_JTAG_Configure, uint8_t(n)};
    auto side = [&](uint32_t devices, uint32_t irBits) {
        if (devices == 0)
            return;
        request.insert(request.end(), devices - 1, 1);
        request.push_back(uint8_t(irBits - (devices - 1)));
    };
    side(r->drPre, r->irPre);
    request.push_back(4);
    side(r->drPost, r->irPost);
    command(r, request);
}

int configure(R *r, const ARMDConfig *config, int changeClock)
{
    const bool swd = r->configFlags & ARMDConfigSWD;
    uint32_t flags = config->configFlags;
    if (!changeClock)
        flags = (flags & ~ARMDConfigClockMask) | (r->configFlags & ARMDConfigClockMask);
    ARMD_copyConfig(r, config);
    r->configFlags = flags;
    if (swd) {
        r->configFlags |= ARMDConfigSWD;
        return 0;
    }
    r->configFlags &= ~uint32_t(ARMDConfigSWD);
    configureChain(r);
    return 0;
}

int setClockFrequency(R *r, unsigned hz)
{
    std::vector<uint8_t> request = {DAP_SWJ_Clock};
    put32(request, hz ? hz : 0xFFFFFFFF);
    command(r, request);
    return 1;
}

// --- Pins ------------------------------------------------------------------------------------

void setPinBit(R *r, uint8_t bit, int level)
{
    uint8_t &pins = state(r).dapPins;
    pins = level ? uint8_t(pins | bit) : uint8_t(pins & ~bit);
}

void setTDI(R *r, int level) { setPinBit(r, 0x01, level); }
void setTMS(R *r, int level) { setPinBit(r, 0x40, level); }
int getTDO(R *r) { return state(r).dapPins >> 1 & 1; }

void swjPins(R *r, uint8_t value, uint8_t select)
{
    command(r, {DAP_SWJ_Pins, value, select, 0, 0, 0, 0});
}

void setTCK(R *r, int level) { swjPins(r, level != 0, PinTCK); }

void clockTCK(R *r)
{
    ARMDCmsisDapState &s = state(r);
    const uint8_t info = uint8_t(0x81 | ((s.dapPins >> 6 & 1) << 6));
    uint8_t answer[3] = {};
    if (exchange(r, {DAP_JTAG_Sequence, 0x01, info, uint8_t(s.dapPins & 1)}, answer, 3) == 3
        && answer[0] == DAP_JTAG_Sequence && answer[1] == 0)
        setPinBit(r, 0x02, answer[2] & 1);
}

// Drives a reset pin only when its level changes; the remembered level follows even a failure.
void driveResetPin(R *r, uint8_t stateBit, uint8_t pin, int level)
{
    ARMDCmsisDapState &s = state(r);
    const bool high = level != 0;
    if (high == bool(s.dapPins & stateBit))
        return;
    setPinBit(r, stateBit, high);
    swjPins(r, high ? pin : 0, pin);
}

void setSRST(R *r, int level) { driveResetPin(r, 0x04, PinNRESET, level); }
void driveTRST(R *r, int level) { driveResetPin(r, 0x08, PinNTRST, level); }

void setIR(R *, unsigned) {}

// --- Debug port ------------------------------------------------------------------------------

int writeDPAP(R *r, unsigned reg, uint32_t value)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x01,
                                    uint8_t((reg & 0xC) | apFlag(r))};
    put32(request, value);
    uint8_t answer[3] = {};
    return exchange(r, request, answer, 3) == 3 && answer[0] == DAP_Transfer && accepted(r, answer[2]);
}

int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    uint8_t answer[7] = {};
    if (exchange(r, {DAP_Transfer, state(r).dapIndex, 0x01,
                     uint8_t((reg & 0xC) | TransferRead | apFlag(r))}, answer, 7) != 7
        || answer[0] != DAP_Transfer || !accepted(r, answer[2]))
        return 0;
    if (!(mode & ReadPosted))
        *value = get32(answer + 3);
    return 1;
}

uint32_t readDR32(R *r)
{
    uint8_t answer[7] = {};
    if (exchange(r, {DAP_JTAG_IDCODE, state(r).dapIndex}, answer, 6) >= 6
        && answer[0] == DAP_JTAG_IDCODE && answer[1] == 0)
        return get32(answer + 2);
    if (exchange(r, {DAP_Transfer, state(r).dapIndex, 0x01, TransferRead}, answer, 7) == 7
        && answer[0] == DAP_Transfer && accepted(r, answer[2]))
        return get32(answer + 3);
    return 0;
}

bool swjSequence(R *r, const std::vector<uint8_t> &request, bool needOk = true)
{
    uint8_t answer[2] = {};
    const int got = exchange(r, request, answer, 2);
    return needOk ? got == 2 && answer[0] == DAP_SWJ_Sequence && answer[1] == 0 : got == 2;
}

int switchJTAGSWD(R *r, int toSWD)
{
    static const std::vector<uint8_t> toSwd = {DAP_SWJ_Sequence, 0x74, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0x7B, 0x9E, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0x0F};
    static const std::vector<uint8_t> toJtag = {DAP_SWJ_Sequence, 0x47, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xF3, 0x9C, 0x7F};
    return swjSequence(r, toSWD ? toSwd : toJtag);
}

void resetDebugPort(R *r)
{
    ARMDCmsisDapState &s = state(r);
    if (r->configFlags & ARMDConfigSWD) {
        if (!swjSequence(r, {DAP_SWJ_Sequence, 0x48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF, 0x00}))
            return;
        command(r, {DAP_SWD_Configure, 0x00});
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_readDPAP(r, 0, 0, &s.dapIDCODE);
    } else {
        if (!swjSequence(r, {DAP_SWJ_Sequence, 0x07, 0x3F}))
            return;
        configureChain(r);
        uint8_t answer[6] = {};
        if (exchange(r, {DAP_JTAG_IDCODE, s.dapIndex}, answer, 6) == 6)
            s.dapIDCODE = get32(answer + 2);
        r->ARMD_selectAPAccess(r, 0);
    }
    r->ARMD_writeDPAP(r, DP_SELECT, 0);
    r->cachedSELECT = 0;
    r->ARMD_selectAPAccess(r, 1);
    r->cachedCSW = ARMDCSWUnknown;
    r->portState &= ~uint32_t(ARMDPortRegisterCache);
}

uint8_t reversed(uint8_t v)
{
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i)
        out = uint8_t(out | ((v >> i & 1) << (7 - i)));
    return out;
}

int wakeFromDormant(R *r, uint32_t code, unsigned codeBits)
{
    if (codeBits != 8)
        return 0;
    const uint8_t c = reversed(uint8_t(code));
    std::vector<uint8_t> request = {DAP_SWJ_Sequence, 0xD8, 0xFF, 0x92, 0xF3, 0x09, 0x62, 0x95,
                                    0x2D, 0x85, 0x86, 0xE9, 0xAF, 0xDD, 0xE3, 0xA2, 0x0E, 0xBC,
                                    0x19, uint8_t(c << 4), uint8_t((c >> 4) | 0xF0)};
    request.insert(request.end(), 7, 0xFF);
    request.push_back(0x00);
    return swjSequence(r, request, false);
}

int parity(uint32_t v)
{
    v ^= v >> 16;
    v ^= v >> 8;
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return int(v & 1);
}

int writeDPNoAck(R *r, unsigned reg, uint32_t value)
{
    r->lastError = nullptr;
    uint8_t req = uint8_t(0x81 | apFlag(r) << 1 | (reg & 0xC) << 1);
    req = uint8_t(req | parity((req >> 1) & 0xF) << 5);
    std::vector<uint8_t> request = {DAP_SWD_Sequence, 0x03, 0x08, req, 0x85, 0x21};
    put32(request, value);
    request.push_back(uint8_t(parity(value)));
    uint8_t answer[3] = {};
    if (exchange(r, request, answer, 3) <= 0)
        return 0;
    if (answer[0] == 0xFF) {
        r->lastError = "CMSIS-DAP version 1.2 or later required";
        return 0;
    }
    return answer[0] == DAP_SWD_Sequence && answer[1] == 0;
}

int checkStickyError(R *r)
{
    if (r->configFlags & ARMDConfigSWD) {
        if (!state(r).dapFaultSeen)
            return 0;
        std::vector<uint8_t> request = {DAP_WriteABORT, state(r).dapIndex};
        put32(request, 0x0000000C);
        command(r, request);
        state(r).dapFaultSeen = false;
        return 1;
    }
    int result = 0;
    uint32_t ctrlStat = 0;
    r->ARMD_selectAPAccess(r, 0);
    if (r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &ctrlStat) && (ctrlStat & STICKYERR)) {
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, ctrlStat);
        result = 1;
    }
    r->ARMD_selectAPAccess(r, 1);
    if (state(r).dapFaultSeen) {
        state(r).dapFaultSeen = false;
        result = 1;
    }
    return result;
}

// --- Blocks ----------------------------------------------------------------------------------

// A run of count words through one transfer request q in DAP_TransferBlock packets, behind a
// lead transfer request (the TAR write) when one is given. The packets go out back to back; the
// caller keeps all it sends before reading within the probe's packet count.
struct BlockRun {
    uint8_t q;
    unsigned count;
    const uint32_t *out;
    uint32_t *in;
    std::vector<uint8_t> lead;
    unsigned packets = 0;
    bool leadSent = false;

    // False when a packet did not go out whole.
    bool send(R *r)
    {
        ARMDCmsisDapState &s = state(r);
        const unsigned W = unsigned(s.dapWordsPerPacket);
        if (!lead.empty() && !(leadSent = sendPacket(r, lead.data(), int(lead.size()))))
            return false;
        for (unsigned sent = 0; sent < count; ++packets) {
            const unsigned n = std::min(W, count - sent);
            std::vector<uint8_t> request = {DAP_TransferBlock, s.dapIndex, uint8_t(n), uint8_t(n >> 8), q};
            if (!(q & TransferRead))
                for (unsigned i = 0; i < n; ++i)
                    put32(request, out[sent + i]);
            if (!sendPacket(r, request.data(), int(request.size())))
                return false;
            sent += n;
        }
        return true;
    }
    // Reads the answers of what went out: reads fill in and count per accepted answer; writes
    // count only when the whole run was accepted. After the first failure (ok false) the answers
    // still outstanding are read and dropped to keep the link in step.
    unsigned receiveAnswers(R *r, bool &ok)
    {
        const unsigned W = unsigned(state(r).dapWordsPerPacket);
        const bool reading = q & TransferRead;
        unsigned done = 0, at = 0;
        std::vector<uint8_t> answer(W * 4 + 4);
        if (leadSent && (receive(r, answer.data(), 3) != 3 || answer[0] != DAP_Transfer || !accepted(r, answer[2])))
            ok = false;
        for (unsigned p = 0; p < packets; ++p) {
            const unsigned n = std::min(W, count - at);
            const int got = receive(r, answer.data(), int(reading ? n * 4 + 4 : 4));
            if (ok && (got < 4 || !accepted(r, answer[3]) || (reading && got < int(n * 4 + 4))))
                ok = false;
            else if (ok && reading) {
                for (unsigned i = 0; i < n; ++i)
                    in[at + i] = get32(answer.data() + 4 + 4 * i);
                done += n;
            }
            at += n;
        }
        return reading ? done : (ok ? count : 0);
    }
};

// Moves count words (at most dapPacketCount packets' worth) through request q, all sent before
// their answers are read.
unsigned blockChunk(R *r, uint8_t q, unsigned count, const uint32_t *out, uint32_t *in, bool &ok)
{
    BlockRun run{q, count, out, in, {}};
    if (!run.send(r))
        ok = false;
    return run.receiveAnswers(r, ok);
}

unsigned chunkLimit(R *r)
{
    return unsigned(state(r).dapPacketCount) * unsigned(state(r).dapWordsPerPacket);
}

template <typename T> unsigned cswCode() { return sizeof(T) == 1 ? 16 : sizeof(T) == 2 ? 17 : 18; }

template <typename T> unsigned laneShift(R *r, uint32_t address)
{
    const bool big = r->configFlags & ARMDConfigBigEndian;
    if (sizeof(T) == 1)
        return 8 * (big ? (~address & 3) : (address & 3));
    if (sizeof(T) == 2)
        return (bool(address & 2) != big) ? 16 : 0;
    return 0;
}

int finish(R *r, unsigned done)
{
    return r->ARMD_checkStickyError(r) ? -1 : int(done);
}

// Memory through the MEM-AP: single items as one TAR+DRW transfer, runs as pipelined blocks,
// never across the 1 KB auto-increment boundary.
template <typename T> int apTransfer(R *r, uint32_t addr, unsigned count, T *data, bool write)
{
    if (!r->ARMD_setCSWSize(r, cswCode<T>()))
        return 0;
    uint32_t address = addr & ~uint32_t(sizeof(T) - 1);
    unsigned done = 0;
    bool ok = true;
    std::vector<uint32_t> words;
    while (done < count && ok) {
        unsigned k = std::min(count - done, unsigned((0x400 - (address & 0x3FF)) / sizeof(T)));
        if (k == 1) {
            const std::vector<uint8_t> request =
                singleWordRequest(r, address, write, write ? uint32_t(data[done]) << laneShift<T>(r, address) : 0);
            uint8_t answer[7] = {};
            const int got = exchange(r, request, answer, write ? 3 : 7);
            ok = write ? got == 3 && accepted(r, answer[2]) : got >= 3 && accepted(r, answer[2]);
            if (!ok)
                break;
            if (!write)
                data[done] = T(get32(answer + 3) >> laneShift<T>(r, address));
            ++done;
            address += sizeof(T);
            continue;
        }
        if (state(r).dapPacketCount <= 1) {
            if (!r->ARMD_writeDPAP(r, 0x4, address)) {
                ok = false;
                break;
            }
            k = std::min(k, chunkLimit(r));
            words.assign(k, 0);
            if (write)
                for (unsigned i = 0; i < k; ++i)
                    words[i] = uint32_t(data[done + i]) << laneShift<T>(r, address + i * sizeof(T));
            const unsigned moved = blockChunk(r, write ? ApWriteDRW : ApReadDRW, k, words.data(), words.data(), ok);
            if (!write)
                for (unsigned i = 0; i < moved; ++i)
                    data[done + i] = T(words[i] >> laneShift<T>(r, address + i * sizeof(T)));
            done += moved;
            address += moved * sizeof(T);
            continue;
        }
        // With room for more than one packet in flight, each 1 KB page's TAR write travels with
        // its blocks, and as many pages as the probe holds go out before the first answer.
        const unsigned W = unsigned(state(r).dapWordsPerPacket);
        std::vector<BlockRun> runs;
        unsigned inFlight = 0, queued = 0;
        for (uint32_t at = address; done + queued < count;) {
            const unsigned n = std::min({count - done - queued, unsigned((0x400 - (at & 0x3FF)) / sizeof(T)),
                                         chunkLimit(r) - W});
            const unsigned packets = 1 + (n + W - 1) / W;
            if (!runs.empty() && inFlight + packets > state(r).dapPacketCount)
                break;
            std::vector<uint8_t> tar = {DAP_Transfer, state(r).dapIndex, 0x01, ApWriteTAR};
            put32(tar, at);
            runs.push_back({uint8_t(write ? ApWriteDRW : ApReadDRW), n, nullptr, nullptr, tar});
            inFlight += packets, queued += n, at += n * sizeof(T);
        }
        words.assign(queued, 0);
        if (write)
            for (unsigned i = 0; i < queued; ++i)
                words[i] = uint32_t(data[done + i]) << laneShift<T>(r, address + i * sizeof(T));
        size_t sent = 0;
        for (unsigned offset = 0; sent < runs.size(); offset += runs[sent++].count) {
            runs[sent].out = runs[sent].in = words.data() + offset;
            if (!runs[sent].send(r)) {
                ok = false;
                ++sent;
                break;
            }
        }
        unsigned moved = 0;
        bool counting = true;
        for (size_t i = 0; i < sent; ++i) {
            const unsigned m = runs[i].receiveAnswers(r, ok);
            if (counting)
                moved += m;
            counting = counting && m == runs[i].count;
        }
        if (!write)
            for (unsigned i = 0; i < moved; ++i)
                data[done + i] = T(words[i] >> laneShift<T>(r, address + i * sizeof(T)));
        done += moved;
        address += moved * sizeof(T);
    }
    return finish(r, done);
}

int apWriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return apTransfer(r, a, n, const_cast<uint8_t *>(d), true); }
int apReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return apTransfer(r, a, n, d, false); }
int apWriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return apTransfer(r, a, n, const_cast<uint16_t *>(d), true); }
int apReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return apTransfer(r, a, n, d, false); }
// In a bulk bracket a single word is queued: a read's value arrives with the batch, and a
// write's failure is reported there.
int queuedWord(R *r, uint32_t address, const uint32_t *out, uint32_t *in)
{
    if (!r->ARMD_setCSWSize(r, cswCode<uint32_t>()))
        return 0;
    beginOperation(r);
    queueSingleWord(r, singleWordRequest(r, address & ~3u, out != nullptr, out ? *out : 0), in);
    return 1;
}

int apWriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d)
{
    if (n != 1 || state(r).dapBulkDepth == 0)
        return apTransfer(r, a, n, const_cast<uint32_t *>(d), true);
    return queuedWord(r, a, d, nullptr);
}

int apReadWords(R *r, uint32_t a, unsigned n, uint32_t *d)
{
    if (n != 1 || state(r).dapBulkDepth == 0)
        return apTransfer(r, a, n, d, false);
    return queuedWord(r, a, nullptr, d);
}

int apVerifyWords(R *r, uint32_t addr, unsigned count, const uint32_t *expected)
{
    if (!r->ARMD_setCSWSize(r, 18))
        return 0;
    uint32_t ctrlStat = 0, v = 0;
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &ctrlStat);
    r->ARMD_selectAPAccess(r, 1);
    uint32_t address = addr & ~3u;
    unsigned done = 0;
    bool ok = true;
    while (done < count && ok) {
        const unsigned k = std::min({count - done, (0x400 - (address & 0x3FF)) / 4, chunkLimit(r)});
        if (!r->ARMD_writeDPAP(r, 0x4, address))
            break;
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, (ctrlStat & ~0xF0Cu) | 0xF04u);
        r->ARMD_selectAPAccess(r, 1);
        blockChunk(r, ApWriteDRW, k, expected + done, nullptr, ok);
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, ctrlStat & 0xFC000000u);
        r->ARMD_selectAPAccess(r, 1);
        done += k;
        address += k * 4;
    }
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &v);
    if ((r->configFlags & ARMDConfigSWD) && (v & STICKYCMP))
        r->ARMD_writeDPAP(r, DP_ABORT, 0x12);
    r->ARMD_writeDPAP(r, DP_CTRLSTAT, (v & 0xFC000000u) | 0x10);
    r->ARMD_selectAPAccess(r, 1);
    if (r->ARMD_checkStickyError(r))
        return 0;
    return ok && !(v & STICKYCMP);
}

int repeated(R *r, unsigned reg, unsigned count, const uint32_t *out, uint32_t *in)
{
    const uint8_t q = uint8_t((reg & 0xC) | apFlag(r) | (in ? TransferRead : 0));
    unsigned done = 0;
    bool ok = true;
    while (done < count && ok) {
        const unsigned k = std::min(count - done, chunkLimit(r));
        blockChunk(r, q, k, out ? out + done : nullptr, in ? in + done : nullptr, ok);
        if (ok)
            done += k;
    }
    return finish(r, done);
}

int readAPRepeated(R *r, unsigned reg, unsigned count, uint32_t *values) { return repeated(r, reg, count, nullptr, values); }
int writeAPRepeated(R *r, unsigned reg, unsigned count, const uint32_t *values) { return repeated(r, reg, count, values, nullptr); }

// --- Cortex-M core registers -----------------------------------------------------------------

uint8_t selectorOf(unsigned index) { return uint8_t(index < 19 ? index : 20); }

// Match mask S_REGRDY, TAR on DHCSR and SELECT on bank 1, so AP registers 0x0/0x4/0x8 are
// DHCSR, DCRSR and DCRDR.
std::vector<uint8_t> registerSetUp(R *r)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x03, TransferMatchMask};
    put32(request, S_REGRDY);
    request.push_back(ApWriteTAR);
    put32(request, DHCSR);
    request.push_back(0x08);
    put32(request, (r->cachedSELECT & ~0xF0u) | 0x10u);
    return request;
}

std::vector<uint8_t> restoreSelect(R *r)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x01, 0x08};
    put32(request, r->cachedSELECT);
    return request;
}

// A register packet is sent at the full packet size; the bytes after its transfers are junk.
std::vector<uint8_t> registerPacket(R *r, const std::vector<uint8_t> &transfers, unsigned n)
{
    ARMDCmsisDapState &s = state(r);
    std::fill(s.dapPacket.begin(), s.dapPacket.begin() + 3, 0);
    s.dapPacket[0] = DAP_Transfer;
    s.dapPacket[1] = s.dapIndex;
    s.dapPacket[2] = uint8_t(3 * n);
    std::copy(transfers.begin(), transfers.end(), s.dapPacket.begin() + 3);
    return s.dapPacket;
}

void putMatch(std::vector<uint8_t> &t)
{
    t.push_back(0x13);  // DHCSR read, compared with S_REGRDY
    put32(t, S_REGRDY);
}

// The register packets, the SELECT restore and the status LED travel as one batch behind the
// set-up, so a whole register file costs one wait where the probe holds enough packets; in a bulk
// bracket the batch joins the queued reads.
int cmReadRegisters(R *r, uint32_t *values)
{
    r->portState &= ~uint32_t(ARMDPortRegisterCache);
    const unsigned per = (state(r).dapPacketSize - 3u) / 11;
    beginOperation(r);
    queue(r, registerSetUp(r), 3, [](const uint8_t *a, int length) { return length == 3 && a[0] == DAP_Transfer; });
    for (unsigned first = 0; first < registerCount; first += per) {
        const unsigned n = std::min(per, registerCount - first);
        std::vector<uint8_t> t;
        for (unsigned i = first; i < first + n; ++i) {
            t.push_back(ApWriteTAR);  // DCRSR = selector
            put32(t, selectorOf(i));
            putMatch(t);
            t.push_back(0x0B);  // DCRDR read
        }
        const bool last = first + n == registerCount;
        queue(r, registerPacket(r, t, n), int(4 * n + 3), [r, values, first, n, last](const uint8_t *a, int length) {
            if (length != int(4 * n + 3) || a[0] != DAP_Transfer || a[1] != 3 * n || a[2] != 0x01)
                return false;
            for (unsigned i = 0; i < n; ++i)
                values[first + i] = get32(a + 3 + 4 * i);
            if (last) {
                r->portState |= ARMDPortRegisterCache;
                std::copy(values, values + registerCount, state(r).dapRegisterCache);
            }
            return true;
        });
    }
    queue(r, restoreSelect(r), 3);
    queue(r, {DAP_HostStatus, LedRunning, 0}, 2);
    return submit(r) ? 1 : 0;
}

int cmRestoreRegisters(R *r, const uint32_t *values, int step)
{
    const bool cached = r->portState & ARMDPortRegisterCache;
    std::vector<unsigned> changed;
    for (unsigned i = 0; i < registerCount; ++i)
        if (!cached || values[i] != state(r).dapRegisterCache[i])
            changed.push_back(i);
    if (!changed.empty()) {
        const unsigned per = (state(r).dapPacketSize - 3u) / 15;
        Batch batch;
        batch.add(registerSetUp(r), 3);
        for (size_t first = 0; first < changed.size(); first += per) {
            const unsigned n = unsigned(std::min<size_t>(per, changed.size() - first));
            std::vector<uint8_t> t;
            for (size_t i = first; i < first + n; ++i) {
                t.push_back(0x09);  // DCRDR write
                put32(t, values[changed[i]]);
                t.push_back(ApWriteTAR);  // DCRSR = selector, write
                put32(t, selectorOf(changed[i]) | REGWnR);
                putMatch(t);
            }
            batch.add(registerPacket(r, t, n), 3);
        }
        batch.add(restoreSelect(r), 3);
        batch.run(r);
        if (!batch.answered(0, 3))
            return 0;
        for (size_t k = 1, first = 0; first < changed.size(); first += per, ++k) {
            const unsigned n = unsigned(std::min<size_t>(per, changed.size() - first));
            if (!batch.answered(k, 3) || batch.answers[k][1] != 3 * n || batch.answers[k][2] != 0x01)
                return 0;
        }
    }
    // The restart and the status LED go out together; in a bulk bracket with what follows, and a
    // failed restart is reported at its end.
    if (!r->ARMD_setCSWSize(r, cswCode<uint32_t>()))
        return 0;
    beginOperation(r);
    queueSingleWord(r, singleWordRequest(r, DHCSR, true, step ? 0xA05F0005 : 0xA05F0001), nullptr);
    queue(r, {DAP_HostStatus, LedRunning, 1}, 2);
    if (state(r).dapBulkDepth > 0)
        return 1;
    return flushQueue(r, true) ? 1 : -1;
}

void initRecord(R *r, HDataLink *link, const USBDevice &device)
{
    ARMD_init(r);
    r->link = link;
    ARMDCmsisDapState *s = new ARMDCmsisDapState();
    s->probeName = "\"" + device.product + "\"";
    if (!device.serial.empty())
        s->probeName += " (serial " + device.serial + ")";
    r->adapter = s;
    r->ARMD_open = open;
    r->ARMD_close = close;
    r->ARMD_configure = configure;
    r->ARMD_setClockFrequency = setClockFrequency;
    r->ARMD_setTDI = setTDI;
    r->ARMD_setTMS = setTMS;
    r->ARMD_setTCK = setTCK;
    r->ARMD_clockTCK = clockTCK;
    r->ARMD_getTDO = getTDO;
    r->ARMD_setSRST = setSRST;
    r->ARMD_driveTRST = driveTRST;
    r->ARMD_setIR = setIR;
    r->ARMD_readDR32 = readDR32;
    r->ARMD_switchJTAGSWD = switchJTAGSWD;
    r->ARMD_resetDebugPort = resetDebugPort;
    r->ARMD_wakeFromDormant = wakeFromDormant;
    r->ARMD_writeDPAP = writeDPAP;
    r->ARMD_writeDPNoAck = writeDPNoAck;
    r->ARMD_readDPAP = readDPAP;
    r->ARMD_checkStickyError = checkStickyError;
    r->ARMD_apWriteBytes = apWriteBytes;
    r->ARMD_apReadBytes = apReadBytes;
    r->ARMD_apWriteHalfWords = apWriteHalfWords;
    r->ARMD_apReadHalfWords = apReadHalfWords;
    r->ARMD_apWriteWords = apWriteWords;
    r->ARMD_apReadWords = apReadWords;
    r->ARMD_apVerifyWords = apVerifyWords;
    r->ARMD_cmReadRegisters = cmReadRegisters;
    r->ARMD_cmRestoreRegisters = cmRestoreRegisters;
    r->ARMD_beginBulk = beginBulk;
    r->ARMD_endBulk = endBulk;
    r->ARMD_readAPRepeated = readAPRepeated;
    r->ARMD_writeAPRepeated = writeAPRepeated;
    link->setTimeouts(5000, 5000);
}

} // namespace

void ARMD_initCMSISDAPBulk(ARMDRecord *record, const USBDevice &device, int interfaceNumber,
                           uint8_t outEndpoint, uint8_t inEndpoint)
{
    // -1 keeps the device's configuration: the interface and endpoints were found in it.
    initRecord(record, new USBDataLink(device, outEndpoint, inEndpoint, -1, interfaceNumber), device);
}

void ARMD_initCMSISDAPHID(ARMDRecord *record, const USBDevice &device)
{
    initRecord(record, new HIDDataLink(device, 64), device);
}

int ARMD_cmsisDapInfo(ARMDRecord *record, uint8_t id, uint8_t *out, int max)
{
    std::vector<uint8_t> answer(size_t(max) + 2);
    const int got = exchange(record, {DAP_Info, id}, answer.data(), max + 2);
    if (got < 2 || answer[0] != DAP_Info)
        return 0;
    const int n = std::min({int(answer[1]), max, got - 2});
    std::copy(answer.begin() + 2, answer.begin() + 2 + n, out);
    return n;
}

std::string ARMD_cmsisDapInfoString(ARMDRecord *record, uint8_t id)
{
    uint8_t text[255];
    const int n = ARMD_cmsisDapInfo(record, id, text, 255);
    return std::string(reinterpret_cast<const char *>(text), strnlen(reinterpret_cast<const char *>(text), size_t(n)));
}

int ARMD_cmsisDapPacketCount(ARMDRecord *record) { return state(record).dapPacketCount; }
void ARMD_cmsisDapSetPacketCount(ARMDRecord *record, int count) { state(record).dapPacketCount = uint8_t(count); }
int ARMD_cmsisDapPacketSize(ARMDRecord *record) { return state(record).dapPacketSize; }
void ARMD_cmsisDapSetHIDReportLength(ARMDRecord *record, int length) { state(record).dapHIDReportLength = uint16_t(length); }

void findCMSISDAPInterface(const std::vector<USBConfiguration> &configurations,
                           int &interfaceNumber, int &outEndpoint, int &inEndpoint)
{
    interfaceNumber = outEndpoint = inEndpoint = -1;
    if (configurations.empty() || configurations.front().interfaces.empty())
        return;
    const std::vector<USBInterface> &interfaces = configurations.front().interfaces;
    auto found = std::find_if(interfaces.begin(), interfaces.end(), [](const USBInterface &i) {
        return i.interfaceClass == 0xFF && i.subClass == 0 && i.protocol == 0
            && i.name.find("CMSIS-DAP") != std::string::npos;
    });
    const USBInterface &chosen = found != interfaces.end() ? *found : interfaces.front();
    interfaceNumber = chosen.number;
    for (const USBEndpoint &endpoint : chosen.endpoints) {
        if (endpoint.type != 2)
            continue;
        int &slot = endpoint.address & 0x80 ? inEndpoint : outEndpoint;
        if (slot < 0)
            slot = endpoint.address;
    }
}
