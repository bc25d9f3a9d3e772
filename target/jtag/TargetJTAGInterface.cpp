#include "TargetJTAGInterface.h"
#include "JTAGDeviceIdentification.h"
#include "target/options/JTAGChainPropertyClasses.h"
#include "target/options/TargetPropertyRun.h"

#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptFunction.h"
#include "target/core/TargetScriptCall.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyClass.h"

#include <algorithm>
#include <vector>

namespace {

const TargetScriptFunction functions[] = {
    {1000, "selectDevice", 4, "<b>TargetInterface.selectDevice(irPre, irPost, drPre, drPost)</b> sets the instruction and data register (number of devices) pre and post bits."},
    {1001, "packScanChain", 3, "<b>TargetInterface.packScanChain(data, lsb, msb)</b> packs data from lsb (least significant bit) to msb (most significant bit) into internal buffer."},
    {1002, "unpackScanChain", 2, "<b>TargetInterface.unpackScanChain(lsb, msb)</b> unpacks data from lsb (least significant bit) to msb (most significant bit) from internal buffer and returns the result."},
    {1003, "fillScanChain", 3, "<b>TargetInterface.fillScanChain(bool, lsb, msb)</b> sets bits from lsb (least significant bit) to msb (most significant bit) in internal buffer to bool value."},
    {1004, "scanIR", 2, "<b>TargetInterface.scanIR(length, count)</b> scans length bits from the internal buffer into the instruction register and puts the result into the internal buffer (count specifies the number of times the function is done)."},
    {1005, "scanDR", 2, "<b>TargetInterface.scanDR(length, count)</b> scans length bits from the internal buffer into the data register and puts the result into the internal buffer (count specifies the number of times the function is done)."},
    {1009, "cycleTCK", 1, "<b>TargetInterface.cycleTCK(n)</b> provide n TCK clock cycles."},
    {1010, "setTCK", 1, "<b>TargetInterface.setTCK(n)</b> clear/set TCK signal."},
    {1006, "setTMS", 1, "<b>TargetInterface.setTMS(v)</b> clear/set TMS signal."},
    {1007, "setTDI", 1, "<b>TargetInterface.setTDI(v)</b> clear/set TDI signal."},
    {1008, "getTDO", 0, "<b>TargetInterface.getTDO()</b> return the TDO signal."},
};

constexpr unsigned MaxChainScan = 8192;
constexpr unsigned MaxChainDevices = 256;

} // namespace

TargetJTAGInterface::TargetJTAGInterface(TargetInterface *hardwareTarget) : hardwareTarget(hardwareTarget) {}

TargetJTAGInterface::~TargetJTAGInterface() = default;

bool TargetJTAGInterface::jtagAvailable() { return true; }

void TargetJTAGInterface::resetTAP()
{
    gotoTestLogicReset();
    gotoRunTestIdle();
}

unsigned TargetJTAGInterface::maximumScanLength() { return MaxChainScan; }

void TargetJTAGInterface::cycleTCK(unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        clockTCK();
}

void TargetJTAGInterface::setTCK(bool) {}

void TargetJTAGInterface::gotoTestLogicReset()
{
    setTMS(true);
    cycleTCK(6);
}

void TargetJTAGInterface::gotoRunTestIdle()
{
    setTMS(false);
    clockTCK();
}

void TargetJTAGInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    registerScriptFunctionTable(*hardwareTarget, context, object, "TargetJTAGInterface.prototype.", functions);
}

bool TargetJTAGInterface::callScriptFunction(TargetInterfaceHelperFunctions *helper, ESContext *,
                                             const TargetScriptCall &call, ESValue *result)
{
    auto arg = [&](int i) { return unsigned(helper->argUnsigned(call, i, 0)); };
    switch (helper->callId(call)) {
    case 1000:
        selectDevice(arg(0), arg(1), arg(2), arg(3));
        return true;
    case 1001:
        packScanChain(arg(0), arg(1), arg(2));
        return true;
    case 1002:
        helper->setNumber(result, unpackScanChain(arg(0), arg(1)));
        return true;
    case 1003:
        fillScanChain(helper->argBoolean(call, 0), arg(1), arg(2));
        return true;
    case 1004:
        scanIR(arg(0), arg(1));
        return true;
    case 1005:
        scanDR(arg(0), arg(1));
        return true;
    case 1006:
        setTMS(arg(0) != 0);
        return true;
    case 1007:
        setTDI(arg(0) != 0);
        return true;
    case 1008:
        helper->setNumber(result, getTDO() ? 1 : 0);
        return true;
    case 1009:
        cycleTCK(arg(0));
        return true;
    case 1010:
        setTCK(arg(0) != 0);
        return true;
    default:
        return false;
    }
}

unsigned TargetJTAGInterface::measureChainLength(bool ir)
{
    const unsigned length = std::min(maximumScanLength(), MaxChainScan) & ~1u;
    const unsigned half = length / 2;
    if (half == 0)
        return 0;
    fillScanChain(false, 0, half - 1);
    fillScanChain(true, half, length - 1);
    if (ir)
        scanIR(length, 1);
    else
        scanDR(length, 1);
    for (unsigned i = 0; i < half; ++i)
        if (unpackScanChain(half + i, half + i) != 0)
            return i;
    return 0;
}

unsigned TargetJTAGInterface::scanChain(std::vector<JTAGChainDevice> &devices, unsigned &totalIRLength)
{
    devices.clear();
    beginScans();
    resetTAP();
    totalIRLength = measureChainLength(true);
    // The IR measurement left every device in BYPASS: one DR bit each.
    unsigned count = measureChainLength(false);
    endScans();
    if (count == 0)
        return 0;
    count = std::min(count, MaxChainDevices);

    // After a TAP reset a device shows its IDCODE, whose bit 0 is 1, or a bypass bit of 0.
    beginScans();
    resetTAP();
    fillScanChain(false, 0, count * 32 - 1);
    scanDR(count * 32, 1);
    endScans();
    unsigned position = 0;
    for (unsigned i = 0; i < count; ++i) {
        JTAGChainDevice device;
        if (unpackScanChain(position, position) != 0) {
            device.idcode = unpackScanChain(position, position + 31);
            position += 32;
        } else {
            position += 1;
        }
        devices.push_back(device);
    }

    // Measuring again leaves the captured instruction registers in the buffer, device 0's first.
    beginScans();
    resetTAP();
    totalIRLength = measureChainLength(true);
    endScans();
    const int total = int(totalIRLength);
    int sum = 0;
    for (unsigned j = 0; j < count; ++j) {
        JTAGChainDevice &device = devices[j];
        identifyJTAGDevice(device.idcode, device.type, device.name, device.manufacturer, device.irLength);
        if (device.irLength < 0) {
            // Every compliant device captures a 1 in its lowest IR bit: the next 1 starts the next device.
            device.irLengthGuessed = true;
            if (j + 1 == count) {
                device.irLength = total - sum;
            } else if (sum + 1 >= total) {
                device.irLength = 1;
            } else {
                device.irLength = total - sum;
                for (int bit = sum + 1; bit < total; ++bit)
                    if (unpackScanChain(unsigned(bit), unsigned(bit)) != 0) {
                        device.irLength = bit - sum;
                        break;
                    }
            }
        }
        for (int k = 0; k < std::min(device.irLength, 32); ++k)
            if (sum + k >= 0 && unpackScanChain(unsigned(sum + k), unsigned(sum + k)) != 0)
                device.irCapture |= 1u << k;
        device.devicesAfter = int(j);
        device.devicesBefore = int(count - j - 1);
        device.irBitsAfter = sum;
        device.irBitsBefore = total - device.irLength - sum;
        sum += device.irLength;
    }
    return count;
}

void TargetInterface::registerJTAGChainProperties(ProjectSystem *projectSystem)
{
    const std::vector<PropertyClass *> &rows = JTAGChainPropertyClasses::classes();
    registerPropertyRun(projectSystem, rows, 0, int(rows.size()), false, AnyArchitecture);
}

namespace {

unsigned padBits(TargetJTAGInterface *jtag, const char *propertyName)
{
    return jtag->target()->getProjectProperty(propertyName, false).toUInt(nullptr, 10);
}

} // namespace

unsigned TargetInterface::jtagPadPreIR(TargetJTAGInterface *jtag)
{
    return padBits(jtag, "arm_linker_jtag_pad_pre_ir");
}

unsigned TargetInterface::jtagPadPostIR(TargetJTAGInterface *jtag)
{
    return padBits(jtag, "arm_linker_jtag_pad_post_ir");
}

unsigned TargetInterface::jtagPadPreDR(TargetJTAGInterface *jtag)
{
    return padBits(jtag, "arm_linker_jtag_pad_pre_dr");
}

unsigned TargetInterface::jtagPadPostDR(TargetJTAGInterface *jtag)
{
    return padBits(jtag, "arm_linker_jtag_pad_post_dr");
}
