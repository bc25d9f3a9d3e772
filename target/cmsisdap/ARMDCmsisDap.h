#pragma once
// The CMSIS-DAP command layer: an ARMD record whose slots speak CMSIS-DAP commands to a probe
// over HID reports (version 1) or a vendor bulk interface (version 2). The probe does the
// JTAG instruction scans, the WAIT retries and the block transfers; the host sends whole
// transfer requests and pipelines word blocks up to the probe's packet count.
#include "ARMDRecord.h"
#include "USBDevice.h"

#include <string>
#include <vector>

// The adapter area of a CMSIS-DAP record.
struct ARMDCmsisDapState {
    uint8_t dapPins = 0;  // bit 0 TDI, bit 1 TDO sampled, bit 2 nSRST high, bit 3 nTRST high, bit 6 TMS
    uint8_t dapPacketCount = 0;
    uint16_t dapPacketSize = 0;
    uint16_t dapHIDReportLength = 0;
    std::vector<uint8_t> dapPacket;
    int dapWordsPerPacket = 0;
    uint32_t dapIDCODE = 0;
    uint8_t dapIndex = 0;
    std::string probeName;  // for messages: product and serial of the USB record
    // Each record keeps its own: two probes in one process never see each other's fault or registers.
    bool dapFaultSeen = false;
    uint32_t dapRegisterCache[20] = {};
};

// Both fill a caller-owned record, which owns the link afterwards; the link's errors are thrown.
void ARMD_initCMSISDAPBulk(ARMDRecord *record, const USBDevice &device, int interfaceNumber,
                           uint8_t outEndpoint, uint8_t inEndpoint);
void ARMD_initCMSISDAPHID(ARMDRecord *record, const USBDevice &device);

// DAP_Info: at most max answer bytes copied to out; their count, 0 on any failure.
int ARMD_cmsisDapInfo(ARMDRecord *record, uint8_t id, uint8_t *out, int max);
// DAP_Info as text; empty on failure.
std::string ARMD_cmsisDapInfoString(ARMDRecord *record, uint8_t id);
int ARMD_cmsisDapPacketCount(ARMDRecord *record);
void ARMD_cmsisDapSetPacketCount(ARMDRecord *record, int count);
int ARMD_cmsisDapPacketSize(ARMDRecord *record);
void ARMD_cmsisDapSetHIDReportLength(ARMDRecord *record, int length);

// The CMSIS-DAP interface of a device and its bulk endpoints; each output -1 when not found.
void findCMSISDAPInterface(const std::vector<USBConfiguration> &configurations,
                           int &interfaceNumber, int &outEndpoint, int &inEndpoint);
