/*
 * Carries requests to the probe over the record's link and reads their answers, which arrive in
 * the order of the requests. Most callers use exchange, while block transfers call sendPacket and
 * receive apart to queue several packets.
 */
#include "ARMDCmsisDapPackets.h"

#include "ARMDAdapterSupport.h"
#include "HIDDataLink.h"
#include "Logging.h"
#include "USBDataLink.h"

namespace cmsisdap {

bool sendPacket(R *r, const uint8_t *packet, int length)
{
    return r->link && r->link->write(packet, length) == length;
}

int receive(R *r, uint8_t *answer, int length)
{
    // A read error counts as no bytes, so -1 from exchange means only that sending failed.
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
    // An OK with the mismatch bit set, 0x11, is refused too, since all five bits are compared.
    if ((response & 0x1F) == 4)
        state(r).dapFaultSeen = true;
    return (response & 0x1F) == 1;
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

void logProgress(const char *format, int a, int b)
{
    if (logMask & 4) {
        logPrintf(format, a, b);
        logPrintf("\n");
    }
}

} // namespace cmsisdap
