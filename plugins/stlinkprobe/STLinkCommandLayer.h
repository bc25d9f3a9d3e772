#pragma once
// The ST-LINK plug-in's command layer: one open probe per loaded library, reached over its own
// bulk USB link or through the probe driver library, and one function per ST-LINK command, each
// answering an error code (0 for success) that it also leaves for getLastError.
#include "STLinkDriverApi.h"
#include "USBDeviceList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class STLinkInterface;
class USBDataLink;

struct VERSION {
    uint8_t stlink = 0, jtag = 0, swim = 0;
    uint16_t vid = 0, pid = 0;
};

// The module-wide state of the plug-in.
struct STLinkModule {
    uint32_t lastError = 0;
    bool m_useSTLinkDriver = false;
    std::unique_ptr<USBDataLink> m_datalink;
    std::unique_ptr<STLinkInterface> m_STLinkInterface;
    void *m_handle = nullptr;
    VERSION m_Version;
    bool m_bIsStlinkProbe = false;
    bool m_bIsStlinkV3 = false;
    std::vector<std::string> devices;
    USBDeviceList devices2;
    uint32_t pFreqList[10] = {};
    uint32_t pFreqListNb = 0;
    uint8_t traceEndpoint = 0x82;
};
extern STLinkModule stlink;
// The text of error code 2, exported for the host under its fixed name.
extern "C" char DLL_ERR[1024];

// Device-layer codes the layer produces.
enum : uint32_t { ST_OK = 0, ST_DLL_ERR = 2, ST_USB_COMM_ERR = 3, ST_NO_DEVICE = 4, ST_UNKNOWN_MCU = 7,
                  ST_FIRMWARE_TOO_OLD = 14, ST_TARGET_CMD_ERR = 19, ST_PARAM_ERR = 20, ST_CMD_NOT_SUPPORTED = 21 };

// The text of a code as getLastError gives it ("Bad error state" above 32; DLL_ERR for 2).
const char *STLinkErrorText(uint32_t code);
// Sets DLL_ERR and lastError 2; answers false.
bool STLinkFail(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The device-layer code of a reply status.
uint32_t STLinkStatusCode(uint16_t status);

// One command: the block's leading bytes, its data phase and, with status, the reply's status.
uint32_t SendRequestAndAnalyzeStatus(TDeviceRequest &record, uint16_t *status);
TDeviceRequest STLinkRecord(const std::vector<uint8_t> &block, uint8_t direction, void *buffer, uint32_t length,
                            uint8_t commandLength = 10);

uint32_t ST_GetVersion(VERSION *version);
uint32_t Get_CurrentMode(uint16_t *mode);
uint32_t DFU_Exit();
uint32_t GetTargetVoltage(float *volts);
uint32_t JTAG_Enter(bool swd);
uint32_t JTAG_Exit();
uint32_t ReadIdCodes(uint32_t *first, uint32_t *second);
uint32_t ResetSystem();
uint32_t TargetHardReset(uint8_t state);
uint32_t GetLastReadWriteStatus();
uint32_t InitAP(uint8_t ap, uint8_t kind);
uint32_t CloseDbgAP(uint8_t ap);
uint32_t ReadRegister(uint8_t reg, uint32_t *value, uint8_t ap);
uint32_t WriteRegister(uint8_t reg, uint32_t value, uint8_t ap);
uint32_t ReadDebugReg(uint32_t address, uint32_t *value, uint8_t ap);
uint32_t WriteDebugReg(uint32_t address, uint32_t value, uint8_t ap);
uint32_t ReadMemory_32Bit(uint32_t address, unsigned char *buffer, uint16_t count, uint8_t ap);
uint32_t WriteMemory_32Bit(uint32_t address, const unsigned char *buffer, uint16_t count, uint8_t ap);
uint32_t ReadMemory_8Bit(uint32_t address, unsigned char *buffer, uint16_t count, uint8_t ap);
uint32_t WriteMemory_8Bit(uint32_t address, const unsigned char *buffer, uint16_t count, uint8_t ap);
uint32_t GetSpeed(bool swd, uint32_t *khz);
uint32_t SetSpeed(bool swd, uint32_t khz, uint32_t *actual);
uint32_t GetBoardIdentifiers(char *b1, uint16_t s1, char *b2, uint16_t s2, char *b3, uint16_t s3, char *b4,
                             uint16_t s4);
// The SWD clock divisor of a V2 probe for a clock in kHz.
uint16_t STLinkSwdDivisor(uint32_t khz);
