// The ST-LINK target's connection, properties, loader session and script functions.
#include "ARMSTLinkTargetInterface.h"

#include "MyCortexADbg.h"
#include "MyCortexMDbg.h"
#include "STLinkInterface.h"
#include "STM32DeviceSupport.h"

#include "HException.h"
#include "base/core/InstallDirectories.h"
#include "elf/ElfFile.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValueList.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/flashloader/FlashLoaderImage.h"
#include "target/flashloader/STLDR_MemoryInterface.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <climits>

namespace {

// Cortex-M system and debug registers, by address. The code below uses them on the Cortex-M path
// alone; connectCortexA goes through its own debug base.
constexpr uint32_t CPUID = 0xE000ED00, DHCSR = 0xE000EDF0, DEMCR = 0xE000EDFC, DFSR = 0xE000ED30,
                   FP_CTRL = 0xE0002000, DAUTHSTATUS = 0xE000EFB8;
const char page[] = "Debugging", group[] = "ST-Link";

// Base 0 lets the prefix choose the base: 0x10 gives 16, 10 gives 10 and 010 gives 8. Text that is
// no number gives 0.
uint32_t cNumber(const QString &text)
{
    return text.trimmed().toUInt(nullptr, 0);
}

} // namespace

ARMSTLinkTargetInterface::ARMSTLinkTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
    : ARMTargetInterface(QString(), QString(), capabilities, QStringLiteral("ST-Link"), helperFunctions),
      ARMTargetTraceInterface(this), applicationDirectory(QTx::applicationDirPath()), sampleCursor(samples.end())
{
    // values holds each value through a unique_ptr, so the pointer returned here stays good when
    // the vector grows.
    auto value = [this](PropertyClass *propertyClass) {
        classes.emplace_back(propertyClass);
        values.push_back(std::make_unique<TargetInterfacePropertyValue>(propertyClass));
        return values.back().get();
    };
    directoryValue = value(new PropertyClass("arm_stm32cubeprogrammer_directory", PropertyType::DirPath, page, group,
                                             "STM32CubeProgrammer Directory",
                                             "Specifies the installation directory of the STM32CubeProgrammer software.",
                                             "$(STM32CUBEPROGDIR)", 0));
    // The stack size has a class but no value object here: connect reads it from the project, and
    // the properties override below does not add it to the list.
    stackSizeClass = std::make_unique<PropertyClass>("arm_stldr_stack_size", PropertyType::IntegerRange, 256, 65536,
                                                     page, group, "Loader Stack Size",
                                                     "Specifies the stack size the STLDR loader will use", 256,
                                                     QString(), QString(), 0);
    stackSizeClass->setPlainDigits(true);
    speedValue = value(new PropertyClass("arm_target_interface_speed_stlink", PropertyType::IntegerRange, INT_MIN,
                                         INT_MAX, page, group, "Speed", "The required JTAG/SWD clock frequency in kHz.",
                                         0, "kHz", "Best Possible", 0));
    firmwareValue = value(new PropertyClass(QString(), PropertyType::String, page, group, "Firmware Version",
                                            "The Main, JTAG and SWIM firmware versions.", QString(), 0));
    voltageValue = value(new PropertyClass(QString(), PropertyType::String, page, group, "Voltage",
                                           "The target reference voltage.", QString(), 0));
    currentSpeedValue = value(new PropertyClass(QString(), PropertyType::IntegerRange, INT_MIN, INT_MAX, page, group,
                                                "Current Speed",
                                                "The JTAG/SWD clock frequency the ST-Link is currently using.", 0,
                                                "kHz", QString(), 0));
    loaderPathValue = value(new PropertyClass(
        "arm_stldr_loader_path", PropertyType::FileName, page, group, "Primary Loader Path",
        "The file name of the primary loader, if empty the identified device internal flash loader is used.",
        QString(), 0));
    loaderPath2Value = value(new PropertyClass("arm_stldr_loader_path2", PropertyType::FileName, page, group,
                                               "Secondary Loader Path",
                                               "The file name of the secondary loader, this loader is used for "
                                               "address ranges that are not handled by the primary loader.",
                                               QString(), 0));
    // Connecting fills these three from the probe and target, so they are not for the user to
    // edit.
    for (TargetInterfacePropertyValue *readOnly : {firmwareValue, voltageValue, currentSpeedValue})
        readOnly->propertyClass()->setReadOnly(true);
}

ARMSTLinkTargetInterface::~ARMSTLinkTargetInterface()
{
    // Closing the session can throw, and an exception that leaves a destructor ends the program.
    try {
        if (device)
            disconnect(false);
    } catch (...) {
    }
}

unsigned ARMSTLinkTargetInterface::interfaceKind()
{
    return ARMTargetInterface::interfaceKind() | (hasCycleCounterCore() ? 0x200 : 0);
}

TargetIcon ARMSTLinkTargetInterface::icon()
{
    return TargetIcon::themeSymbol(connected() ? QStringLiteral("network-connect") : QStringLiteral("network-disconnect"));
}

bool ARMSTLinkTargetInterface::isCortexM() const
{
    // Connecting creates either kit or kitA, and device points at that one; after disconnect both
    // are null.
    return kit != nullptr;
}

CortexMDbg *ARMSTLinkTargetInterface::cortexMDbg() const
{
    return kit.get();
}

CortexADbg *ARMSTLinkTargetInterface::cortexADbg() const
{
    return kitA.get();
}

bool ARMSTLinkTargetInterface::hasCycleCounterCore()
{
    if (!boundProject())
        return false;
    switch (coreType()) {
    case Cortex_M3: case Cortex_M33: case Cortex_M4: case Cortex_M55: case Cortex_M7: case Cortex_M85: return true;
    default: return false;
    }
}

bool ARMSTLinkTargetInterface::isArmV8M()
{
    if (!boundProject())
        return false;
    switch (coreType()) {
    case Cortex_M23: case Cortex_M33: case Cortex_M55: case Cortex_M85: return true;
    default: return false;
    }
}

void ARMSTLinkTargetInterface::setProject(ProjectElement *project, const QString &configuration)
{
    ARMTargetInterface::setProject(project, configuration);
    if (!project)
        return;
    switch (architecture()) {
    case v6M: case v7M: case v7EM: case v8M_Baseline: case v8M_Mainline: case v8_1M_Mainline:
        registerFile = ARMRegisters(false);
        break;
    default:
        registerFile = ARMRegisters(true);
        break;
    }
}

void ARMSTLinkTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    for (PropertyValue *value : {directoryValue, speedValue, loaderPathValue, loaderPath2Value})
        list.push_back(value);
    if (connected())
        for (PropertyValue *value : {currentSpeedValue, firmwareValue, voltageValue})
            list.push_back(value);
    ARMTargetInterface::properties(list);
}

void ARMSTLinkTargetInterface::updateReadOnly(ProjectElement *element, const QString &configuration,
                                              std::vector<PropertyValue *> &values)
{
    // A borrowed view: emptied before it goes, so it deletes none of the values.
    PropertyValueList list(0);
    for (PropertyValue *value : values)
        list.append(value);
    filterTraceProperties(boundProjectSystem(), element, configuration, list);
    list.clear();
}

int ARMSTLinkTargetInterface::architectureCode()
{
    switch (architecture()) {
    case v4T: return -1;
    case v6M: return 1;
    case v7M: case v7EM: case v8M_Mainline: case v8_1M_Mainline: return 2;
    case v8A: return 3;
    default: return 0;
    }
}

QString ARMSTLinkTargetInterface::securityStateText()
{
    // Empty unless the core is v8-M and connectCortexM found secure debugging enabled.
    if (!isArmV8M() || !secureDebug)
        return QString();
    return registerFile.registerValue(32) & 2 ? QStringLiteral("Non-Secure State") : QStringLiteral("Secure State");
}

QString ARMSTLinkTargetInterface::firmwareVersionText() const
{
    return firmwareValue->propertyValue();
}

QString ARMSTLinkTargetInterface::voltageText() const
{
    return voltageValue->propertyValue();
}

unsigned ARMSTLinkTargetInterface::currentSpeed() const
{
    return currentSpeedValue->propertyValue().toUInt();
}

QString ARMSTLinkTargetInterface::expandedValue(const TargetInterfacePropertyValue *value)
{
    return expandMacros(value->propertyValue());
}

QString ARMSTLinkTargetInterface::propertyText(const char *name, bool expand)
{
    // An empty text stands for an unset property, so callers fall back on their defaults when no
    // project is bound.
    return boundProjectSystem() ? getProjectProperty(name, expand) : QString();
}

void ARMSTLinkTargetInterface::fail(const QString &step, const QString &detail)
{
    throw HException((step + ":" + detail).toStdString());
}

bool ARMSTLinkTargetInterface::probeGone()
{
    // Without a device there is nothing to lose, so the answer is false; requireConnection tests
    // for that case itself.
    if (!device || !device->probeLost())
        return false;
    if (helper())
        helper()->logMessage("The ST-Link probe is no longer attached: the debug session has ended.", true, false);
    // This clears device and both kits, so a caller that gets true must not use them again.
    disconnect(true);
    return true;
}

void ARMSTLinkTargetInterface::check(int result, const char *step)
{
    if (result == DEV_NO_ERR)
        return;
    // The session of a lost probe is torn down before the throw. The result is not needed, as the
    // call has failed either way; step and detail make a text such as "Failed to OpenStlink:" with
    // the error's name.
    probeGone();
    fail(step, STLinkErrors::deviceErrorName(result));
}

void ARMSTLinkTargetInterface::requireConnection()
{
    // probeGone comes first because it may clear device.
    if (probeGone() || !device)
        throw HException("The ST-Link target is not connected");
}

QStringList ARMSTLinkTargetInterface::connections()
{
    QStringList serials;
    // Probes are not listed while one is open. A library that cannot be loaded also gives an empty
    // list.
    if (device)
        return serials;
    STLinkInterface probeList(STLinkInterface::STLINK_DBG_INTERFACE);
    if (probeList.LoadStlinkLibrary(applicationDirectory.toLocal8Bit().constData()) != STLINKIF_NO_ERR)
        return serials;
    unsigned count = 0;
    probeList.EnumDevicesIfRequired(&count, true, false);
    for (unsigned i = 0; i < count; ++i) {
        unsigned char record[STLINK_DEVICE_INFO_SIZE] = {};
        if (probeList.GetDeviceInfo2(int(i), record, sizeof record) == STLINKIF_NO_ERR)
            serials << QString::fromLatin1(reinterpret_cast<const char *>(record + STLINK_DEVICE_INFO_SERIAL));
    }
    return serials;
}

void ARMSTLinkTargetInterface::connect(const QString &connection, bool)
{
    // A new connection replaces the old one, which has to be closed before stlink is replaced
    // because its kit refers to it.
    if (device)
        disconnect(false);
    stlink = std::make_unique<STLinkInterface>(STLinkInterface::STLINK_DBG_INTERFACE);
    deviceNameBytes = propertyText("arm_target_device_name", false).toLatin1();
    if (const int error = stlink->LoadStlinkLibrary(applicationDirectory.toLocal8Bit().constData())) {
        // Which library or function was missing is for the log; the failure carries the code's name.
        if (helper())
            helper()->logMessage(QString::fromLocal8Bit(stlink->errorText()), true, false);
        fail("Failed to LoadStlinkLibrary", STLinkErrors::interfaceErrorName(error));
    }

    // Probe 0 is used for an empty connection and also when no listed serial equals the one asked
    // for.
    int index = 0;
    if (!connection.isEmpty()) {
        unsigned count = 0;
        stlink->EnumDevicesIfRequired(&count, true, false);
        for (unsigned i = 0; i < count; ++i) {
            unsigned char record[STLINK_DEVICE_INFO_SIZE] = {};
            if (stlink->GetDeviceInfo2(int(i), record, sizeof record) == STLINKIF_NO_ERR
                && connection == QLatin1String(reinterpret_cast<const char *>(record + STLINK_DEVICE_INFO_SERIAL))) {
                index = int(i);
                break;
            }
        }
    }
    const bool aProfile = STM32DeviceSupport::isAProfile(deviceNameBytes);
    if (aProfile) {
        kitA = std::make_unique<MyCortexADbg>(*stlink, this);
        device = kitA.get();
    } else {
        kit = std::make_unique<MyCortexMDbg>(*stlink, this);
        device = kit.get();
    }
    check(device->OpenStlink(index, 0, 0), "Failed to OpenStlink");

    const QString firmware =
        QString::asprintf("V%u.J%u.M%u", device->mainVersion(), device->jtagVersion(), device->swimVersion());
    if (helper())
        helper()->logMessage("Firmware Version " + firmware, false, false);
    firmwareValue->setPropertyValue(firmware);

    // SWD is used unless the project says JTAG, so without a project it is SWD as well.
    const bool swd = propertyText("arm_target_interface_type", false) != "JTAG";
    uint32_t khz = speedValue->propertyValue().toUInt();
    // Speed 0 is the Best Possible setting: the first frequency the probe lists is taken. If the
    // list cannot be read, 0 is passed on.
    if (!khz) {
        uint32_t list[Stm32DbgCmd::maxFrequencies] = {}, count = 0;
        if (device->GetSupportedFrequencies(swd ? 1 : 0, list, &count) == DEV_NO_ERR && count)
            khz = list[0];
    }
    if (helper())
        helper()->logMessage(QString::asprintf("Using %s at %u kHz", swd ? "SWD" : "JTAG", unsigned(khz)), false, false);
    device->SetFrequency(swd ? 1 : 0, khz);
    // The probe may settle on another frequency than the one asked for, so the applied one is
    // shown.
    currentSpeedValue->setPropertyValue(QString::number(device->appliedFrequency(swd)));
    const bool underReset = propertyText("arm_target_connect_with_reset", false) == "Yes";
    if (aProfile)
        connectCortexA(swd, underReset);
    else
        connectCortexM(swd, underReset);

    // Both connect methods leave the device ID here. 0 counts as not identified, and the data base
    // lookup below depends on the ID.
    if (!identity)
        fail("Failed to identify device", QString());
    if (helper())
        helper()->logMessage(QString::asprintf("Device ID: 0x%x", unsigned(identity)), false, false);
    char board[Stm32DbgCmd::boardNameSize] = {};
    if (device->GetBoardIdentifiers(board) == DEV_NO_ERR && board[0] && helper())
        helper()->logMessage(QString::fromLatin1(board), false, false);
    const QString parameter = propertyText("arm_target_loader_parameter", false);
    loaderParam = parameter.isEmpty() ? 2 : cNumber(parameter);
    // readDeviceDataBase clears primaryLoaderPath and may set the default loader, so a path of the
    // user's own has to be applied afterwards.
    readDeviceDataBase();
    const QString own = expandedValue(loaderPathValue);
    if (!own.isEmpty())
        primaryLoaderPath = own;
    eraseAll = propertyText("target_loader_erase_all", false) == "Yes";
    const QString eraseTimeout = propertyText("arm_target_loader_erase_all_timeout", false);
    // Unset properties take defaults: 60000 here, 10000 for an operation and 256 for the stack.
    eraseAllTimeout = eraseTimeout.isEmpty() ? 60000 : eraseTimeout.toUInt();
    const QString operation = propertyText("arm_target_loader_operation_timeout", false);
    operationTimeout = operation.isEmpty() ? 10000 : operation.toUInt();
    const QString stack = boundProjectSystem() ? propertyValue(stackSizeClass.get(), false) : QString();
    stackSize = stack.isEmpty() ? 256 : stack.toUInt();
    secondaryLoaderPath = expandedValue(loaderPath2Value);
    // Nothing of an earlier loader or memory access may carry over: a leftover nesting count or
    // cache would describe another session.
    loader.reset();
    releaseLoaderFile();
    loaderActive = false;
    accessNesting = 0;
    haltedAtFirstAccess = false;
    cacheValid = false;
}

void ARMSTLinkTargetInterface::connectCortexA(bool swd, bool connectUnderReset)
{
    coreIndex = 0;
    kitA->selectCore(coreIndex);
    m_AHB = 0;
    m_APB = 1;
    apbWindowStart = 0xE0080000;
    apbWindowSize = 0x00100000;
    // Debugging must be entered before the first readWord. sessionOpen then tells disconnect that
    // the target has to be closed too, not just the probe.
    check(kitA->EnterDbg(connectUnderReset, swd, connectUnderReset, 1, 0), "Failed to EnterDbg");
    sessionOpen = true;
    // The low byte holds revision and patch: a value ending in 0x05 prints r0p5.
    const uint32_t didr = readWord(CortexADbg::debugBase + CortexADbg::coreStride * coreIndex);
    if (helper())
        helper()->logMessage(QString::asprintf("Cortex-%s r%up%u", "A7", unsigned(didr >> 4 & 0xF), unsigned(didr & 0xF)),
                             false, false);
    downloadMode = false;
    swoActive = false;
    swoUnavailableLogged = false;
    catchMask = boundProject() ? defaultVectorCatchMask() : 0;
    cycleCounting = false;
    setConnected(true);
    dbgmcu = 0xE0081000;
    // The low 12 bits are the device ID: 0x10006500 gives 0x500.
    identity = readWord(dbgmcu) & 0xFFF;
}

void ARMSTLinkTargetInterface::connectCortexM(bool swd, bool connectUnderReset)
{
    m_AHB = int(STM32DeviceSupport::memoryAccessPort(deviceNameBytes));
    // OpenTarget needs the access port, hence the lookup by device name before it. If it fails,
    // check throws and sessionOpen stays false.
    check(kit->OpenTarget(swd, connectUnderReset, !connectUnderReset, m_AHB, 1, 0, 0), "Failed to OpenTarget");
    sessionOpen = true;
    float volts = 0;
    kit->GetTargetVoltage(&volts);
    voltageValue->setPropertyValue(QString::asprintf("%f V", double(volts)));
    // No APB port is known until CPUID has been read; debugBus supplies the port and its window
    // further down.
    m_APB = -1;
    const uint32_t cpuid = readWord(CPUID);
    if (helper())
        helper()->logMessage(coreDescription(cpuid), false, false);
    enableDebug();
    const uint32_t part = (cpuid >> 4) & 0xFFF;
    // Dropping the lowest part bit lets one comparison take both 0xD20 and 0xD21; 0xD22 is tested
    // apart. For these cores secure debugging counts as enabled when bits 4 to 7 of DAUTHSTATUS
    // are all set, as a low byte above 0xEF is 0xF0 to 0xFF. Other cores are not asked.
    secureDebug = ((cpuid >> 5) & 0x7FF) == (0xD20 >> 1) || part == 0xD22
                      ? (readWord(DAUTHSTATUS) & 0xFF) > 0xEF
                      : false;
    fpuCached = false;
    downloadMode = false;
    swoActive = false;
    sampleTotal = 0;
    catchMask = boundProject() ? defaultVectorCatchMask() : 0;
    cycleCounting = false;
    setConnected(true);
    decoderState = 0;
    apbWindowStart = apbWindowSize = 0;
    tpiu = 0xE0040000;
    itm = 0xE0000000;
    // dbgmcu comes from here, so this must precede deviceIdentity. The tpiu address above is a
    // default that bus.tpiu replaces.
    const STM32DeviceSupport::DebugBus bus = STM32DeviceSupport::debugBus(deviceNameBytes, cpuid);
    dbgmcu = bus.dbgmcu;
    if (bus.enableTraceClock)
        writeWord(bus.dbgmcu + 4, 0x00700000);
    m_APB = bus.apb;
    apbWindowStart = bus.windowStart;
    apbWindowSize = bus.windowSize;
    tpiu = bus.tpiu;
    identity = STM32DeviceSupport::deviceIdentity(deviceNameBytes, dbgmcu, [this](uint32_t a) { return readWord(a); });
}

QString ARMSTLinkTargetInterface::coreDescription(uint32_t cpuid)
{
    // For 0x410FC241 the revision is 0, the patch 1 and the part 0xC24. Bits 8 to 15 are 0xC2, so
    // the result is Cortex-M4 r0p1.
    const unsigned revision = (cpuid >> 20) & 0xF, patch = cpuid & 0xF, part = (cpuid >> 4) & 0xFFF;
    if (((cpuid >> 8) & 0xFF) == 0xC2)
        return QString::asprintf("Cortex-M%u r%up%u", unsigned((cpuid >> 4) & 0xF), revision, patch);
    if (((cpuid >> 8) & 0xFF) == 0xC6)
        return QString::asprintf("Cortex-M0+ r%up%u", revision, patch);
    if (part == 0xD20 || part == 0xD21 || part == 0xD22)
        return QString::asprintf("Cortex-M%u r%up%u", part == 0xD20 ? 23u : part == 0xD21 ? 33u : 55u, revision, patch);
    // An unlisted core is still described by its raw CPUID, and the connection goes on.
    return QString::asprintf("CPUID 0x%08x", unsigned(cpuid));
}

void ARMSTLinkTargetInterface::enableDebug()
{
    // DHCSR takes a write just with the key 0xA05F in its upper half. That half reads back as
    // status bits, so it is masked off first. Bit 0 enables halting debug.
    writeWord(DHCSR, (readWord(DHCSR) & 0xFFFF) | 0xA05F0001);
    // Bit 0 enables the breakpoint unit, and bit 1 is the key without which the write is ignored.
    writeWord(FP_CTRL, 3);
    // Bit 24 turns on the trace blocks; the whole word is written, so the vector catch bits are
    // cleared.
    writeWord(DEMCR, 0x01000000);
}

void ARMSTLinkTargetInterface::readDeviceDataBase()
{
    // Cleared first, so a failure below leaves no path or RAM range of another device. RAM may
    // stay 0, in which case prepareLoader looks for a segment.
    primaryLoaderPath.clear();
    ramStart = ramSize = 0;
    const QString directory = expandedValue(directoryValue);
    const QString path = STM32DeviceSupport::dataBasePath(directory, identity);
    STM32DeviceSupport::DataBase base;
    if (!STM32DeviceSupport::readDataBase(path, base))
        fail("Failed to open data base ", path);
    setDeviceTypeProperty(base.deviceName);
    ramStart = base.ramStart;
    ramSize = base.ramSize;
    // The default loader is chosen when the user named none and the device has flash. With
    // neither, the path stays empty and prepareLoader returns at once.
    if (expandedValue(loaderPathValue).isEmpty() && base.flashStart && base.flashSize) {
        primaryLoaderPath = STM32DeviceSupport::defaultLoaderPath(directory, identity);
        if (!QFileInfo::exists(primaryLoaderPath))
            fail("Failed to open default flash loader ", primaryLoaderPath);
    }
}

void ARMSTLinkTargetInterface::disconnect()
{
    disconnect(false);
}

void ARMSTLinkTargetInterface::disconnect(bool abandon)
{
    // Breakpoints leave the device while it can still be reached; a lost probe takes them with it.
    try {
        if (!abandon)
            breakpoints.removeAllFromTarget(false);
        else
            breakpoints.deleteAll(false);
    } catch (...) {
    }
    // Unlike finishLoader, this drops the loader without stopping it or resetting the target. The
    // loader goes before its file, which it was built from.
    if (loaderActive) {
        loaderActive = false;
        loader.reset();
    }
    releaseLoaderFile();
    if (device && !abandon) {
        // A connection that failed before its session opened has just the probe to close.
        if (sessionOpen && kit) {
            kit->CloseTarget(m_AHB);
        } else if (sessionOpen) {
            kitA->HaltCore(true);
            kitA->CloseTarget();
        }
        device->CloseStlink();
    }
    sessionOpen = false;
    // device points at one of the kits and the kits refer to stlink, so they are let go in that
    // order.
    device = nullptr;
    kit.reset();
    kitA.reset();
    accessNesting = 0;
    stlink.reset();
    cacheValid = false;
    swoActive = false;
    setConnected(false);
}

// ---- Loader session ----

void ARMSTLinkTargetInterface::prepareLoad()
{
    // The base prepares first and finishes last, so the loader session lies inside the base's.
    ARMTargetInterface::prepareLoad();
    prepareLoader();
}

void ARMSTLinkTargetInterface::finishLoad()
{
    finishLoader();
    ARMTargetInterface::finishLoad();
}

void ARMSTLinkTargetInterface::prepareLoader()
{
    if (primaryLoaderPath.isEmpty() || loaderActive)
        return;
    releaseLoaderFile();
    loaderFile = helper() ? helper()->loadLoaderFile(primaryLoaderPath, 0) : nullptr;
    if (!loaderFile)
        throw HException(("Cannot access " + primaryLoaderPath).toStdString());
    ElfFile *file = loaderFile;
    // memory stays local until startLoader has returned. If a step throws, loaderActive is still
    // false, memoryInterface keeps answering with the target itself, and the next attempt starts
    // over by releasing the file.
    auto memory = std::make_unique<STLDR_MemoryInterface>(file, this, operationTimeout, eraseAll,
                                                          eraseAllTimeout, stackSize);
    memory->deviceRange(loaderRangeStart, loaderRangeSize);
    // A failed write keeps its own message; a failed comparison is "Loader verify failed".
    FlashLoaderImage::download(*file, *this);
    // Without a RAM size from the data base, the writable segment that holds the loader's entry
    // point serves as its RAM.
    if (!ramSize)
        for (const auto &segment : ARMTargetInterface::memorySegments())
            if (segment->access() == MemorySegment::ReadWrite && file->e_entry >= segment->start()
                && file->e_entry <= segment->end()) {
                ramStart = uint32_t(segment->start());
                ramSize = uint32_t(segment->size());
                break;
            }
    if (!ramSize)
        throw HException(("Cannot find RAM segment for loader " + primaryLoaderPath).toStdString());
    // The last argument is the end of that RAM: 0x20000000 with size 0x5000 gives 0x20005000.
    memory->startLoader(uint32_t(file->e_entry), true, loaderParam, false, ramStart + ramSize);
    loader = std::move(memory);
    loaderActive = true;
}

void ARMSTLinkTargetInterface::finishLoader()
{
    if (!loaderActive)
        return;
    // Cleared before stopLoader, so an exception from it cannot leave memory accesses going to the
    // loader.
    loaderActive = false;
    loader->stopLoader();
    loader.reset();
    releaseLoaderFile();
    // The loader has run in the target's RAM, so the target is reset once it is gone.
    resetTarget(true, false);
}

void ARMSTLinkTargetInterface::releaseLoaderFile()
{
    // Nothing is released when no file is held, and clearing the pointer afterwards prevents a
    // second release.
    if (loaderFile && helper())
        helper()->releaseLoaderFile(loaderFile);
    loaderFile = nullptr;
}

TargetMemoryInterface *ARMSTLinkTargetInterface::memoryInterface()
{
    if (loaderActive && loader)
        return loader.get();
    return this;
}

bool ARMSTLinkTargetInterface::isNoLoadSection(const char *, uint64_t address, uint32_t size)
{
    // The download asks for each section of its files in turn: one that reaches outside what the
    // loader programs is left out.
    if (!loaderActive)
        return false;
    // end is the last byte, and an empty section counts as one address. With a range of 0x20000
    // from 0x08000000, a section of 0x20 bytes at 0x0801FFF0 ends at 0x0802000F and is left out.
    // The sum below is made in 64 bits, so a range up to the top of the address space does not
    // wrap.
    const uint64_t end = address + (size ? size - 1 : 0);
    return address < loaderRangeStart || end >= uint64_t(loaderRangeStart) + loaderRangeSize;
}

// ---- Scripts ----

void ARMSTLinkTargetInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // The ids 50 and 51 are the ones callScriptFunction switches on; both places must change
    // together.
    registerScriptFunction(context, object, "resetAndStop", "ARM7JTAGTargetInterface.prototype.resetAndStop", 1, 0,
                           50,
                           "<b>TargetInterface.resetAndStop(delay)</b> resets the target by cycling nSRST and then "
                           "stops the target. delay is the number of milliseconds to hold the target in reset.");
    registerScriptFunction(context, object, "waitForDebugState",
                           "ARM7JTAGTargetInterface.prototype.waitForDebugState", 1, 0, 51,
                           "<b>TargetInterface.waitForDebugState(timeout)</b> waits for the target to stop or the "
                           "timeout in milliseconds.");
    ARMTargetInterface::registerScriptFunctions(context, object);
}

void ARMSTLinkTargetInterface::resetAndStop()
{
    requireConnection();
    // A Cortex-A is done after this block; the registers written below belong to Cortex-M.
    if (kitA) {
        check(kitA->Reset(CortexADbg::CORE_WARM_RST, 500, false, true),
              "m_CortexADbg->Reset(CORE_WARM_RST, 500, false, true)");
        registerFile.reset();
        cacheValid = false;
        return;
    }
    check(kit->Reset(0, m_AHB, true), "m_CortexMDbg->Reset(0, m_AHB, true)");
    // Breakpoint unit and trace are enabled again after the reset, with the values enableDebug
    // used at connect.
    writeWord(FP_CTRL, 3);
    writeWord(DEMCR, 0x01000000);
    // Writing 1 to bit 3 clears the vector catch flag that a halt at reset leaves behind.
    writeWord(DFSR, 8);
    STM32DeviceSupport::configureAfterReset([this](uint32_t a) { return readWord(a); },
                                            [this](uint32_t a, uint32_t v) { writeWord(a, v); });
    registerFile.reset();
    cacheValid = false;
}

void ARMSTLinkTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *h,
                                                  const TargetScriptCall &call, ESValue *result)
{
    switch (h->callId(call)) {
    case 50:
        resetAndStop();
        break;
    case 51: {
        const uint64_t argument = h->argUnsigned(call, 0, 0);
        // An argument of 0xFFFFFFFF selects the default of 10000 milliseconds.
        const uint32_t timeout = argument == 0xFFFFFFFF ? 10000 : uint32_t(argument);
        requireConnection();
        bool halted = false;
        // The clock starts after the first failed look, so even a timeout of 0 looks at least
        // twice.
        for (QElapsedTimer clock;;) {
            // The cached state is dropped on each pass, so that a stale one cannot decide the
            // wait.
            cacheValid = false;
            if ((halted = isStopped()))
                break;
            if (!clock.isValid())
                clock.start();
            else if (clock.elapsed() > qint64(timeout))
                break;
        }
        if (!halted)
            throw HException("cannot stop CPU");
        break;
    }
    default:
        ARMTargetInterface::callScriptFunction(context, h, call, result);
        break;
    }
}
