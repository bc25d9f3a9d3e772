#pragma once
// The groups of ARMD record slots that several probe families fill alike, each listed once. A
// family installs a group by handing ARMD_INSTALL_SLOT to it where its own operations of those
// names are in scope and the record is `r`:
//     ARMD_MEM_AP_SLOTS(ARMD_INSTALL_SLOT)
#define ARMD_INSTALL_SLOT(name) r->ARMD_##name = name;

// Debug-port selection and DP/AP register access.
#define ARMD_DEBUG_PORT_SLOTS(X) \
    X(switchJTAGSWD) X(resetDebugPort) X(wakeFromDormant) X(selectAPAccess) X(writeSELECT) X(selectAP) \
    X(writeDPAP) X(writeDPNoAck) X(readDPAP) X(modifyCSW)

// MEM-AP memory transfers, the Cortex-M register block and the repeated AP register transfers.
#define ARMD_MEM_AP_SLOTS(X) \
    X(apWriteBytes) X(apReadBytes) X(apWriteHalfWords) X(apReadHalfWords) X(apWriteWords) X(apReadWords) \
    X(apReadWordsFixed) X(apVerifyWords) X(cmReadRegisters) X(cmRestoreRegisters) X(readAPRepeated) \
    X(writeAPRepeated) X(v7ReadCoreRegisters)

// Single Cortex-M registers and the ARMv7-A/R and ARM11 core-register and memory operations.
#define ARMD_CORE_ACCESS_SLOTS(X) \
    X(cmReadRegister) X(cmWriteRegister) X(v7ReadCoreRegister) X(v7WriteCoreRegister) X(v7WriteBytes) \
    X(v7ReadBytes) X(v7WriteHalfWords) X(v7ReadHalfWords) X(v7WriteWords) X(v7ReadWords) \
    X(arm11ExecuteInstruction) X(arm11ReadCoreRegister) X(arm11WriteCoreRegister) X(arm11ReadCoreRegisters) \
    X(arm11WriteBytes) X(arm11ReadBytes) X(arm11WriteHalfWords) X(arm11ReadHalfWords) X(arm11WriteWords) \
    X(arm11ReadWords)

// The EmbeddedICE core: instructions, ICE registers, core registers, memory, DCC and XScale.
#define ARMD_EMBEDDEDICE_SLOTS(X) \
    X(scanInstruction) X(executeSystemSpeed) X(writeICERegister) X(readICERegister) X(readDataARM) \
    X(writeDataARM) X(writeCoreRegister) X(readCoreRegister) X(writeCoreRegisters) X(readCoreRegisters) \
    X(writeBytes) X(readBytes) X(writeHalfWords) X(readHalfWords) X(writeWords) X(readWords) X(writeBlock) \
    X(readBlock) X(verifyBlock) X(writeDCC) X(writeDCCNoWait) X(readDCC) X(xscaleReadTX) X(xscaleWriteRX) \
    X(xscaleWriteRXStream) X(xscaleWriteDCSR) X(xscaleLoadICache)

// The EmbeddedICE operations that go through scan chains the layer selects itself.
#define ARMD_EMBEDDEDICE_SCAN_SLOTS(X) \
    X(readDataThumb) X(writeDataThumb) X(writeScanChain) X(readScanChain) X(saveContext) X(getDCCStatus) \
    X(xscaleInvalidateICacheLines)

// Pin-level JTAG: the TAP lines, clocks, reset and the IR/DR shifts.
#define ARMD_PIN_SLOTS(X) \
    X(setTCK) X(setTMS) X(setTDI) X(getTDO) X(getRTCK) X(setSRST) X(clockTCK) X(cycleTCK) X(setIR) \
    X(setIRLong) X(readDR32) X(selectScanChain)

// The clock and the lines of an adapter that drives the TAP pins one call at a time.
#define ARMD_LINE_DRIVER_SLOTS(X) \
    X(setClockFrequency) X(setTDI) X(setTMS) X(setTCK) X(clockTCK) X(getTDO) X(setSRST)
