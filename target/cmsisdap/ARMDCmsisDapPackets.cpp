#include "ARMDCmsisDapPackets.h"

#include "ARMDAdapterSupport.h"
#include "HIDDataLink.h"
#include "Logging.h"
#include "USBDataLink.h"

namespace cmsisdap {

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

int exchange(R *r, const std::vector<uint8_t> &request, uint8_t *answer, int length)
{
    if (!sendPacket(r, request.data(), int(request.size())))
        return -1;
    return receive(r, answer, length);
}

void command(R *r, const std::vector<uint8_t> &request, int answerLength)
{
    std::vector<uint8_t> answer(size_t(std::max(answerLength, 1)));
    exchange(r, request, answer.data(), answerLength);
}

bool accepted(R *r, uint8_t response)
{
    if ((response & 0x1F) == 4)
        state(r).dapFaultSeen = true;
    return (response & 0x1F) == 1;
}

void queue(R *r, std::vector<uint8_t> request, int answerLength, std::function<bool(const uint8_t *, int)> take,
           bool merges)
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

std::vector<uint8_t> singleWordRequest(R *r, uint32_t address, bool write, uint32_t value)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x02, ApWriteTAR};
    put32(request, address);
    request.push_back(write ? ApWriteDRW : ApReadDRW);
    if (write)
        put32(request, value);
    return request;
}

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

void logProgress(const char *format, int a, int b)
{
    if (logMask & 4) {
        logPrintf(format, a, b);
        logPrintf("\n");
    }
}

} // namespace cmsisdap
