/*
 * Declares types only, so including it adds no code or data. Because the functions are bound at
 * run time, neither compiler nor linker can compare a signature here with the real one: a wrong
 * argument count or width still builds and goes wrong only in the call. The types run from
 * choosing and opening a probe through connecting, run control, registers and memory to trace.
 * Records travel by pointer, so their layout belongs to the same agreement.
 */
#pragma once
// The functions of the Kestrix host library that the plug-in binds by name, as C function
// types, with the records they exchange. The library is the vendor's; only these calls, their
// arguments and the fields named below are relied on.
#include <cstdint>

extern "C" {
// There is no context argument, so a handler has to find its state elsewhere, such as in a static.
// The type does not promise how long the text lives.
typedef void (*KestrixLogFunction)(const char *text);

// The status call gets a pointer to the caller's memory, so the reserved bytes have to stay: 2 +
// 30 make 32. A supply of 3.3 V reads as 3300.
struct KestrixHardwareStatus {
    uint16_t targetVoltage;  // millivolts
    uint8_t reserved[30];
};

// The fields before rest take 16 bytes and rest 248, which gives the 264 between neighbours in the
// array passed to KESTRIXARM_EMU_GetList_t; room for ten is 2640 bytes.
struct KestrixProbeRecord {  // 264 bytes
    uint32_t serialNumber;
    uint32_t connection;  // 1 USB
    uint32_t reserved;
    uint8_t address[4];   // IPv4
    uint8_t rest[248];
};

// Six words are 24 bytes; the two access bytes and pad bring the record to 28, with no hidden
// padding.
struct KestrixDataEvent {  // 28 bytes
    uint32_t size;
    uint32_t type;
    uint32_t address;
    uint32_t addressMask;
    uint32_t data;
    uint32_t dataMask;
    uint8_t access;
    uint8_t accessMask;
    uint8_t pad[2];
};

// KESTRIXARM_GetMOEs_t takes an array of these, so a halt may yield several, and reading just the
// first could miss a watchpoint listed after a breakpoint.
struct KestrixStopReason {
    uint32_t reason;  // 0 halted, 1 breakpoint, 2 watchpoint, 3 vector catch
    uint32_t index;
    uint32_t reserved[2];
};

typedef void (*KESTRIXARM_SetLogFile_t)(const char *path);
typedef int (*KESTRIXARM_EMU_SelectByUSBSN_t)(unsigned serial);
typedef int (*KESTRIXARM_SelectIP_t)(const char *address, int port);
typedef int (*KESTRIXARM_EMU_SelectIPBySN_t)(unsigned serial);
typedef int (*KESTRIXARM_ExecCommand_t)(const char *command, char *error, int errorSize);
typedef const char *(*KESTRIXARM_OpenEx_t)(KestrixLogFunction log, KestrixLogFunction error);
typedef void (*KESTRIXARM_Close_t)();
// Plain char is signed with some compilers and unsigned with others, so a test for a negative
// result would not carry over; the same holds for the other char results below.
typedef char (*KESTRIXARM_IsOpen_t)();
typedef unsigned (*KESTRIXARM_GetEmuCaps_t)();
typedef void (*KESTRIXARM_GetFirmwareString_t)(char *text, int size);
typedef int (*KESTRIXARM_GetDLLVersion_t)();
typedef int (*KESTRIXARM_GetHardwareVersion_t)();
typedef int (*KESTRIXARM_GetHWStatus_t)(KestrixHardwareStatus *status);
// Signed here but unsigned in the probe record and the select calls: a number above 2147483647
// looks negative until it is converted.
typedef int (*KESTRIXARM_GetSN_t)();
typedef int (*KESTRIXARM_Connect_t)();
// In kHz, unlike the SWO calls, which take Hz: 4 MHz is 4000 here and 4000000 there.
typedef void (*KESTRIXARM_SetSpeed_t)(unsigned kHz);
typedef unsigned (*KESTRIXARM_GetSpeed_t)();
typedef int (*KESTRIXARM_TIF_GetAvailable_t)(unsigned *mask);
typedef int (*KESTRIXARM_TIF_Select_t)(int interface);
// Places the core in the scan chain. The devices are counted besides their instruction bits
// because a bypassed device adds one bit to a data scan.
typedef void (*KESTRIXARM_ConfigJTAG_t)(int irPre, int devicesPre);
typedef int (*KESTRIXARM_SetEndian_t)(int bigEndian);
typedef int (*KESTRIXARM_DEVICE_GetIndex_t)(const char *name);
// The compiler accepts any pointer as record, so the caller alone answers for its layout and size;
// this also goes for the void pointers of the control calls.
typedef int (*KESTRIXARM_DEVICE_GetInfo_t)(int index, void *record);
typedef unsigned (*KESTRIXARM_GetId_t)();
typedef int (*KESTRIXARM_GetDebugInfo_t)(unsigned index, unsigned *value);
typedef int (*KESTRIXARM_SWO_Control_t)(unsigned command, void *data);
typedef int (*KESTRIXARM_SWO_Read_t)(uint8_t *data, unsigned offset, unsigned *count);
typedef int (*KESTRIXARM_SWO_EnableTarget_t)(unsigned cpuHz, unsigned swoHz, int mode, unsigned ports);
typedef int (*KESTRIXARM_SWO_DisableTarget_t)(unsigned ports);
typedef int (*KESTRIXARM_SWO_GetCompatibleSpeeds_t)(unsigned cpuHz, unsigned maxHz, unsigned *speeds, unsigned count);
typedef unsigned (*KESTRIXARM_CORE_GetFound_t)();
typedef char (*KESTRIXARM_IsConnected_t)();
typedef int (*KESTRIXARM_EMU_GetList_t)(int interfaces, KestrixProbeRecord *records, int maximum);
typedef void (*KestrixPortFunction)(void *record);
// The record that the returned function expects depends on which, and the shared pointer type
// cannot check that the two match.
typedef KestrixPortFunction (*KESTRIX_GetpFunc_t)(int which);
typedef int (*KESTRIXARM_Reset_t)();
typedef void (*KESTRIXARM_SetResetDelay_t)(int milliseconds);
typedef void (*KESTRIXARM_SetResetType_t)(int type);
typedef char (*KESTRIXARM_IsHalted_t)();
typedef char (*KESTRIXARM_Halt_t)();
typedef void (*KESTRIXARM_GoEx_t)(unsigned maxEmulations, unsigned flags);
typedef char (*KESTRIXARM_Step_t)();
// The value is the whole result, leaving no room for an error; KESTRIXARM_ReadRegs_t has a status
// array for that.
typedef unsigned (*KESTRIXARM_ReadReg_t)(unsigned reg);
typedef int (*KESTRIXARM_ReadRegs_t)(const unsigned *regs, unsigned *data, uint8_t *status, unsigned count);
typedef char (*KESTRIXARM_WriteReg_t)(unsigned reg, unsigned value);
typedef int (*KESTRIXARM_WriteRegs_t)(const unsigned *regs, const unsigned *data, uint8_t *status, unsigned count);
// Each value takes 8 bytes instead of 4, so four registers need a 32-byte buffer, not 16.
typedef int (*KESTRIX_ReadRegs_64_t)(const unsigned *regs, uint64_t *data, uint8_t *status, unsigned count);
typedef int (*KESTRIX_WriteRegs_64_t)(const unsigned *regs, const uint64_t *data, uint8_t *status, unsigned count);
typedef int (*KESTRIXARM_ReadMemEx_t)(unsigned address, unsigned count, void *data, unsigned flags);
typedef int (*KESTRIXARM_ReadMemU16_t)(unsigned address, unsigned count, uint16_t *data, uint8_t *status);
typedef int (*KESTRIXARM_ReadMemU32_t)(unsigned address, unsigned count, uint32_t *data, uint8_t *status);
typedef int (*KESTRIXARM_WriteMemEx_t)(unsigned address, unsigned count, const void *data, unsigned flags);
typedef int (*KESTRIXARM_WriteMem_t)(unsigned address, unsigned count, const void *data);
typedef int (*KESTRIXARM_WriteU16_t)(unsigned address, uint16_t value);
typedef int (*KESTRIXARM_WriteU32_t)(unsigned address, uint32_t value);
typedef void (*KESTRIXARM_SetRESET_t)();
typedef void (*KESTRIXARM_ClrRESET_t)();
// The int result is what KESTRIXARM_ClrBPEx_t takes back as its handle. A data event's handle
// arrives through a pointer instead, and is unsigned.
typedef int (*KESTRIXARM_SetBPEx_t)(unsigned address, unsigned mode);
typedef int (*KESTRIXARM_ClrBPEx_t)(int handle);
typedef int (*KESTRIXARM_SetDataEvent_t)(KestrixDataEvent *event, unsigned *handle);
typedef int (*KESTRIXARM_ClrDataEvent_t)(unsigned handle);
typedef int (*KESTRIXARM_WriteVectorCatch_t)(unsigned mask);
typedef int (*KESTRIXARM_GetMOEs_t)(KestrixStopReason *reasons, int maximum);
// Returns nothing, so of the pair only KESTRIXARM_EndDownload_t can report a failure.
typedef void (*KESTRIXARM_BeginDownload_t)(unsigned flags);
typedef int (*KESTRIXARM_EndDownload_t)();
typedef int (*KESTRIX_EraseChip_t)();
typedef int (*KESTRIX_Lock_t)();
typedef void (*KESTRIX_Unlock_t)();
typedef int (*KESTRIXARM_CORESIGHT_ReadAPDPReg_t)(unsigned index, unsigned accessPort, uint32_t *value);
typedef int (*KESTRIXARM_CORESIGHT_WriteAPDPReg_t)(unsigned index, unsigned accessPort, uint32_t value);
typedef int (*KESTRIX_RTTERMINAL_Control_t)(unsigned command, void *parameters);
typedef int (*KESTRIX_RTTERMINAL_Read_t)(unsigned channel, char *buffer, unsigned size);
typedef int (*KESTRIX_RTTERMINAL_Write_t)(unsigned channel, const char *buffer, unsigned size);
typedef int (*KESTRIXARM_JTAG_StoreGetRaw_t)(const uint8_t *tdi, uint8_t *tdo, const uint8_t *tms, unsigned bits);
typedef void (*KESTRIXARM_JTAG_SyncBits_t)();
typedef int (*KESTRIXARM_CP15_IsPresent_t)();
// The order differs from the assembler's, where op1 comes first: MRC p15, 1, r0, c0, c0, 0 becomes
// crn 0, crm 0, op1 1, op2 0.
typedef int (*KESTRIXARM_CP15_ReadEx_t)(unsigned crn, unsigned crm, unsigned op1, unsigned op2, unsigned *value);
typedef int (*KESTRIXARM_CP15_WriteEx_t)(unsigned crn, unsigned crm, unsigned op1, unsigned op2, unsigned value);
// A period of 1000 asks for one sample each millisecond.
typedef int (*KESTRIX_HSS_Start_t)(const void *variables, int count, int periodMicroseconds, int flags);
typedef int (*KESTRIX_HSS_Stop_t)();
typedef int (*KESTRIX_HSS_Read_t)(void *buffer, unsigned size);
typedef int (*KESTRIXARM_WriteDCC_t)(const unsigned *data, unsigned count, int timeout);
typedef int (*KESTRIXARM_ReadDCC_t)(unsigned *data, unsigned count, int timeout);
typedef int (*KESTRIXARM_SelectTraceSource_t)(int source);
typedef int (*KESTRIXARM_RAWTRACE_Control_t)(unsigned command, void *data);
typedef int (*KESTRIXARM_RAWTRACE_Read_t)(uint8_t *data, unsigned count);
typedef int (*KESTRIX_STRACE_Config_t)(const char *configuration);
typedef int (*KESTRIX_STRACE_Control_t)(unsigned command, void *data);
typedef int (*KESTRIX_STRACE_Read_t)(uint32_t *items, unsigned count);
typedef int (*KESTRIX_STRACE_GetInstStats_t)(void *counters, unsigned address, unsigned count, unsigned size,
                                            unsigned type);
typedef int (*KESTRIX_STRACE_Start_t)();
typedef int (*KESTRIX_STRACE_Stop_t)();
// ARM7, ARM9 and ARM11: EmbeddedICE, ETM and ETB registers and the probe's own trace unit.
typedef unsigned (*KESTRIXARM_ReadICEReg_t)(int reg);
typedef int (*KESTRIXARM_WriteICEReg_t)(int reg, unsigned value, int allowDelay);
typedef int (*KESTRIXARM_ETM_IsPresent_t)();
typedef unsigned (*KESTRIXARM_ETM_ReadReg_t)(unsigned reg);
// Has no result, unlike the EmbeddedICE write, so a failed write does not show here.
typedef void (*KESTRIXARM_ETM_WriteReg_t)(unsigned reg, unsigned value, int allowDelay);
typedef int (*KESTRIXARM_ETB_IsPresent_t)();
typedef unsigned (*KESTRIXARM_ETB_ReadReg_t)(unsigned reg);
typedef void (*KESTRIXARM_ETB_WriteReg_t)(unsigned reg, unsigned value, int allowDelay);
typedef int (*KESTRIXARM_TRACE_Control_t)(unsigned command, unsigned *value);
typedef int (*KESTRIXARM_TRACE_Read_t)(uint32_t *samples, unsigned first, unsigned *count);

// No signature above names this record; KESTRIXARM_TRACE_Control_t takes an unsigned pointer, so
// passing it there needs a cast. Eight words make the 32 bytes, reserved included.
struct KestrixTraceRegion {  // 32 bytes
    uint32_t size;
    uint32_t region;
    uint32_t sampleCount;
    uint32_t firstSample;
    uint32_t reserved[4];
};
}
