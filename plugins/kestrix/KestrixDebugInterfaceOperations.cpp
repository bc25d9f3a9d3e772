// The Kestrix plug-in's operations on an open connection: memory, registers, run control,
// breakpoints, trace, RTT, PC sampling and the flash download, each through the library functions
// it needs.
#include "KestrixDebugInterface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Plugin = ARMGenericDebugInterface;

const unsigned mProfileRegisters[32] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                        16, 17, 18, 20, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 86, 87};
const unsigned armRegisters[37] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 9, 8, 18, 19,
                                   20, 21, 22, 23, 24, 17, 26, 27, 25, 29, 30, 28, 32, 33, 31, 35, 36, 34};
const unsigned aarch32Registers[37] = {116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128,
                                       129, 130, 147, 149, 140, 141, 142, 143, 144, 145, 146, 153, 134,
                                       135, 151, 136, 137, 150, 132, 133, 154, 138, 139, 155};
const unsigned hypervisorRegisters[3] = {131, 152, 148};
constexpr unsigned CPACR = 0xE000ED88, ITMTraceControl = 0xE0000E80, ITMTraceEnable = 0xE0000E00;
constexpr unsigned CycleCounterRegister = 65, VectorPredicateRegister = 92;

bool isAArch32(int core) { return core >= 24 && core <= 31; }
bool isV8M(int core) { return core >= 106 && core <= 109; }
// The M-profile cores that carry a floating-point unit; the others keep CP10 in the ARM numbering.
bool hasMProfileFloatingPoint(int core) { return core == 104 || core == 105 || (core >= 107 && core <= 109); }

} // namespace

// A failed read says where: a host that shows the error text would otherwise show nothing.
bool KestrixDebugInterface::readFailed(unsigned address)
{
    return error.fail("Error reading from memory address 0x%08x", address);
}

bool KestrixDebugInterface::writeFailed(unsigned address)
{
    return error.fail("Error writing to memory address 0x%08x", address);
}

bool KestrixDebugInterface::readBytes(unsigned address, unsigned count, unsigned char *data, bool singleBytes)
{
    std::memset(data, 0xFE, count);
    return error.guard([&] {
        return KESTRIX_CALL(library, KESTRIXARM_ReadMemEx)(address, count, data, singleBytes ? 1 : 0) == int(count)
               || readFailed(address);
    });
}

bool KestrixDebugInterface::readHalfWords(unsigned address, unsigned count, unsigned short *data)
{
    std::memset(data, 0xFE, 2 * size_t(count));
    return error.guard([&] {
        return KESTRIX_CALL(library, KESTRIXARM_ReadMemU16)(address, count, data, nullptr) == int(count)
               || readFailed(address);
    });
}

bool KestrixDebugInterface::readWords(unsigned address, unsigned count, unsigned *data)
{
    std::memset(data, 0xFE, 4 * size_t(count));
    return error.guard([&] {
        return KESTRIX_CALL(library, KESTRIXARM_ReadMemU32)(address, count, data, nullptr) == int(count)
               || readFailed(address);
    });
}

bool KestrixDebugInterface::writeBytes(unsigned address, unsigned count, const unsigned char *data, bool singleBytes)
{
    return error.guard([&] {
        return KESTRIX_CALL(library, KESTRIXARM_WriteMemEx)(address, count, data, singleBytes ? 1 : 0) >= 0
               || writeFailed(address);
    });
}

bool KestrixDebugInterface::writeHalfWords(unsigned address, unsigned count, const unsigned short *data)
{
    return error.guard([&] {
        auto write = KESTRIX_CALL(library, KESTRIXARM_WriteU16);
        for (unsigned i = 0; i < count; ++i)
            if (write(address + 2 * i, data[i]) != 0)
                return writeFailed(address + 2 * i);
        return true;
    });
}

bool KestrixDebugInterface::writeWords(unsigned address, unsigned count, const unsigned *data)
{
    return error.guard([&] {
        auto write = KESTRIX_CALL(library, KESTRIXARM_WriteU32);
        for (unsigned i = 0; i < count; ++i)
            if (write(address + 4 * i, data[i]) != 0)
                return writeFailed(address + 4 * i);
        return true;
    });
}

bool KestrixDebugInterface::accessPortWord(unsigned accessPort, unsigned address, unsigned *value, bool write)
{
    const unsigned base = accessPort << 24;
    unsigned done = 0, control = 2;
    KESTRIX_CALL(library, KESTRIX_Lock)();
    bool ok = writeDebugRegister(base, 1, &control, 0, done) && writeDebugRegister(base | 4, 1, &address, 0, done) &&
              (write ? writeDebugRegister(base | 0xC, 1, value, 0, done)
                     : readDebugRegister(base | 0xC, 1, value, 0, done));
    // A debug port posts an access port's writes: whether the bus took the word shows in its sticky
    // error flag (CTRL/STAT bit 5), which is cleared through ABORT for the accesses after it.
    if (ok && write && coreType >= 12) {
        uint32_t status = 0;
        ok = KESTRIX_CALL(library, KESTRIXARM_CORESIGHT_ReadAPDPReg)(1, 0, &status) >= 0 && !(status & 0x20);
        if (!ok)
            KESTRIX_CALL(library, KESTRIXARM_CORESIGHT_WriteAPDPReg)(0, 0, 0x1E);
    }
    KESTRIX_CALL(library, KESTRIX_Unlock)();
    return ok;
}

bool KestrixDebugInterface::readWord(bool viaCore, unsigned accessPort, unsigned address, unsigned *value)
{
    return error.guard([&] {
        if (coreType > 99 && viaCore) {
            *value = 0xFEFEFEFE;
            if (KESTRIX_CALL(library, KESTRIXARM_ReadMemU32)(address, 1, value, nullptr) != 1)
                return readFailed(address);
            return true;
        }
        return accessPortWord(accessPort, address, value, false) || readFailed(address);
    });
}

bool KestrixDebugInterface::writeWord(bool viaCore, unsigned accessPort, unsigned address, unsigned value)
{
    return error.guard([&] {
        if (coreType > 99 && viaCore)
            return KESTRIX_CALL(library, KESTRIXARM_WriteU32)(address, value) == 0 || writeFailed(address);
        return accessPortWord(accessPort, address, &value, true) || writeFailed(address);
    });
}

bool KestrixDebugInterface::readDebugRegister(unsigned reg, unsigned count, unsigned *values, unsigned, unsigned &done)
{
    return error.guard([&] {
        done = 0;
        if (coreType < 8)
            return classicRegister(reg, count, values, false, done);
        if (coreType < 12) {
            for (; done < count; ++done)
                arm11Register(reg, values[done], false);
            return true;
        }
        for (unsigned i = 0; i < count; ++i) {
            if (KESTRIX_CALL(library, KESTRIXARM_CORESIGHT_WriteAPDPReg)(2, 0, reg) < 0 ||
                KESTRIX_CALL(library, KESTRIXARM_CORESIGHT_ReadAPDPReg)((reg / 4) % 4, 1, &values[i]) < 0)
                return false;
            ++done;
        }
        return true;
    });
}

bool KestrixDebugInterface::writeDebugRegister(unsigned reg, unsigned count, const unsigned *values, unsigned,
                                               unsigned &done)
{
    return error.guard([&] {
        done = 0;
        if (coreType < 12) {
            std::vector<unsigned> copy(values, values + count);
            if (coreType < 8)
                return classicRegister(reg, count, copy.data(), true, done);
            for (; done < count; ++done)
                arm11Register(reg, copy[done], true);
            return true;
        }
        for (unsigned i = 0; i < count; ++i) {
            if (KESTRIX_CALL(library, KESTRIXARM_CORESIGHT_WriteAPDPReg)(2, 0, reg) < 0 ||
                KESTRIX_CALL(library, KESTRIXARM_CORESIGHT_WriteAPDPReg)((reg / 4) % 4, 1, values[i]) < 0)
                return false;
            ++done;
        }
        return true;
    });
}

bool KestrixDebugInterface::transferRegisters(unsigned *registers, unsigned flags, bool write)
{
    auto transfer = [&](const unsigned *indices, unsigned *slots, unsigned count) {
        return write ? KESTRIX_CALL(library, KESTRIXARM_WriteRegs)(indices, slots, nullptr, count)
                     : KESTRIX_CALL(library, KESTRIXARM_ReadRegs)(indices, slots, nullptr, count);
    };
    const char *failure = write ? "Failed to write registers" : "Failed to read registers";
    const int core = coreType;
    if (isAArch32(core)) {
        if (transfer(aarch32Registers, registers, 37) < 0)
            return error.fail("%s", failure);
        if (transfer(hypervisorRegisters, registers + 40, 3) < 0)
            return error.fail(write ? "Failed to write registers" : "Failed to read hypervisor registers");
        return true;
    }
    if (core > 99) {
        const bool all = isV8M(core) && (flags & 1);
        if (transfer(mProfileRegisters, registers, all ? 32 : 20) < 0)
            return error.fail("%s", failure);
        if (isV8M(core) && !all && transfer(mProfileRegisters + 30, registers + 26, 2) < 0)
            return error.fail("%s", failure);
        return true;
    }
    if (transfer(armRegisters, registers, 37) < 0)
        return error.fail("%s", failure);
    return true;
}

bool KestrixDebugInterface::enterDebugState(unsigned *registers, unsigned flags)
{
    return error.guard([&] {
        if (KESTRIX_CALL(library, KESTRIXARM_IsHalted)() == 0 && KESTRIX_CALL(library, KESTRIXARM_Halt)() == 1)
            return error.fail("Failed to halt processor");
        if (!transferRegisters(registers, flags, false))
            return false;
        if (isV8M(coreType) && (flags & 2))
            registers[33] = KESTRIX_CALL(library, KESTRIXARM_ReadReg)(VectorPredicateRegister);
        if (cycleCounting && coreType > 99)
            lastCycleCount = KESTRIX_CALL(library, KESTRIXARM_ReadReg)(CycleCounterRegister);
        return true;
    });
}

bool KestrixDebugInterface::exitDebugState(unsigned *registers, bool step, unsigned flags)
{
    return error.guard([&] {
        if (!transferRegisters(registers, flags, true))
            return false;
        if (coreType > 99) {
            if (isV8M(coreType) && (flags & 2))
                KESTRIX_CALL(library, KESTRIXARM_WriteReg)(VectorPredicateRegister, registers[33]);
            if (cycleCounting)
                KESTRIX_CALL(library, KESTRIXARM_WriteReg)(CycleCounterRegister, unsigned(lastCycleCount));
        }
        if (step)
            return KESTRIX_CALL(library, KESTRIXARM_Step)() == 0 || error.fail("Failed to step processor");
        KESTRIX_CALL(library, KESTRIXARM_GoEx)(0xFFFFFFFF, 1);
        return true;
    });
}

bool KestrixDebugInterface::cp15Present()
{
    return KESTRIX_CALL(library, KESTRIXARM_CP15_IsPresent)();
}

bool KestrixDebugInterface::floatingPointEnabled()
{
    unsigned cpacr = 0;
    return readWords(CPACR, 1, &cpacr) && (cpacr & (3u << 20)) != 0;
}

bool KestrixDebugInterface::readCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1,
                                           unsigned opc2, unsigned *value)
{
    return error.guard([&] {
        const unsigned s = 2 * crn + (opc2 >> 2 & 1);
        const int core = coreType;
        if (coprocessor == 15)
            return cp15Present() && KESTRIX_CALL(library, KESTRIXARM_CP15_ReadEx)(crn, crm, opc1, opc2, value) == 0;
        if (coprocessor == 10 && hasMProfileFloatingPoint(core)) {
            if (!floatingPointEnabled())
                return false;
            if (opc1 == 0)
                *value = KESTRIX_CALL(library, KESTRIXARM_ReadReg)(33 + s);
            else if (opc1 == 7 && crn == 1)
                *value = KESTRIX_CALL(library, KESTRIXARM_ReadReg)(32);
            else
                return false;
            return true;
        }
        if (coprocessor == 10 && isAArch32(core)) {
            if (opc1 == 0) {
                if (!(opc2 & 4) && !readRegister64(157 + crn, readSingleCache))
                    return false;
                *value = uint32_t(opc2 & 4 ? readSingleCache >> 32 : readSingleCache);
                return true;
            }
            uint64_t control = 0;
            if (opc1 == 7 && crn == 1 && readRegister64(156, control)) {
                *value = uint32_t(control);
                return true;
            }
            return false;
        }
        if (coprocessor == 10) {
            if (opc1 == 0)
                *value = KESTRIX_CALL(library, KESTRIXARM_ReadReg)(40 + s);
            else if (opc1 == 7 && (crn == 0 || crn == 1 || crn == 8))
                *value = KESTRIX_CALL(library, KESTRIXARM_ReadReg)(crn == 0 ? 37 : crn == 1 ? 38 : 39);
            else
                return false;
            return true;
        }
        if (coprocessor == 11) {
            const unsigned reg = isAArch32(core) ? 141 + crn : 66 + crn;
            if (opc2 == 0) {
                if (!readRegister64(reg, readDoubleCache))
                    return false;
                *value = uint32_t(readDoubleCache);
            } else {
                *value = uint32_t(readDoubleCache >> 32);
            }
            return true;
        }
        return false;
    });
}

bool KestrixDebugInterface::writeCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1,
                                            unsigned opc2, unsigned value)
{
    return error.guard([&] {
        const unsigned s = 2 * crn + (opc2 >> 2 & 1);
        const int core = coreType;
        if (coprocessor == 15)
            return cp15Present() && KESTRIX_CALL(library, KESTRIXARM_CP15_WriteEx)(crn, crm, opc1, opc2, value) == 0;
        if (coprocessor == 10 && hasMProfileFloatingPoint(core)) {
            if (!floatingPointEnabled())
                return false;
            if (opc1 == 0)
                return KESTRIX_CALL(library, KESTRIXARM_WriteReg)(33 + s, value) == 0;
            if (opc1 == 7 && crn == 1)
                return KESTRIX_CALL(library, KESTRIXARM_WriteReg)(32, value) == 0;
            return false;
        }
        if (coprocessor == 10 && isAArch32(core)) {
            if (opc1 == 0) {
                uint64_t pair = 0;
                if (!readRegister64(157 + crn, pair))
                    return false;
                pair = opc2 & 4 ? (pair & 0xFFFFFFFFu) | uint64_t(value) << 32 : (pair & ~uint64_t(0xFFFFFFFFu)) | value;
                return writeRegister64(157 + crn, pair);
            }
            if (opc1 == 7 && crn == 1)
                return writeRegister64(156, value) && KESTRIX_CALL(library, KESTRIXARM_WriteReg)(38, value) == 0;
            return false;
        }
        if (coprocessor == 10) {
            if (opc1 == 0)
                return KESTRIX_CALL(library, KESTRIXARM_WriteReg)(40 + s, value) == 0;
            if (opc1 == 7 && (crn == 1 || crn == 8))
                return KESTRIX_CALL(library, KESTRIXARM_WriteReg)(crn == 1 ? 38 : 39, value) == 0;
            return false;
        }
        if (coprocessor == 11) {
            if (opc2 == 0) {
                writeDoubleCache = value;
                return true;
            }
            writeDoubleCache |= uint64_t(value) << 32;
            return writeRegister64(isAArch32(core) ? 141 + crn : 66 + crn, writeDoubleCache);
        }
        return false;
    });
}

bool KestrixDebugInterface::readRegister64(unsigned reg, uint64_t &value)
{
    value = 0;
    return KESTRIX_CALL(library, KESTRIX_ReadRegs_64)(&reg, &value, nullptr, 1) >= 0;
}

bool KestrixDebugInterface::writeRegister64(unsigned reg, uint64_t value)
{
    return KESTRIX_CALL(library, KESTRIX_WriteRegs_64)(&reg, &value, nullptr, 1) >= 0;
}

bool KestrixDebugInterface::cycleJTAG(unsigned char *tdi, unsigned char *tms, unsigned char *tdo, unsigned count)
{
    if (interfaceType != JTAG)
        return false;
    return error.guard([&] {
        const bool clocked = KESTRIX_CALL(library, KESTRIXARM_JTAG_StoreGetRaw)(tdi, tdo, tms, count) >= 0;
        KESTRIX_CALL(library, KESTRIXARM_JTAG_SyncBits)();
        return clocked;
    });
}

bool KestrixDebugInterface::scanJTAG(bool instruction, unsigned before, unsigned after, unsigned count,
                                     unsigned char *tdi, unsigned char *tdo)
{
    return error.guard([&] {
        std::vector<bool> tmsBits, tdiBits;
        auto push = [&](bool tmsBit, bool tdiBit) {
            tmsBits.push_back(tmsBit);
            tdiBits.push_back(tdiBit);
        };
        if (instruction)
            for (bool bit : {true, true, false, false})
                push(bit, false);
        else
            for (bool bit : {true, false, false})
                push(bit, false);
        const size_t header = tmsBits.size();
        for (unsigned i = 0; i < before; ++i)
            push(false, true);
        for (unsigned k = 0; k < count; ++k)
            push(after == 0 && k + 1 == count, tdi[k / 8] & (0x80 >> (k % 8)));
        for (unsigned i = 0; i < after; ++i)
            push(i + 1 == after, true);
        push(true, false);
        const size_t total = tmsBits.size();
        std::vector<uint8_t> tmsBytes((total + 7) / 8), tdiBytes(tmsBytes.size()), tdoBytes(tmsBytes.size());
        for (size_t i = 0; i < total; ++i) {
            tmsBytes[i / 8] |= uint8_t(tmsBits[i] << (i % 8));
            tdiBytes[i / 8] |= uint8_t(tdiBits[i] << (i % 8));
        }
        if (KESTRIX_CALL(library, KESTRIXARM_JTAG_StoreGetRaw)(tdiBytes.data(), tdoBytes.data(), tmsBytes.data(),
                                                                unsigned(total)) < 0)
            return false;
        for (unsigned k = 0; k < count; ++k) {
            const size_t bit = header + before + k;
            const bool level = tdoBytes[bit / 8] >> (bit % 8) & 1;
            const unsigned char mask = (unsigned char)(0x80 >> (k % 8));
            tdo[k / 8] = (unsigned char)(level ? tdo[k / 8] | mask : tdo[k / 8] & ~mask);
        }
        return true;
    });
}

bool KestrixDebugInterface::resetDebugInterface()
{
    if (interfaceType != JTAG)
        return true;
    unsigned char tdi = 0, tms = 0x1F, tdo = 0;
    return cycleJTAG(&tdi, &tms, &tdo, 6);
}

bool KestrixDebugInterface::resetTarget(int delay)
{
    return error.guard([&] {
        KESTRIX_CALL(library, KESTRIXARM_SetResetDelay)(delay);
        KESTRIX_CALL(library, KESTRIXARM_SetResetType)(callbacks ? callbacks->propertyIntValue(properties[ResetType]) : 0);
        return KESTRIX_CALL(library, KESTRIXARM_Reset)() >= 0 || error.fail("Failed to reset target");
    });
}

bool KestrixDebugInterface::setNSRST(bool asserted)
{
    return error.guard([&] {
        if (asserted)
            KESTRIX_CALL(library, KESTRIXARM_SetRESET)();
        else
            KESTRIX_CALL(library, KESTRIXARM_ClrRESET)();
        return true;
    });
}

bool KestrixDebugInterface::eraseChip()
{
    return error.guard([&] { return KESTRIX_CALL(library, KESTRIX_EraseChip)() >= 0; });
}

bool KestrixDebugInterface::canLoad()
{
    const std::string use = text(UseFlashLoader);
    return use == "Yes" || (use == "Auto" && knownDevice);
}

void KestrixDebugInterface::setAccessPort(unsigned port)
{
    error.guard([&] {
        const std::string reply = command("CORESIGHT_SetIndexAHBAPToUse = " + std::to_string(port));
        if (!reply.empty() && callbacks)
            callbacks->message(reply.c_str(), false);
        return true;
    });
}

bool KestrixDebugInterface::loadBytes(unsigned address, unsigned size, const unsigned char *data, bool last)
{
    return error.guard([&] {
        if (!downloading) {
            KESTRIX_CALL(library, KESTRIXARM_BeginDownload)(0);
            downloading = true;
        }
        if (KESTRIX_CALL(library, KESTRIXARM_WriteMem)(address, size, data) < 0)
            return error.fail("Failed to write memory.\n");
        if (!last)
            return true;
        downloading = false;
        const int result = KESTRIX_CALL(library, KESTRIXARM_EndDownload)();
        if (result >= 0)
            return true;
        static const char *const phases[] = {"Generic error.", "Error during compare phase.",
                                             "Error during program/erase phase.", "Error during verification phase."};
        if (result >= -4)
            return error.fail("Failed to download application.\n%s\nPlease check Kestrix and target connection.",
                              phases[-result - 1]);
        return error.fail("Failed to download application.\nUndocumented error\n");
    });
}

bool KestrixDebugInterface::poll()
{
    return error.guard([&] {
        if (pcSampling) {
            std::vector<uint32_t> records(32768 / 4);
            const int bytes = KESTRIX_CALL(library, KESTRIX_HSS_Read)(records.data(), 32768);
            for (int i = 0; i + 1 < bytes / 4; i += 2)
                if (records[size_t(i) + 1] != 0xFFFFFFFF && callbacks)
                    callbacks->addPCSample(records[size_t(i) + 1]);
        }
        if (traceRunning && traceKind == TraceSWO)
            collectSWOData();
        if (traceRunning && traceKind == TraceProbe)
            collectExecutionCounts();
        return KESTRIX_CALL(library, KESTRIXARM_IsHalted)() == 1;
    });
}

void KestrixDebugInterface::enablePCSampling(bool enable)
{
    error.guard([&] {
        if (enable) {
            unsigned char variable[16] = {};
            const uint32_t address = 0xE000101C, size = 4;
            std::memcpy(variable, &address, 4);
            std::memcpy(variable + 4, &size, 4);
            KESTRIX_CALL(library, KESTRIX_HSS_Start)(variable, 1, 1000, 0);
            pcSampling = true;
        } else if (pcSampling) {
            KESTRIX_CALL(library, KESTRIX_HSS_Stop)();
            pcSampling = false;
        }
        return true;
    });
}

bool KestrixDebugInterface::canExecutionCount()
{
    if (traceKind != TraceProbe)
        return false;
    uint32_t capability = 0;
    return error.guard([&] {
        KESTRIX_CALL(library, KESTRIXARM_RAWTRACE_Control)(4, &capability);
        return (capability & 0x20) != 0;
    });
}

bool KestrixDebugInterface::canRTT()
{
    const std::string use = text(UseRTT);
    return use == "Yes" || (use == "Auto" && (coreType >= 100 || (coreType >= 12 && coreType <= 23)));
}

void KestrixDebugInterface::enableRTT(bool enable, unsigned controlBlock)
{
    error.guard([&] {
        uint32_t record[4] = {};
        if (enable) {
            record[0] = controlBlock;
            KESTRIX_CALL(library, KESTRIX_RTTERMINAL_Control)(0, record);
            rttStarted = true;
        } else if (rttStarted) {
            KESTRIX_CALL(library, KESTRIX_RTTERMINAL_Control)(1, record);
            rttStarted = false;
        }
        return true;
    });
}

int KestrixDebugInterface::readRTTChannel(int channel, char *buffer, int size)
{
    int result = -1;
    error.guard([&] {
        result = KESTRIX_CALL(library, KESTRIX_RTTERMINAL_Read)(unsigned(channel), buffer, unsigned(size));
        return true;
    });
    return result;
}

void KestrixDebugInterface::writeRTTChannel(int channel, char *data, int length)
{
    error.guard([&] {
        KESTRIX_CALL(library, KESTRIX_RTTERMINAL_Write)(unsigned(channel), data, unsigned(length));
        return true;
    });
}

void KestrixDebugInterface::clearTracePoints()
{
    error.guard([&] {
        KESTRIX_CALL(library, KESTRIX_STRACE_Control)(2, nullptr);
        return true;
    });
}

bool KestrixDebugInterface::setTracePoint(unsigned address, bool start)
{
    return error.guard([&] {
        unsigned char record[40] = {};
        record[0] = 40;
        record[5] = start ? 0 : 1;
        std::memcpy(record + 8, &address, 4);
        return KESTRIX_CALL(library, KESTRIX_STRACE_Control)(0, record) >= 0;
    });
}

bool KestrixDebugInterface::setBreakpoint(unsigned address)
{
    return error.guard([&] {
        const uint32_t at = address & ~1u;
        for (const auto &entry : codeBreakpoints)
            if (entry.first == at)
                return true;
        const int handle = KESTRIX_CALL(library, KESTRIXARM_SetBPEx)(at, address & 1 ? 0xFFFFFFF2 : 0xFFFFFFF1);
        if (handle < 1)
            return error.fail("Not enough hardware instruction breakpoints");
        codeBreakpoints.emplace_back(at, handle);
        return true;
    });
}

bool KestrixDebugInterface::clearBreakpoint(unsigned address)
{
    return error.guard([&] {
        const uint32_t at = address & ~1u;
        auto found = std::find_if(codeBreakpoints.begin(), codeBreakpoints.end(),
                                  [at](const auto &entry) { return entry.first == at; });
        if (found == codeBreakpoints.end())
            return false;
        const int handle = found->second;
        codeBreakpoints.erase(found);
        return KESTRIX_CALL(library, KESTRIXARM_ClrBPEx)(handle) == 0;
    });
}

bool KestrixDebugInterface::setDataBreakpoint(unsigned address, unsigned addressMask, unsigned value,
                                              unsigned valueMask, unsigned access)
{
    return error.guard([&] {
        for (const auto &entry : dataBreakpoints)
            if (entry.first == address)
                return true;
        KestrixDataEvent event{};
        event.size = sizeof event;
        event.type = 1;
        event.address = address;
        event.addressMask = addressMask;
        event.data = value;
        event.dataMask = valueMask;
        const unsigned sizes = access & 7;
        if (sizes == 7) {
            event.access = 0;
            event.accessMask = 0x16;
        } else if ((sizes & 1) || sizes == 0) {
            event.access = 0;
            event.accessMask = 0x10;
        } else if (sizes & 2) {
            event.access = 2;
            event.accessMask = 0x10;
        } else {
            event.access = 4;
            event.accessMask = 0x10;
        }
        const bool read = access & 8, write = access & 0x10;
        if (read && write)
            event.accessMask |= 1;
        else if (write)
            event.access |= 1;
        unsigned handle = 0;
        const int result = KESTRIX_CALL(library, KESTRIXARM_SetDataEvent)(&event, &handle);
        if (result == 0) {
            dataBreakpoints.emplace_back(address, handle);
            return true;
        }
        static const std::pair<unsigned, const char *> texts[] = {
            {0x80000000, "KESTRIXARM_EVENT_ERR_UNKNOWN"}, {0x80000001, "KESTRIXARM_EVENT_ERR_NO_MORE_EVENTS"},
            {0x80000002, "KESTRIXARM_EVENT_ERR_NO_MORE_ADDR_COMP"}, {0x80000004, "KESTRIXARM_EVENT_ERR_NO_MORE_DATA_COMP"},
            {0x80000020, "KESTRIXARM_EVENT_ERR_INVALID_ADDR_MASK"}, {0x80000040, "KESTRIXARM_EVENT_ERR_INVALID_DATA_MASK"},
            {0x80000080, "KESTRIXARM_EVENT_ERR_INVALID_ACCESS_MASK"},
        };
        for (const auto &[code, name] : texts)
            if (unsigned(result) == code)
                return error.fail("%s", name);
        return false;
    });
}

bool KestrixDebugInterface::clearDataBreakpoint(unsigned address)
{
    return error.guard([&] {
        auto found = std::find_if(dataBreakpoints.begin(), dataBreakpoints.end(),
                                  [address](const auto &entry) { return entry.first == address; });
        if (found == dataBreakpoints.end())
            return false;
        const unsigned handle = found->second;
        dataBreakpoints.erase(found);
        return KESTRIX_CALL(library, KESTRIXARM_ClrDataEvent)(handle) == 0;
    });
}

bool KestrixDebugInterface::setVectorCatch(unsigned mask)
{
    if (isAArch32(coreType))
        return false;
    return error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_WriteVectorCatch)(mask) >= 0; });
}

bool KestrixDebugInterface::getStoppedReason(bool &halted, bool &breakpoint, bool &watchpoint, unsigned &vector)
{
    return error.guard([&] {
        KestrixStopReason reason{};
        if (KESTRIX_CALL(library, KESTRIXARM_GetMOEs)(&reason, 1) == 0)
            return false;
        switch (reason.reason) {
        case 0: halted = true; break;
        case 1: breakpoint = true; break;
        case 2: watchpoint = true; break;
        case 3: vector = 1; break;
        default: break;
        }
        return true;
    });
}

bool KestrixDebugInterface::writeDCCWords(unsigned count, const unsigned *data, unsigned timeout)
{
    return error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_WriteDCC)(data, count, int(timeout)) >= 0; });
}

bool KestrixDebugInterface::readDCCWords(unsigned count, unsigned *data, unsigned timeout)
{
    return error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_ReadDCC)(data, count, int(timeout)) >= 0; });
}

unsigned KestrixDebugInterface::getAutoSWOSpeed(unsigned cpuClock)
{
    unsigned speed = 0;
    error.guard([&] {
        if (KESTRIX_CALL(library, KESTRIXARM_SWO_GetCompatibleSpeeds)(cpuClock, 0, &speed, 1) != 1)
            speed = 0;
        return true;
    });
    return speed;
}

void KestrixDebugInterface::cycleCountEnable(bool enable, bool reset)
{
    if (reset)
        lastCycleCount = 0;
    cycleCounting = enable;
}

bool KestrixDebugInterface::setDebugInterfaceProperty(const char *name, unsigned value)
{
    char line[1024];
    std::snprintf(line, sizeof line, "%s=0x%x", name, value);
    error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_ExecCommand)(line, nullptr, 0), true; });
    return true;
}

bool KestrixDebugInterface::setDebugInterfaceProperty2(const char *name1, unsigned value1, const char *name2,
                                                       unsigned value2)
{
    char line[1024];
    std::snprintf(line, sizeof line, "%s=0x%x %s=%d", name1, value1, name2, int(value2));
    error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_ExecCommand)(line, nullptr, 0), true; });
    return true;
}

bool KestrixDebugInterface::setDebugInterfaceProperty3(const char *name1, unsigned value1, const char *name2,
                                                       unsigned value2, const char *name3, unsigned value3)
{
    char line[1024];
    std::snprintf(line, sizeof line, "%s=0x%x %s=%d %s=%d", name1, value1, name2, int(value2), name3, int(value3));
    error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_ExecCommand)(line, nullptr, 0), true; });
    return true;
}

bool KestrixDebugInterface::canTrace(TraceInterfaceType type)
{
    switch (type) {
    case TraceETB: return canLoad();
    case TraceSWO: return capabilities & SerialWireOutput;
    case TraceTracePort: return capabilities & (coreType > 11 ? TracePort : LegacyTracePort);
    case TraceProbe: return yes(UseSTRACE);
    default: return false;
    }
}

bool KestrixDebugInterface::setTraceAddressRanges(int count, unsigned *starts, unsigned *ends)
{
    if (count > 0) {
        traceStart = starts[0];
        traceEnd = ends[0];
    }
    return true;
}

bool KestrixDebugInterface::startTraceCapture(TraceInterfaceType type, unsigned a, unsigned b)
{
    return error.guard([&] {
        if (coreType <= 11)
            return startTraceUnit(type);
        traceKind = type;
        traceRunning = true;
        int last = 0;
        switch (type) {
        case TraceETB:
            KESTRIX_CALL(library, KESTRIXARM_SelectTraceSource)(0);
            last = KESTRIX_CALL(library, KESTRIXARM_RAWTRACE_Control)(0, nullptr);
            break;
        case TraceTracePort: {
            uint32_t mask = a == 1 ? 3 : a == 2 ? 12 : 48;
            KESTRIX_CALL(library, KESTRIXARM_SelectTraceSource)(1);
            KESTRIX_CALL(library, KESTRIXARM_RAWTRACE_Control)(32, &mask);
            last = KESTRIX_CALL(library, KESTRIXARM_RAWTRACE_Control)(0, nullptr);
            break;
        }
        case TraceSWO: {
            unsigned control = 0, enable = 0;
            readWords(ITMTraceControl, 1, &control);
            readWords(ITMTraceEnable, 1, &enable);
            KESTRIX_CALL(library, KESTRIXARM_SWO_EnableTarget)(a, b, 0, enable);
            writeWords(ITMTraceControl, 1, &control);
            uint32_t record[3] = {12, 0, b};
            last = KESTRIX_CALL(library, KESTRIXARM_SWO_Control)(0, record);
            break;
        }
        case TraceProbe: {
            if (a == 1 || a == 2 || a == 4) {
                KESTRIX_CALL(library, KESTRIXARM_SelectTraceSource)(1);
                KESTRIX_CALL(library, KESTRIX_STRACE_Config)(("PortWidth=" + std::to_string(a)).c_str());
            } else if (a == 0) {
                KESTRIX_CALL(library, KESTRIXARM_SelectTraceSource)(0);
            } else {
                KESTRIX_CALL(library, KESTRIXARM_SelectTraceSource)(2);
                uint32_t buffer = b;
                KESTRIX_CALL(library, KESTRIX_STRACE_Control)(3, &buffer);
                if (b)
                    command("CORESIGHT_SetMTBBufBaseAddr = 0x" + [&] {
                        char hex[16];
                        std::snprintf(hex, sizeof hex, "%x", b);
                        return std::string(hex);
                    }());
            }
            last = KESTRIX_CALL(library, KESTRIX_STRACE_Start)();
            break;
        }
        }
        return last >= 0;
    });
}

void KestrixDebugInterface::collectSWOData()
{
    const int waiting = KESTRIX_CALL(library, KESTRIXARM_SWO_Control)(10, nullptr);
    if (waiting <= 0)
        return;
    std::vector<uint8_t> bytes(static_cast<size_t>(waiting));
    unsigned count = unsigned(waiting);
    KESTRIX_CALL(library, KESTRIXARM_SWO_Read)(bytes.data(), 0, &count);
    KESTRIX_CALL(library, KESTRIXARM_SWO_Control)(2, &count);
    if (callbacks)
        callbacks->decodeSWOData(bytes.data(), std::min<unsigned>(count, unsigned(bytes.size())));
}

void KestrixDebugInterface::collectExecutionCounts()
{
    const unsigned n = traceEnd - traceStart;
    if (n == 0)
        return;
    std::vector<uint64_t> counters(size_t(n) + 2);
    if (KESTRIX_CALL(library, KESTRIX_STRACE_GetInstStats)(counters.data(), traceStart, n + 2, 8, 10) < 1 ||
        n / 2 == 1)
        return;
    for (unsigned i = 0; i + 2 <= n / 2; ++i)
        if (counters[i] && callbacks)
            callbacks->addExecutionCount(traceStart + 2 * i, unsigned(counters[i]));
}

void KestrixDebugInterface::stopTraceCapture()
{
    if (!traceRunning)
        return;
    error.guard([&] {
        if (coreType <= 11)
            return stopTraceUnit();
        if (traceKind == TraceETB || traceKind == TraceTracePort) {
            traceBytes = std::min(KESTRIX_CALL(library, KESTRIXARM_RAWTRACE_Control)(1, nullptr), traceBufferLimit());
        } else if (traceKind == TraceSWO) {
            KESTRIX_CALL(library, KESTRIXARM_SWO_Control)(1, nullptr);
            collectSWOData();
            unsigned enable = 0;
            readWords(ITMTraceEnable, 1, &enable);
            KESTRIX_CALL(library, KESTRIXARM_SWO_DisableTarget)(enable);
        } else {
            KESTRIX_CALL(library, KESTRIX_STRACE_Stop)();
            collectExecutionCounts();
            traceBytes = 0x100000;
        }
        return traceBytes >= 0;
    });
    traceRunning = false;
}

void KestrixDebugInterface::getTraceData(unsigned char **data, unsigned *length)
{
    *data = nullptr;
    *length = 0;
    error.guard([&] {
        if (coreType <= 11)
            return readTraceUnit(data, length), true;
        if (traceBytes <= 0 || traceKind == TraceSWO)
            return true;
        const unsigned total = unsigned(traceBytes);
        auto *buffer = static_cast<unsigned char *>(std::calloc(total, 1));
        if (!buffer)
            return error.fail("out of memory");
        if (callbacks)
            callbacks->startProgress("$Extracting trace data", total);
        unsigned done = 0;
        if (traceKind == TraceProbe) {
            std::vector<uint32_t> items(16384);
            while (done < total) {
                const int read = KESTRIX_CALL(library, KESTRIX_STRACE_Read)(items.data(), 16384);
                if (read < 1)
                    break;
                const unsigned bytes = std::min(unsigned(read) * 4, total - done);
                std::memcpy(buffer + done, items.data(), bytes);
                done += bytes;
                if (callbacks)
                    callbacks->updateProgress(done);
            }
        } else {
            // The on-chip buffer hands the newest bytes first: they fill the buffer from its end.
            std::vector<uint8_t> chunk(65536);
            while (done < total) {
                const int read = KESTRIX_CALL(library, KESTRIXARM_RAWTRACE_Read)(chunk.data(), std::min(total - done, 65536u));
                if (read <= 0)
                    break;
                for (int i = 0; i < read && done < total; ++i)
                    buffer[total - 1 - done++] = chunk[size_t(i)];
                if (callbacks)
                    callbacks->updateProgress(done);
            }
            // A short read leaves its bytes at the buffer's end: they are what is handed out.
            if (done < total)
                std::memmove(buffer, buffer + (total - done), done);
        }
        *data = buffer;
        *length = done;
        if (callbacks)
            callbacks->finishProgress();
        traceBytes = 0;
        return true;
    });
}

void KestrixDebugInterface::releaseTraceData(unsigned char *data)
{
    std::free(data);
}
