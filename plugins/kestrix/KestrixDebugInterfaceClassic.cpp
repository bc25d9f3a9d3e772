// The Kestrix plug-in on ARM7, ARM9 and ARM11 cores: their debug registers (EmbeddedICE, ETM and
// ETB windows on ARM7/ARM9, scan chains of the ARM11 debug TAP) and trace through the probe's own
// trace unit.
#include "KestrixDebugInterface.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr unsigned EmbeddedICEEnd = 0x1000, ETMEnd = 0x2000;
constexpr unsigned MonitorModeEnable = 1u << 4;
enum ARM11Instruction : unsigned { EXTEST = 0, SCAN_N = 2, INTEST = 12 };
enum TraceUnitCommand : unsigned {
    TraceStart = 0, TraceStop = 1, TraceFlush = 2, TraceSetCapacity = 17, TraceSetSize = 18, TraceGetCapacity = 20,
    TraceSetFormat = 32, TraceRegionCount = 48, TraceRegionInfo = 49,
};

// Scan data as the plug-in interface lays it out: bit k is bit 7 - (k mod 8) of byte k / 8.
std::vector<unsigned char> scanBits(uint64_t value, unsigned length)
{
    std::vector<unsigned char> bytes((length + 7) / 8);
    for (unsigned k = 0; k < length; ++k)
        if (value >> k & 1)
            bytes[k / 8] |= (unsigned char)(0x80 >> (k % 8));
    return bytes;
}

uint64_t scanValue(const std::vector<unsigned char> &bytes, unsigned length)
{
    uint64_t value = 0;
    for (unsigned k = 0; k < length; ++k)
        if (bytes[k / 8] & (0x80 >> (k % 8)))
            value |= uint64_t(1) << k;
    return value;
}

} // namespace

bool KestrixDebugInterface::classicRegister(unsigned reg, unsigned count, unsigned *values, bool write,
                                            unsigned &done)
{
    if (reg < EmbeddedICEEnd) {
        for (; done < count; ++done) {
            if (!write) {
                values[done] = KESTRIX_CALL(library, KESTRIXARM_ReadICEReg)(int(reg));
                continue;
            }
            if (KESTRIX_CALL(library, KESTRIXARM_WriteICEReg)(int(reg), values[done], 0) < 0)
                return false;
            // The library must know whether debug exceptions enter monitor mode or halt the core.
            if (reg == 0)
                command(values[done] & MonitorModeEnable ? "EnableMonitorModeDebug" : "DisableMonitorModeDebug", 256);
        }
        return true;
    }
    if (reg < ETMEnd) {
        if (!KESTRIX_CALL(library, KESTRIXARM_ETM_IsPresent)())
            return false;
        for (; done < count; ++done)
            if (write)
                KESTRIX_CALL(library, KESTRIXARM_ETM_WriteReg)(reg - EmbeddedICEEnd, values[done], 0);
            else
                values[done] = KESTRIX_CALL(library, KESTRIXARM_ETM_ReadReg)(reg - EmbeddedICEEnd);
        return true;
    }
    if (!KESTRIX_CALL(library, KESTRIXARM_ETB_IsPresent)())
        return false;
    // A burst reads the buffer's RAM through its one data register.
    for (; done < count; ++done)
        if (write)
            KESTRIX_CALL(library, KESTRIXARM_ETB_WriteReg)(reg - ETMEnd, values[done], 0);
        else
            values[done] = KESTRIX_CALL(library, KESTRIXARM_ETB_ReadReg)(reg - ETMEnd);
    return true;
}

uint64_t KestrixDebugInterface::arm11Scan(bool instruction, unsigned length, uint64_t value)
{
    std::vector<unsigned char> in = scanBits(value, length), out(in.size());
    const unsigned before = instruction ? chain[0] : chain[2], after = instruction ? chain[1] : chain[3];
    if (!scanJTAG(instruction, before, after, length, in.data(), out.data()))
        throw HException(error.text());
    return scanValue(out, length);
}

void KestrixDebugInterface::arm11SelectChain(unsigned number, unsigned instruction)
{
    arm11Scan(true, 5, SCAN_N);
    arm11Scan(false, 5, number);
    arm11Scan(true, 5, instruction);
}

void KestrixDebugInterface::arm11Register(unsigned reg, unsigned &value, bool write)
{
    if (!write && (reg == 0 || reg == 1 || reg == 5)) {
        arm11SelectChain(reg, INTEST);
        value = uint32_t(arm11Scan(false, reg == 1 ? 32 : reg == 0 ? 40 : 34, 0));
        return;
    }
    // The status and control register (1) is written through its own chain: chain 7 does not
    // write it, and the host's layer enters halting debug mode there.
    if (write && (reg == 0 || reg == 1 || reg == 5)) {
        arm11SelectChain(reg == 5 ? 5 : 1, EXTEST);
        arm11Scan(false, reg == 5 ? 34 : 32, value);
        return;
    }
    // Chain 7 takes a register number and returns its value one scan later.
    arm11SelectChain(7, EXTEST);
    const uint64_t direction = write ? 1 : 0, data = uint64_t(write ? value : 0) << 1;
    arm11Scan(false, 40, direction | data | uint64_t(reg & 0x7F) << 33);
    const uint64_t result = arm11Scan(false, 40, direction | data);
    if (!write)
        value = uint32_t(result >> 1);
}

int KestrixDebugInterface::traceBufferLimit()
{
    return callbacks ? callbacks->propertyIntValue(properties[TraceBufferSize]) : 65536;
}

bool KestrixDebugInterface::startTraceUnit(TraceInterfaceType type)
{
    auto control = KESTRIX_CALL(library, KESTRIXARM_TRACE_Control);
    unsigned size = 0;
    control(TraceGetCapacity, &size);
    size = std::min(size, unsigned(std::max(traceBufferLimit(), 0)));
    control(TraceSetSize, &size);
    control(TraceSetCapacity, &size);
    // The ETM's port size picks the format; bit 13 marks a half-rate clocked port.
    static const unsigned formats[4] = {65, 66, 68, 64};
    const unsigned etm = KESTRIX_CALL(library, KESTRIXARM_ETM_ReadReg)(0);
    unsigned format = formats[etm >> 4 & 3] | (etm & (1u << 13) ? 32 : 0);
    control(TraceSetFormat, &format);
    control(TraceFlush, nullptr);
    traceKind = type;
    traceRunning = true;
    return control(TraceStart, nullptr) == 0;
}

bool KestrixDebugInterface::stopTraceUnit()
{
    return KESTRIX_CALL(library, KESTRIXARM_TRACE_Control)(TraceStop, nullptr) == 0;
}

void KestrixDebugInterface::readTraceUnit(unsigned char **data, unsigned *length)
{
    auto control = KESTRIX_CALL(library, KESTRIXARM_TRACE_Control);
    unsigned regions = 0;
    control(TraceRegionCount, &regions);
    if (regions == 0)
        return;
    KestrixTraceRegion region{};
    region.size = sizeof region;
    region.region = 0;
    control(TraceRegionInfo, reinterpret_cast<unsigned *>(&region));
    const unsigned samples = region.sampleCount;
    auto *buffer = static_cast<uint32_t *>(std::calloc(std::max(samples, 1u), 4));
    if (!buffer)
        throw HException("out of memory");
    unsigned count = samples;
    KESTRIX_CALL(library, KESTRIXARM_TRACE_Read)(buffer, region.firstSample, &count);
    *data = reinterpret_cast<unsigned char *>(buffer);
    *length = 4 * std::min(count, samples);
}
