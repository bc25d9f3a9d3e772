/*
 * Implements a hardware target over an adapter that is reached through the function table in
 * record: scans, pin levels, clock and configuration all end in calls through it, so it must be
 * filled in before they are used. The user's settings sit in two parallel arrays, classes and
 * values, indexed by PropertyIndex. adapterConfig turns those settings and the JTAG pads into the
 * adapter's configuration, and createDebugInterface chooses the layer for the core and gives it
 * the same record. Scans work on one shared buffer: pack or fill it, scan, then unpack.
 */
#include "TaviskARMTargetInterface.h"

#include "HException.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/adapters/ARMDBits.h"
#include "target/adapters/ARMDStream.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/debug/TaviskARM11DebugInterface.h"
#include "target/debug/TaviskARMDIDebugInterface.h"
#include "target/debug/TaviskARMXScaleDebugInterface.h"
#include "target/debug/TaviskARMv7ARDebugInterface.h"
#include "target/debug/TaviskARMv8ADebugInterface.h"
#include "target/debug/TaviskARMv7MDebugInterface.h"

#include <QElapsedTimer>

namespace {

const char fastMemoryHelp[] =
    "Specifies whether fast memory accesses should be used for ARM7, ARM9 and Cortex-M3 targets. With this option "
    "set to <b>Yes</b> the target interface will not wait for a memory access to complete before moving onto the "
    "next - this means it relies on the JTAG interface being slower than the memory interface. If your target is "
    "running slowly, or has slow memory you may experience problems reading from or writing to memory with this "
    "option enabled in which case you should set this option to <b>No</b>. The default setting of this property "
    "on this target interface is <b>Yes</b>, this is because the implementation of slow memory accesses is "
    "considerably slower than fast accesses on this target interface - if you experience problems reading from or "
    "writing to memory you may find you achieve better performance by reducing the JTAG clock frequency using the "
    "<b>JTAG Clock Divider</b> property rather than disabling this option.";

// Puts the arguments into the order PropertyClass takes for a number. zeroText is the wording for
// 0 where 0 has a meaning of its own, as for a speed; the others pass an empty text.
std::unique_ptr<PropertyClass> integerClass(const char *name, const char *group, const char *display, int minimum,
                                            int maximum, int defaultNumber, const char *unit, const char *zeroText,
                                            const char *help)
{
    return std::make_unique<PropertyClass>(name, PropertyType::Integer, minimum, maximum, QString(), group, display,
                                           help, defaultNumber, unit, zeroText, 0);
}

// Waits until RTCK reads `level`; false once more than the time-out has passed.
bool waitForRTCK(ARMDRecord &record, int level, unsigned timeoutMs)
{
    // Both sides are reduced to true or false, so any non-zero reading counts as high. The pin is
    // read before the clock is checked, so a line already at the level succeeds even with a
    // time-out of 0.
    QElapsedTimer clock;
    clock.start();
    while ((record.ARMD_getRTCK(&record) != 0) != (level != 0))
        if (clock.elapsed() > qint64(timeoutMs))
            return false;
    return true;
}

} // namespace

TaviskARMTargetInterface::TaviskARMTargetInterface(const QString &name, TargetInterfaceHelperFunctions *helperFunctions,
                                                   bool cortexMOnly, bool fastMemoryDefault)
    : ARMHardwareTargetInterface(QString(), QString(), name, helperFunctions, cortexMOnly)
{
    // The range starts at 0 because 0 is the "best possible" setting; only then does the Divider
    // below take effect.
    classes[Speed] = integerClass("speed", "JTAG/SWD", "Speed", 0, 1000000000, 6000000, "Hz", "Best Possible",
                                  "The maximum JTAG/SWD clock frequency in Hz (0 for best possible).");
    classes[Divider] = integerClass("divider", "JTAG/SWD", "Divider", 1, 255, 1, "", "",
                                    "The amount to divide the JTAG/SWD clock frequency. This property only has an "
                                    "affect when the speed property is set to 0 (best possible).");
    classes[FastMemoryAccessesEnabled] = std::make_unique<PropertyClass>(
        "fastMemoryAccessesEnabled", QString(), "Target", "Fast Memory Accesses", fastMemoryHelp, fastMemoryDefault, 0);
    classes[MemoryAccessTimeout] = integerClass("memoryAccessTimeout", "Target", "Memory Access Timeout", 0, 50000,
                                                1000, "ms", "", "The timeout period for memory accesses in milliseconds.");
    classes[InterfaceVersion] = std::make_unique<PropertyClass>("interfaceVersion", PropertyType::String, QString(),
                                                                "Interface", "Version",
                                                                "The target interface version number.", QString(), 0);
    // Read-only for the user; connect and disconnect still set the value from code.
    classes[InterfaceVersion]->setReadOnly(true);
    classes[SwoSpeed] = integerClass("swoSpeed", "Trace", "SWO Speed", 0, 6000000, 0, "Hz", "Best Possible",
                                     "The required SWO speed (0 for maximum supported).");
    classes[TraceBufferSize] = integerClass("traceBufferSize", "Trace", "Trace Buffer Size", 0, 65536, 65536, "Bytes",
                                            "", "The size of the trace buffer.");
    classes[CurrentSwoSpeed] = integerClass("currentSwoSpeed", "Trace", "Current SWO Speed", 0, 6000000, 0, "Hz", "",
                                            "The current SWO speed.");
    classes[CurrentSwoSpeed]->setReadOnly(true);
    classes[CurrentTraceBufferSize] = integerClass("currentTraceBufferSize", "Trace", "Current Trace Buffer Size", 0,
                                                   65536, 0, "Bytes", "", "The current size of the trace buffer.");
    classes[CurrentTraceBufferSize]->setReadOnly(true);
    // Runs after the classes are filled in, since each value is built on its class. A new
    // PropertyIndex entry needs its class made above, or its value would be given a null pointer.
    for (int i = 0; i < PropertyCount; ++i)
        values[i] = std::make_unique<TargetInterfacePropertyValue>(classes[i].get());
    values[Speed]->refreshTargetsWindow = true;
}

TaviskARMTargetInterface::~TaviskARMTargetInterface() = default;

// Values are kept as text, and toInt gives 0 for text that is not a number. For the speeds, 0 is a
// setting in its own right.
int TaviskARMTargetInterface::integerValue(PropertyIndex index) const
{
    return values[index]->propertyValue().toInt();
}

// The base class connects first, so if it throws, the version property is left alone. Major 2,
// minor 5 and the description "Probe" give "2.5 - Probe"; an adapter without the version function
// gives "0.0".
void TaviskARMTargetInterface::connect(const QString &connection, bool identify)
{
    ARMHardwareTargetInterface::connect(connection, identify);
    int major = 0, minor = 0;
    const char *description = record.ARMD_getFirmwareVersion ? record.ARMD_getFirmwareVersion(&record, &major, &minor)
                                                             : nullptr;
    QString version = QString("%1.%2").arg(major).arg(minor);
    if (description && *description)
        version += QString(" - ") + description;
    values[InterfaceVersion]->setPropertyValue(version);
}

void TaviskARMTargetInterface::disconnect(bool quick)
{
    // Cleared before the base class disconnects, so the old version is gone even if that throws.
    values[InterfaceVersion]->setPropertyValue(QString());
    ARMHardwareTargetInterface::disconnect(quick);
}

// Lists this target's properties ahead of the base class's. The list gets plain pointers, and
// ownership stays with values. Entries that describe the live connection appear only while
// connected.
void TaviskARMTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    list.push_back(values[Speed].get());
    // Worked out anew on each listing: a fixed speed such as 6000000 locks the divider, and 0
    // frees it.
    values[Divider]->setReadOnly(integerValue(Speed) != 0);
    list.push_back(values[Divider].get());
    list.push_back(values[FastMemoryAccessesEnabled].get());
    list.push_back(values[MemoryAccessTimeout].get());
    if (supportsSWO()) {
        list.push_back(values[SwoSpeed].get());
        list.push_back(values[TraceBufferSize].get());
    }
    if (connected()) {
        list.push_back(values[InterfaceVersion].get());
        if (supportsSWO()) {
            list.push_back(values[CurrentSwoSpeed].get());
            list.push_back(values[CurrentTraceBufferSize].get());
        }
    }
    ARMHardwareTargetInterface::properties(list);
}

// Returns true when the call was the one handled here, false when it is left to others. The id is
// compared first, so the arguments are read as a property name only for that function.
bool TaviskARMTargetInterface::setFastDelayFromScript(TargetInterfaceHelperFunctions *helper,
                                                      const TargetScriptCall &call)
{
    const int setDebugInterfaceProperty = 66;
    if (helper->callId(call) != setDebugInterfaceProperty || helper->argString(call, 0) != "adiv5_fast_delay_cycles")
        return false;
    ARMDStream::setFastDelayCycles(&record, unsigned(helper->argUnsigned(call, 1, 0)));
    return true;
}

QString TaviskARMTargetInterface::implementation()
{
    return "quenmark_hardware";
}

// The setting is compared as text, so anything other than "Yes" means slow accesses.
bool TaviskARMTargetInterface::fastMemoryAccesses()
{
    return values[FastMemoryAccessesEnabled]->propertyValue() == "Yes";
}

// Each layer is handed the address of record, a member of this target, so the target must outlive
// the debug interface it gets from here.
std::unique_ptr<ARMDebugInterface> TaviskARMTargetInterface::createDebugInterface(int kind, ARMCoreType coreType)
{
    // The M-profile, Armv7-A/R, ARMv8-A, ARM11, XScale and ARM7/ARM9 layers over the engine; every other
    // pairing makes none, so connect reports that there is no debug interface for it.
    const bool debugPort = kind == ADIv5 || kind == ADIv6;
    // The range tests depend on the order of ARMCoreType: a core added between two bounds is given
    // that range's layer without any change here, and moving an enumerator can change its layer.
    if (debugPort && coreType >= Cortex_M0 && coreType <= Cortex_M85)
        return std::make_unique<TaviskARMv7MDebugInterface>(this, &record);
    if (debugPort && ((coreType >= Cortex_R4 && coreType <= Cortex_R8) || (coreType >= Cortex_A5 && coreType <= Cortex_A17)))
        return std::make_unique<TaviskARMv7ARDebugInterface>(this, &record);
    // The Cortex-A55 has no layer of its own; the ARMv8-A cores on either side of it do.
    if (debugPort && ((coreType >= Cortex_A32 && coreType <= Cortex_A53) ||
                      (coreType >= Cortex_A57 && coreType <= Cortex_A75)))
        return std::make_unique<TaviskARMv8ADebugInterface>(this, &record);
    // From here on the interface kind alone decides; the core type is not looked at.
    if (kind == ARM11)
        return std::make_unique<TaviskARM11DebugInterface>(this, &record);
    if (kind == XScale || kind == XScale7BitIR)
        return std::make_unique<TaviskARMXScaleDebugInterface>(this, &record);
    if (kind == ARM7DI || kind == ARM7TDI || kind == ARM9TDI || kind == Feroceon)
        return std::make_unique<TaviskARMDIDebugInterface>(this, &record);
    return nullptr;
}

// A missing adapter function and a return of 0 both count as failure and give the same error.
void TaviskARMTargetInterface::setMaximumJTAGFrequency(unsigned hz)
{
    if (!record.ARMD_setClockFrequency || record.ARMD_setClockFrequency(&record, hz) == 0)
        throw HException("cannot set maximum JTAG frequency using this target interface");
}

// Sets all the flags and pads from the target's current settings, so selectJTAGDevice can start
// from an uninitialised configuration and then replace the pads.
void TaviskARMTargetInterface::adapterConfig(ARMDConfig &config)
{
    config.configFlags = 0;
    // The names cross over: the adapter's pre fields take the target's post pads, and its post
    // fields the pre pads. With a post-IR pad of 4 and a pre-IR pad of 0, irPre is 4 and irPost is
    // 0.
    config.irPre = jtagPadPostIR(this);
    config.irPost = jtagPadPreIR(this);
    config.drPre = jtagPadPostDR(this);
    config.drPost = jtagPadPreDR(this);
    const int kind = debugInterfaceType();
    // Feroceon is driven as an ARM9 with an additional flag, so it sets both.
    if (kind == ARM9TDI)
        config.configFlags |= ARMDConfigARM9;
    else if (kind == Feroceon)
        config.configFlags |= ARMDConfigARM9RestartNops | ARMDConfigARM9;
    else if (kind == ADIv6)
        config.configFlags |= ARMDConfigJTAGDPAckCoding;
    if (fastMemoryAccesses())
        config.configFlags |= ARMDConfigFastMemory;
    // ARM7DI is the one kind here without the Thumb instruction set.
    if (kind != ARM7DI)
        config.configFlags |= ARMDConfigThumb;
    if (kind == XScale7BitIR)
        config.configFlags |= ARMDConfigLongIR7;
    if (usingSWD())
        config.configFlags |= ARMDConfigSWD;
    // The divider counts only at "best possible" speed; at any other speed its bits stay 0. The
    // mask keeps the shifted value in the low 16 bits, away from any flags above them.
    if (integerValue(Speed) == 0)
        config.configFlags |= uint32_t(integerValue(Divider) << ARMDConfigClockShift) & 0xFFFF;
}

// Keeps the current flags but addresses another device on the chain. The pads given here are
// already in the adapter's own sense, so they are copied straight across without the exchange made
// in adapterConfig.
void TaviskARMTargetInterface::selectJTAGDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost)
{
    ARMDConfig config;
    adapterConfig(config);
    config.irPre = irPre;
    config.irPost = irPost;
    config.drPre = drPre;
    config.drPost = drPost;
    record.ARMD_configure(&record, &config, 0);
}

bool TaviskARMTargetInterface::canConnectWithNSRST()
{
    return true;
}

bool TaviskARMTargetInterface::jtagAvailable()
{
    return !usingSWD();
}

void TaviskARMTargetInterface::beginBulk()
{
    record.ARMD_beginBulk(&record);
}

void TaviskARMTargetInterface::endBulk()
{
    record.ARMD_endBulk(&record);
}

// A run of scans uses the same adapter bracket as bulk work, so endScans has to follow, just as
// endBulk follows beginBulk.
void TaviskARMTargetInterface::beginScans()
{
    beginBulk();
}

void TaviskARMTargetInterface::endScans()
{
    endBulk();
}

unsigned TaviskARMTargetInterface::maximumScanLength()
{
    return record.ARMD_maxScanBits(&record);
}

// Outgoing bits start at the beginning of scanBuffer, incoming ones at offset 1024. This writes
// the outgoing part only, so the last scan's results can still be unpacked while the next scan is
// being packed.
void TaviskARMTargetInterface::packScanChain(unsigned data, unsigned lsb, unsigned msb)
{
    ARMD_setBits(scanBuffer, data, int(lsb), int(msb));
}

// Reads the incoming part, which holds the result only after scanIR or scanDR has run.
unsigned TaviskARMTargetInterface::unpackScanChain(unsigned lsb, unsigned msb)
{
    return ARMD_getBits(scanBuffer + 1024, int(lsb), int(msb));
}

void TaviskARMTargetInterface::fillScanChain(bool value, unsigned lsb, unsigned msb)
{
    ARMD_fillBits(scanBuffer, value ? 1 : 0, int(lsb), int(msb));
}

// The last argument selects the register: 1 shifts the instruction register, 0 in scanDR the data
// register. Both read from and write to the same buffer parts, so a result must be unpacked before
// the next scan replaces it.
void TaviskARMTargetInterface::scanIR(unsigned length, unsigned count)
{
    record.ARMD_shiftInOut(&record, length, count, scanBuffer, scanBuffer + 1024, 1);
}

void TaviskARMTargetInterface::scanDR(unsigned length, unsigned count)
{
    record.ARMD_shiftInOut(&record, length, count, scanBuffer, scanBuffer + 1024, 0);
}

void TaviskARMTargetInterface::setTMS(bool value)
{
    record.ARMD_setTMS(&record, value);
}

void TaviskARMTargetInterface::setTDI(bool value)
{
    record.ARMD_setTDI(&record, value);
}

bool TaviskARMTargetInterface::getTDO()
{
    return record.ARMD_getTDO(&record) != 0;
}

void TaviskARMTargetInterface::clockTCK()
{
    record.ARMD_clockTCK(&record);
}

void TaviskARMTargetInterface::cycleTCK(unsigned n)
{
    record.ARMD_cycleTCK(&record, n);
}

void TaviskARMTargetInterface::setTCK(bool value)
{
    record.ARMD_setTCK(&record, uint8_t(value));
}

void TaviskARMTargetInterface::resetTAP()
{
    record.ARMD_resetTAP(&record);
}

// While this is false, properties leaves out the two SWO speed entries and the two trace buffer
// entries.
bool TaviskARMTargetInterface::supportsSWO()
{
    return false;
}

// Checks that RTCK follows TCK at both levels, so a line stuck low or high fails one of the waits.
// TMS is held high so that a TAP in Test-Logic-Reset stays there over the rising edge. Each wait
// has its own time-out: with 100 ms the test can take about 200. TCK is left low if the first wait
// fails and high otherwise.
bool TaviskARMTargetInterface::testRTCK(unsigned timeoutMs)
{
    record.ARMD_setTMS(&record, 1);
    record.ARMD_setTCK(&record, 0);
    if (!waitForRTCK(record, 0, timeoutMs))
        return false;
    record.ARMD_setTCK(&record, 1);
    return waitForRTCK(record, 1, timeoutMs);
}

// Does not return. The adapter's last error is copied into the message and then cleared, so that a
// later failure without a text of its own does not repeat it.
void TaviskARMTargetInterface::throwAdapterError(const QString &text)
{
    QString message = text;
    if (record.lastError) {
        message += QString(": ") + record.lastError;
        record.lastError = nullptr;
    }
    throw HException(message.toStdString());
}

int TaviskARMTargetInterface::swoSpeedValue() const
{
    return integerValue(SwoSpeed);
}

int TaviskARMTargetInterface::traceBufferSizeValue() const
{
    return integerValue(TraceBufferSize);
}

// The user cannot edit this property; the actual speed is reported through here, apart from the
// requested one in SwoSpeed.
void TaviskARMTargetInterface::setCurrentSwoSpeed(int n)
{
    values[CurrentSwoSpeed]->setPropertyValue(QString::number(n));
}

void TaviskARMTargetInterface::setCurrentTraceBufferSize(int n)
{
    values[CurrentTraceBufferSize]->setPropertyValue(QString::number(n));
}

int TaviskARMTargetInterface::memoryAccessTimeoutValue() const
{
    return integerValue(MemoryAccessTimeout);
}

// For code that knows only the base class. A null pointer or a target of another type fails the
// cast and gets 1000 ms, the same as the property's default.
uint32_t TaviskARMTargetInterface::memoryAccessTimeoutOf(const ARMHardwareTargetInterface *target)
{
    const auto *engineTarget = dynamic_cast<const TaviskARMTargetInterface *>(target);
    return engineTarget ? uint32_t(engineTarget->memoryAccessTimeoutValue()) : 1000;
}

// Empty after a disconnect, which clears the property.
QString TaviskARMTargetInterface::interfaceVersionText() const
{
    return values[InterfaceVersion]->propertyValue();
}
