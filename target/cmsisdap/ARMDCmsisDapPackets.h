#pragma once
// The packets of a CMSIS-DAP probe: commands and their answers; shared by the adapter's slot groups.
#include "ARMDCmsisDap.h"
#include "ARMDDebugPortDefaults.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cmsisdap {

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

inline ARMDCmsisDapState &state(R *r) { return *static_cast<ARMDCmsisDapState *>(r->adapter); }

inline void put32(std::vector<uint8_t> &packet, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        packet.push_back(uint8_t(value >> (8 * i)));
}

inline uint32_t get32(const uint8_t *bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

bool sendPacket(R *r, const uint8_t *packet, int length);
int receive(R *r, uint8_t *answer, int length);
// One request and its answer; -1 when the request did not go out whole, else the bytes read.
int exchange(R *r, const std::vector<uint8_t> &request, uint8_t *answer, int length);
// Commands whose answers only keep the link in step.
void command(R *r, const std::vector<uint8_t> &request, int answerLength = 2);
// A transfer answer is accepted for OK without protocol error or mismatch; FAULT is remembered.
bool accepted(R *r, uint8_t response);
inline uint8_t apFlag(R *r) { return r->portState & ARMDPortAPSelected ? TransferAP : 0; }

// One word through TAR and DRW.
std::vector<uint8_t> singleWordRequest(R *r, uint32_t address, bool write, uint32_t value = 0);
inline void hostStatus(R *r, uint8_t led, uint8_t on) { command(r, {DAP_HostStatus, led, on}); }
void logProgress(const char *format, int a, int b = 0);
// The CSW size code of an access of T.
template <typename T> unsigned cswCode() { return sizeof(T) == 1 ? 16 : sizeof(T) == 2 ? 17 : 18; }

} // namespace cmsisdap
