/*
 * Loads a debug probe's shared library, takes one object from it and passes the hardware target's
 * questions, connection steps and JTAG operations to that object. Which plug-in is in use rests on
 * three members that change together, the library handle, the object pointer and the loaded flag,
 * and methods test the flag before they touch the object. With no plug-in they fall back to the
 * hardware target or give an empty, zero or false answer. The file name must be stored before
 * other properties, because a loaded plug-in brings its own. JTAG scans share one send and one
 * receive buffer, so a scan is packed, run and unpacked before the next.
 */
#include "ARMGenericTargetInterface.h"

#include "ARMGenericTargetInterfaceDLLPropertyValue.h"
#include "ARMGenericTracepoint.h"
#include "GenericARMDIDebugInterface.h"
#include "GenericARMv6DebugInterface.h"
#include "GenericARMv7ARDebugInterface.h"
#include "GenericARMv7MDebugInterface.h"
#include "PluginCoreTypes.h"
#include "PluginText.h"

#include "HException.h"
#include "base/qtx/SharedLibraries.h"
#include "base/xml/XMLElement.h"
#include "base/core/InstallDirectories.h"
#include "base/core/SystemMacros.h"
#include "base/core/TextTransforms.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/ftdi/FTD2xxARMTargetInterface.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char pluginPage[] = "Debugging";
using Plugin = ARMGenericDebugInterface;

} // namespace

ARMGenericTargetInterface::ARMGenericTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                     bool cortexMOnly)
    : ARMHardwareTargetInterface(QString(), QString(), QString(), helperFunctions, cortexMOnly)
{
    // Each value keeps a raw pointer to its class. The header declares the class before the value,
    // so the value is destroyed first and never outlives what it points to.
    dllClass = std::make_unique<PropertyClass>("DLLFileName", PropertyType::FileName, QString(), "Generic",
                                               "Generic DLL File", "The file path of the .dll to use.", QString(), 0);
    dllValue = std::make_unique<ARMGenericTargetInterfaceDLLPropertyValue>(dllClass.get(), this);
    hostClass = std::make_unique<PropertyClass>("host", PropertyType::StringList, QString(), "Generic",
                                                "Applicable Host OS", "The names of host OS that are supported.",
                                                QString(), 0);
    hostValue = std::make_unique<TargetInterfacePropertyValue>(hostClass.get());
}

// Makes the same choice as pollRTT, so switching on and polling are handled by the same side.
void ARMGenericTargetInterface::enableRTT(bool enable, uint32_t controlBlockAddress)
{
    if (loaded && object && object->canRTT())
        object->enableRTT(enable, controlBlockAddress);
    else
        ARMHardwareTargetInterface::enableRTT(enable, controlBlockAddress);
}

// One poll moves data both ways: what the target sent goes to the terminal, then typed characters
// go to the target. A negative count ends the poll before the terminal is read, so typed
// characters stay with the host for a later poll.
void ARMGenericTargetInterface::pollRTT(int channel, bool is64)
{
    if (!loaded || !object || !object->canRTT()) {
        ARMHardwareTargetInterface::pollRTT(channel, is64);
        return;
    }
    constexpr int transferSize = 32768;
    // The extra byte stays zero, so the text is terminated even when the plug-in fills all 32768
    // bytes.
    std::vector<char> buffer(transferSize + 1, 0);
    const int received = object->readRTTChannel(channel, buffer.data(), transferSize);
    if (received < 0)
        return;
    TargetInterfaceHelperFunctions *host = helper();
    // The plug-in's count is capped at what it was offered: a reported 40000 still shows only
    // 32768 bytes.
    if (received > 0)
        host->terminalWrite(QString::fromLocal8Bit(buffer.data(), std::min(received, transferSize)));
    std::vector<char> typed;
    // The size is tested before terminalRead, so no character is taken from the host once the
    // block is full. A result of -1 means nothing more was typed.
    for (int c; typed.size() < size_t(transferSize) && (c = host->terminalRead()) != -1;)
        typed.push_back(char(c));
    if (!typed.empty())
        object->writeRTTChannel(channel, typed.data(), int(typed.size()));
}

ARMGenericTargetInterface::~ARMGenericTargetInterface()
{
    // Done here rather than left to the base destructor, where virtual calls no longer reach this
    // class's overrides. The text copies go last, since the plug-in may hold pointers to them
    // until it is released.
    releasePlugin();
    freeTextCopies();
}

void ARMGenericTargetInterface::loadPlugin(const QString &text)
{
    // One plug-in per target: a new file name replaces the loaded one. An empty name names no file,
    // so it unloads the plug-in and says so like any other name that cannot be reached.
    releasePlugin();
    QString path = TargetInterface::expandMacros(text);
    // Without a project the host expands nothing, but the installation's macros still apply.
    if (path.contains("$(")) {
        SystemMacros macros;
        macros.addCorvelMacros(QTx::installDirectory());
        path = macros.replaceSystemMacros(path);
    }
    // The old plug-in is already gone at this point, so each failure from here on leaves the
    // target with none loaded.
    if (!QFileInfo::exists(path)) {
        helper()->message("Cannot access " + path, 0);
        return;
    }
    const QByteArray file = path.toLocal8Bit();
    void *handle = QTx::loadLibrary(file.constData());
    if (!handle) {
        const char *reason = QTx::libraryError();
        helper()->message(reason ? "Cannot load " + path + ":" + QString::fromLocal8Bit(reason) : "Cannot load " + path, 0);
        return;
    }
    // The lookup uses this exact name, so the plug-in has to export the function without C++ name
    // mangling.
    auto allocate = reinterpret_cast<AllocateARMGenericDebugInterfaceFunction>(
        QTx::resolveSymbol(handle, "AllocateARMGenericDebugInterface"));
    ARMGenericDebugInterface *made = allocate ? allocate() : nullptr;
    // Covers both a missing function and one that returned null; the message tells them apart.
    // Nothing else holds the handle yet, so the library is unloaded here.
    if (!made) {
        helper()->message((allocate ? "Cannot allocate the plug-in object of " : "Cannot find AllocateARMGenericDebugInterface in ") + path, 0);
        QTx::unloadLibrary(handle);
        return;
    }
    // All three members are set before init, which receives this target as its callback interface
    // and may call back at once.
    library = handle;
    object = made;
    loaded = true;
    object->init(this);
}

// Does nothing when no plug-in is loaded, so loadPlugin and the destructor can call it
// unconditionally.
void ARMGenericTargetInterface::releasePlugin()
{
    if (!loaded)
        return;
    // The debug interface borrows the object: the connection ends before the library goes.
    if (connected()) {
        // A failed disconnect must not keep the library loaded, and an exception leaving the
        // destructor would end the program.
        try {
            disconnect(true);
        } catch (...) {
        }
    }
    // The object's code lives in the library, so the object is released by the library's own
    // function before the unload.
    auto release = reinterpret_cast<ReleaseARMGenericDebugInterfaceFunction>(
        QTx::resolveSymbol(library, "ReleaseARMGenericDebugInterface"));
    if (release)
        release(object);
    QTx::unloadLibrary(library);
    library = nullptr;
    object = nullptr;
    loaded = false;
    // The plug-in's handles die with it, the information ones too, so a reload starts afresh.
    userProperties.clear();
    infoProperties.clear();
}

bool ARMGenericTargetInterface::load(XMLElement *element)
{
    // The list is split at semicolons and compared with case, so "WINDOWS;LINUX" matches and
    // "Linux" does not. An element without the attribute suits every host. The refusal comes
    // before any property is stored.
    if (element->hasAttribute("host")) {
        const QStringList hosts = QString::fromUtf8(element->attribute("host")).split(';');
        if (!hosts.contains(QStringLiteral("LINUX")))
            return false;
    }
    // Stored ahead of the rest because the list gathered below depends on whether a plug-in is
    // loaded.
    if (element->hasAttribute("DLLFileName"))
        dllValue->setPropertyValue(QTx::decodeXMLEntities(QString::fromUtf8(element->attribute("DLLFileName"))));
    std::vector<PropertyValue *> values;
    properties(values);
    for (PropertyValue *value : values) {
        const QByteArray key = value->propertyClass()->name().toUtf8();
        // With no plug-in loaded the file name is in this list too. It was stored above, and
        // storing it again would repeat the attempt to load.
        if (!key.isEmpty() && key != "DLLFileName" && element->hasAttribute(key.constData()))
            value->setPropertyValue(QTx::decodeXMLEntities(QString::fromUtf8(element->attribute(key.constData()))));
    }
    return true;
}

// Without a plug-in only the file name and the host list are offered. With one, its own properties
// come first and its information properties appear only while connected.
void ARMGenericTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    if (!loaded) {
        list.push_back(dllValue.get());
        list.push_back(hostValue.get());
        return;
    }
    for (const auto &record : userProperties)
        list.push_back(record->value.get());
    if (connected())
        for (const auto &record : infoProperties)
            list.push_back(record->value.get());
    // The base list has to be added before the test below, which removes the SWD preference again
    // when the plug-in does not let the interface type be chosen.
    ARMHardwareTargetInterface::properties(list);
    Plugin::TargetInterfaceType type = Plugin::JTAG;
    if (object->canSpecifyTargetInterfaceType(type))
        preferSWDClass->setPage(pluginPage);
    else
        list.erase(std::remove(list.begin(), list.end(), preferSWDValue.get()), list.end());
}

// Puts the file name first exactly once, whether or not properties adds it as well. The list has
// to be empty on entry, because begin() + 1 is taken as the place just after that name.
void ARMGenericTargetInterface::savedProperties(std::vector<PropertyValue *> &list)
{
    list.push_back(dllValue.get());
    properties(list);
    list.erase(std::remove(list.begin() + 1, list.end(), dllValue.get()), list.end());
}

QString ARMGenericTargetInterface::implementation()
{
    return loaded ? pluginText(object->implementation()) : QString();
}

bool ARMGenericTargetInterface::hasConnections()
{
    return loaded && object->canListConnections();
}

QString ARMGenericTargetInterface::connectionDescription()
{
    return loaded ? pluginText(object->connectionHelpDescription()) : QString();
}

QStringList ARMGenericTargetInterface::connections()
{
    QStringList list;
    if (!loaded)
        return list;
    // Bounded: a plug-in that never answers null still ends the list.
    for (int i = 0; i < 4096; ++i) {
        const char *connection = object->getConnection(i);
        if (!connection)
            break;
        list << pluginText(connection);
    }
    return list;
}

int ARMGenericTargetInterface::presentCount()
{
    // The plug-in only says whether a probe is present, so the count is never above one.
    return loaded && object->isPresent() ? 1 : 0;
}

TargetIcon ARMGenericTargetInterface::icon()
{
    if (loaded && object->showUSBPixmap())
        return FTD2xxARMTargetInterface::usbIcon(connected());
    return ARMHardwareTargetInterface::icon();
}

bool ARMGenericTargetInterface::canConnectWithNSRST()
{
    return loaded && object->canConnectWithNSRST();
}

bool ARMGenericTargetInterface::canChangeDeviceWhileConnected()
{
    return loaded && object->canChangeDevice();
}

unsigned ARMGenericTargetInterface::autoSWOSpeed(unsigned traceClock)
{
    return loaded ? object->getAutoSWOSpeed(traceClock) : 0;
}

unsigned ARMGenericTargetInterface::genericDebugInterfaceProperty(const char *name)
{
    return loaded ? object->getGenericDebugInterfaceProperty(name) : 0;
}

bool ARMGenericTargetInterface::pluginLoads()
{
    return loaded && object->canLoad();
}

unsigned ARMGenericTargetInterface::interfaceKind()
{
    if (!pluginLoads())
        return ARMHardwareTargetInterface::interfaceKind();
    // The two base values differ in bits 32 and 1024, which a debugging plug-in adds. The later
    // bits are in neither: with debugging, cycle counting and chip erase the result is 1151 + 512
    // + 2048 = 3711. The cycle count bit needs a debug interface, so the answer can change once
    // one exists.
    unsigned kind = object->canDebug() ? 1151 : 95;
    if (ARMDebugInterface *debug = debugInterface())
        if (debug->canCycleCount())
            kind |= 512;
    if (object->canEraseChip())
        kind |= 2048;
    return kind;
}

void ARMGenericTargetInterface::connectProbe(const QString &connection)
{
    if (!loaded)
        throwError("Generic .dll is not open.");
    const bool debugs = object->canDebug();
    helper()->beginGroup(debugs ? "Connecting to target using " + interfaceTypeText : QStringLiteral("Connecting to target"),
                         false, false, false);
    // The group opened above is closed on both paths, and the exception still reaches the caller.
    try {
        // Text other than "SWD" or "cJTAG" leaves the type at JTAG.
        Plugin::TargetInterfaceType type = Plugin::JTAG;
        if (interfaceTypeText == "SWD")
            type = Plugin::SWD;
        else if (interfaceTypeText == "cJTAG")
            type = Plugin::cJTAG;
        // The bytes need a named variable so that they outlive the call that reads them. An empty
        // connection is passed as null rather than as an empty string.
        const QByteArray text = connection.toLocal8Bit();
        if (!object->connect(connection.isEmpty() ? nullptr : text.constData(), type))
            throwError(pluginText(object->getLastError()));
    } catch (...) {
        helper()->endGroup(QString());
        throw;
    }
    helper()->endGroup(QString());
}

bool ARMGenericTargetInterface::setJTAGFrequency(unsigned hz)
{
    return loaded && object->canSetMaximumJTAGFrequency() && object->setMaximumJTAGFrequency(hz);
}

void ARMGenericTargetInterface::disconnectProbe()
{
    if (loaded)
        object->disconnect();
    // Pointers handed to the plug-in stay valid until it has disconnected, so the copies are freed
    // afterwards, even with no plug-in loaded.
    freeTextCopies();
}

// Returns null when the kind or the core has no matching interface. The interface made here only
// borrows the object, which stays owned by this target.
std::unique_ptr<ARMDebugInterface> ARMGenericTargetInterface::createDebugInterface(int kind, ARMCoreType coreType)
{
    if (!loaded)
        return nullptr;
    const unsigned core = coreType;
    if (kind == ARM7DI || kind == ARM7TDI || kind == ARM9TDI)
        return std::make_unique<GenericARMDIDebugInterface>(this, object);
    if (kind == ARM11)
        return std::make_unique<GenericARMv6DebugInterface>(this, object);
    if (kind != ADIv5 && kind != ADIv6)
        return nullptr;
    // These range tests rely on the order of the ARMCoreType enumerators: a core added between two
    // limits is accepted without further change.
    if (core >= Cortex_M0 && core <= Cortex_M85)
        return std::make_unique<GenericARMv7MDebugInterface>(this, object);
    // Cortex-A55 has no plug-in core type of its own, so it gets no interface.
    if (core >= Cortex_R4 && core <= Cortex_A75 && core != Cortex_A55)
        return std::make_unique<GenericARMv7ARDebugInterface>(this, object);
    return nullptr;
}

// The position is kept even without a plug-in. scanIR uses the first pair and scanDR the second.
void ARMGenericTargetInterface::selectJTAGDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost)
{
    chainPosition[0] = irPre;
    chainPosition[1] = irPost;
    chainPosition[2] = drPre;
    chainPosition[3] = drPost;
    if (!loaded)
        return;
    const QByteArray name = storedDeviceName.toLocal8Bit();
    // The flag passed is true for little-endian memory, hence the negation.
    object->selectDevice(name.constData(), pluginCoreType(coreType()), !memoryBigEndian(), irPre, irPost, drPre,
                         drPost);
}

bool ARMGenericTargetInterface::jtagAvailable()
{
    return loaded && object->canJTAG();
}

void ARMGenericTargetInterface::resetTAP()
{
    if (!loaded)
        return;
    // Five clocks with TMS high bring a JTAG TAP to reset from any state, and 0x3F supplies at
    // least five in a row within the seven cycles.
    unsigned char tdi = 0x00, tms = 0x3F, tdo = 0;
    object->cycleJTAG(&tdi, &tms, &tdo, 7);
}

namespace {
// Bit n of a scan buffer is bit 7 - (n mod 8) of byte n / 8.
void putBit(unsigned char *bits, unsigned n, bool value)
{
    // Bit 10, for example, is in byte 1 under mask 0x80 >> 2 = 0x20.
    const unsigned char mask = (unsigned char)(0x80 >> (n % 8));
    if (value)
        bits[n / 8] |= mask;
    else
        bits[n / 8] &= (unsigned char)~mask;
}

bool getBit(const unsigned char *bits, unsigned n)
{
    return bits[n / 8] & (0x80 >> (n % 8));
}

// 8192 bits are exactly the 1024 bytes of sendBits and receiveBits, and maximumScanLength reports
// the same figure, so all of them must change together.
constexpr unsigned scanBits = 8192;
} // namespace

// Bit i of data goes i positions from first towards last, both ends included. A last below first
// reverses the field: data 1 over 0 to 7 makes the first byte 0x80, over 7 to 0 it makes 0x01.
void ARMGenericTargetInterface::packScanChain(unsigned data, unsigned first, unsigned last)
{
    const int step = last >= first ? 1 : -1;
    // A step of -1 converted to unsigned still counts down, because unsigned addition wraps.
    for (unsigned i = 0, n = first;; ++i, n += unsigned(step)) {
        if (n < scanBits)
            putBit(sendBits, n, i < 32 && (data >> i & 1));
        // At most 32 positions are written; those beyond in a longer field keep what they held.
        if (n == last || i >= 31)
            break;
    }
}

// Mirrors packScanChain on the receive buffer. With a first byte of 0xA0, positions 0 and 2 are
// set, so 0 to 3 reads as 5 and 3 to 0 reads as 10.
unsigned ARMGenericTargetInterface::unpackScanChain(unsigned first, unsigned last)
{
    unsigned value = 0;
    const int step = last >= first ? 1 : -1;
    for (unsigned i = 0, n = first; i < 32; ++i, n += unsigned(step)) {
        if (n < scanBits && getBit(receiveBits, n))
            value |= 1u << i;
        if (n == last)
            break;
    }
    return value;
}

void ARMGenericTargetInterface::fillScanChain(bool value, unsigned first, unsigned last)
{
    // Runs upwards only, with last included, so a last below first writes nothing.
    for (unsigned n = first; n <= last && n < scanBits; ++n)
        putBit(sendBits, n, value);
}

void ARMGenericTargetInterface::scanIR(unsigned length, unsigned)
{
    // The length is capped to what the buffers hold.
    if (loaded)
        object->scanJTAG(true, chainPosition[0], chainPosition[1], std::min(length, scanBits), sendBits, receiveBits);
}

void ARMGenericTargetInterface::scanDR(unsigned length, unsigned)
{
    if (loaded)
        object->scanJTAG(false, chainPosition[2], chainPosition[3], std::min(length, scanBits), sendBits, receiveBits);
}

void ARMGenericTargetInterface::clockTCK()
{
    if (!loaded)
        return;
    // setTMS and setTDI only store a level, which reaches the probe with this clock. The output
    // goes straight into tdoLevel, where getTDO reads bit 0.
    unsigned char tdi = tdiLevel, tms = tmsLevel;
    object->cycleJTAG(&tdi, &tms, &tdoLevel, 1);
}
