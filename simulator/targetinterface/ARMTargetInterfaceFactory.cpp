/*
 * Ties the class name stored for an ARM target to the object that drives it. The constructor
 * copies the static table into the registry it inherits and, given a project system, registers the
 * project properties. Lookups by class, by identifier or by index then read the registry, while
 * creation compares the name with the same constants in a chain of its own. A kind therefore needs
 * both a table row and a branch in that chain: with the row alone it can be found but not made.
 */
#include "ARMTargetInterfaceFactory.h"

#include "simulator/targetinterface/ARMSimulatorTargetInterface.h"
#include "target/brisel/ARMUSBBriselTargetInterface.h"
#include "target/cmsisdap/CMSIS_DAP_ARMTargetInterface.h"
#include "target/ftdi/FTD2xxAdapterModels.h"
#include "target/gdbserver/ARMGdbServerTargetInterface.h"
#include "target/hardware/ARMHardwareTargetInterface.h"
#include "target/loader/SerialLoaderTargetInterface.h"
#include "target/stlink/ARMSTLinkTargetInterface.h"
#include "target/options/TracePropertyClasses.h"
#include "target/probeplugin/ARMGenericTargetInterface.h"
#include "target/wiggler/ARM14PinWigglerTargetInterface.h"
#include "target/wiggler/ARM20PinWigglerTargetInterface.h"
#include "target/zy1000/TaviskZylinZY1000TargetInterface.h"

namespace {
// These names are matched exactly and with case, in the table, in createTargetInterface and in
// requiresSolution. Sharing one constant keeps the three in step; changing its text means that a
// definition holding the former name no longer finds its kind.
const char kBriselClass[] = "ARMUSBBriselTargetInterface";
const char kSimulatorClass[] = "ARMSimulatorTargetInterface";
const char kSerialLoaderClass[] = "SerialLoaderTargetInterface";
const char kGdbServerClass[] = "ARMGdbServerTargetInterface";
const char kCmsisDapClass[] = "CMSIS_DAP_ARMTargetInterface";
const char kStLinkClass[] = "ARMSTLinkTargetInterface";
const char kGenericClass[] = "ARMGenericTargetInterface";
const char kOlimexOCDClass[] = "OlimexARMUSBOCDTargetInterface";
const char kOlimexTinyClass[] = "OlimexARMUSBTinyTargetInterface";
const char kJTAGkeyClass[] = "AmontecJTAGkeyTargetInterface";
const char kSignalyzerClass[] = "XverveSignalyzerHTargetInterface";
const char kGenericFT2232Class[] = "GenericFT2232TargetInterface";
const char kWiggler20Class[] = "ARM20PinWigglerTargetInterface";
const char kWiggler14Class[] = "ARM14PinWigglerTargetInterface";
const char kZy1000Class[] = "TaviskZylinZY1000TargetInterface";
}

const std::vector<ARMTargetInterfaceFactory::TargetKindEntry> &ARMTargetInterfaceFactory::table()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays good. The constructor appends the rows in this order, and requiresSolution takes a
    // position in the registry, so moving a row changes which kind an index means. The identifiers
    // are compared exactly too: "GDB Server" has capitals and a space, and "gdb server" would not
    // find it.
    static const std::vector<TargetKindEntry> entries = {
        {kBriselClass, "usb", "USB Brisel for ARM", 1},
        {kSimulatorClass, "sim", "ARM Simulator", 1},
        {kSerialLoaderClass, "serial", "Serial Loader", 0},
        {kOlimexOCDClass, "olimex_arm_usb_ocd", "Olimex ARM-USB-OCD", 1},
        {kOlimexTinyClass, "olimex_arm_usb_tiny", "Olimex ARM-USB-TINY", 1},
        {kJTAGkeyClass, "amontec_jtagkey", "Amontec JTAGkey", 1},
        {kSignalyzerClass, "signalyzer_h", "Xverve Signalyzer H", 1},
        {kGenericFT2232Class, "generic_ft2232", "Generic FT2232 Device", 1},
        {kCmsisDapClass, "cmsis_dap", "CMSIS-DAP", 1},
        {kWiggler20Class, "wiggler20", "Macraigor Wiggler (20 Pin)", 1},
        {kWiggler14Class, "wiggler14", "Macraigor Wiggler (14 Pin)", 1},
        {kGenericClass, "generic", "Generic", 1},
        {kZy1000Class, "zylin_zy1000", "Zylin ZY1000", 1},
        {kGdbServerClass, "GDB Server", "GDB Server", 1},
        {kStLinkClass, "stlink", "ST-Link", 1},
    };
    return entries;
}

ARMTargetInterfaceFactory::ARMTargetInterfaceFactory(ProjectSystem *projectSystem,
                                                     TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly)
    : TargetInterfaceFactory(helperFunctions), cortexMOnly(cortexMOnly)
{
    // The listed flag is not carried over, so the registry holds the serial loader like any other
    // kind; code that needs the flag has to read table().
    for (const TargetKindEntry &entry : table())
        registry.push_back({entry.className, entry.identifier, entry.displayName});
    // Without a project system nothing is registered here, and the caller can still call
    // registerProjectProperties later. That method reads the cortexMOnly member, which the
    // initialiser list has already set by now.
    if (projectSystem)
        registerProjectProperties(projectSystem);
}

void ARMTargetInterfaceFactory::registerProjectProperties(ProjectSystem *projectSystem)
{
    // The event scripts and loader options every target kind runs, the hardware targets' options,
    // then the simulator's own.
    TargetInterface::registerScriptProperties(projectSystem);
    TargetInterface::registerJTAGChainProperties(projectSystem);
    TracePropertyClasses::registerProjectProperties(projectSystem);
    ARMHardwareTargetInterface::registerProjectProperties(projectSystem, cortexMOnly);
    ARMSimulatorTargetInterface::registerProjectProperties(projectSystem);
}

// Makes a new object on each call and keeps no pointer to it in the factory. Every object gets the
// shared helper functions; the simulator, serial loader, GDB server and ST-Link kinds are made
// without the Cortex-M restriction, which the others receive.
TargetInterface *ARMTargetInterfaceFactory::createTargetInterface(const QString &className)
{
    if (className == QLatin1String(kWiggler20Class))
        return new ARM20PinWigglerTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kWiggler14Class))
        return new ARM14PinWigglerTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kSimulatorClass))
        return new ARMSimulatorTargetInterface(helperFunctions);
    if (className == QLatin1String(kSerialLoaderClass))
        return new SerialLoaderTargetInterface(helperFunctions);
    if (className == QLatin1String(kBriselClass))
        return new ARMUSBBriselTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kCmsisDapClass))
        return new CMSIS_DAP_ARMTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kOlimexOCDClass))
        return new OlimexARMUSBOCDTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kOlimexTinyClass))
        return new OlimexARMUSBTinyTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kJTAGkeyClass))
        return new AmontecJTAGkeyTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kSignalyzerClass))
        return new XverveSignalyzerHTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kGenericFT2232Class))
        return new GenericFT2232TargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kGdbServerClass))
        return new ARMGdbServerTargetInterface(helperFunctions);
    if (className == QLatin1String(kStLinkClass))
        return new ARMSTLinkTargetInterface(helperFunctions);
    if (className == QLatin1String(kGenericClass))
        return new ARMGenericTargetInterface(helperFunctions, cortexMOnly);
    if (className == QLatin1String(kZy1000Class))
        return new TaviskZylinZY1000TargetInterface(helperFunctions, cortexMOnly);
    // A name that matches no constant, the empty one included, ends here, so callers have to check
    // for null before using the result.
    return nullptr;
}

const TargetInterfaceFactory::TargetKind *ARMTargetInterfaceFactory::kindOfClass(const QString &className) const
{
    // The loop variable has to stay a reference: the address returned is that of the registry's
    // own element, and a copy would be gone on return. The pointer is good while the factory lives
    // and its registry is left unchanged.
    for (const TargetKind &kind : registry)
        if (kind.className == className)
            return &kind;
    return nullptr;
}

const TargetInterfaceFactory::TargetKind *ARMTargetInterfaceFactory::kindOfIdentifier(const QString &identifier) const
{
    for (const TargetKind &kind : registry)
        if (kind.shortName == identifier)
            return &kind;
    return nullptr;
}

// The index counts registry entries, not rows shown in some filtered list. A negative index
// becomes a huge size_t, which is past the end for at().
bool ARMTargetInterfaceFactory::requiresSolution(int index) const
{
    // A GDB server works without a project; every other kind needs its core or its port settings.
    return registry.at(size_t(index)).className != QLatin1String(kGdbServerClass);
}
