#include "ARMDCmsisDap.h"

#include "ARMDAdapterSupport.h"
#include "ARMDCmsisDapPackets.h"
#include "ARMDCmsisDapSlots.h"
#include "ARMDDebugPortDefaults.h"
#include "HException.h"
#include "HIDDataLink.h"
#include "Logging.h"
#include "USBDataLink.h"

#include <algorithm>
#include <cstring>

namespace cmsisdap {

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
    r->ARMD_readAPRepeated = readAPRepeated;
    r->ARMD_writeAPRepeated = writeAPRepeated;
    link->setTimeouts(5000, 5000);
}

} // namespace cmsisdap

using cmsisdap::DAP_Info;
using cmsisdap::exchange;
using cmsisdap::initRecord;
using cmsisdap::state;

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
