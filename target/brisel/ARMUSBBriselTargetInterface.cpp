/*
 * Presents the supported probe models as one target interface: it lists the attached devices,
 * opens one and publishes its state as properties. openAdapter builds the configuration, walks the
 * devices and hands a usable one to openOlderProtocol or openCurrentProtocol, which fill the
 * shared record with the model's operations and open it through openRecord. Voltage and speed are
 * then handled through the same record, and createDebugInterface selects the debug unit on it. The
 * property texts double as state, since serial number, interface information and clocking mode are
 * read back from them. adapterOpen remembers that the record still has to be closed.
 */
#include "ARMUSBBriselTargetInterface.h"

#include "ARMDBriselModels.h"
#include "ARMDBriselZentoc.h"
#include "BriselBootloader.h"
#include "BriselVendor.h"
#include "HException.h"
#include "USBDeviceList.h"
#include "target/ftdi/FTD2xxARMTargetInterface.h"
#include "base/core/StringHelpers.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfacePropertyValue.h"


#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned rtckTimeoutMs = 10;

// Compared with the product id of the USB device. A new model has to be added here, in
// usableProduct, and in either the models table or the older-protocol branch of openAdapter.
enum ProductId : uint16_t { Zentoc = 2, Quazzo = 3, Myrel = 4, Blorva = 6, Tremmik = 16 };

bool usableProduct(uint16_t productId)
{
    return productId == Zentoc || productId == Quazzo || productId == Myrel || productId == Blorva ||
           productId == Tremmik;
}

std::unique_ptr<PropertyClass> textClass(const char *name, const char *group, const char *display, const char *help,
                                         const char *defaultText)
{
    return std::make_unique<PropertyClass>(name, PropertyType::String, QString(), group, display, help,
                                           QString::fromLatin1(defaultText), 0);
}

// The code ARMD_selectDebugInterface takes for each debug-interface kind.
unsigned selectionCode(int kind)
{
    // The table is indexed by kind, so its order must follow the kind values. Codes repeat: kinds
    // 0 and 6 both give 1, and 5 and 8 both give 6. A kind outside 0 to 8 gives 0 instead of
    // reading past the table.
    static const unsigned codes[] = {1, 2, 3, 4, 5, 6, 1, 7, 6};
    return kind >= 0 && kind < int(std::size(codes)) ? codes[kind] : 0;
}

} // namespace

ARMUSBBriselTargetInterface::ARMUSBBriselTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                         bool cortexMOnly)
    : TaviskARMTargetInterface("USB Brisel for ARM", helperFunctions, cortexMOnly, false)
{
    // The read-only properties are results, written while an adapter is opened or closed;
    // adaptiveClocking is the one setting among them.
    makeProperty(connectedSerialNumber,
                 textClass("connectedSerialNumber", "Interface", "Serial Number",
                           "The serial number of the currently connected Brisel.", ""),
                 true);
    makeProperty(interfaceInformation,
                 textClass("interfaceInformation", "Interface", "Information", "Interface connection information.", ""),
                 true);
    makeProperty(modelInformation, textClass("modelInformation", "Interface", "Model", "Brisel Model.", ""), true);
    // The three names are compared as text where the mode is used, so renaming one here means
    // changing those comparisons too.
    makeProperty(adaptiveClocking,
                 std::make_unique<PropertyClass>("adaptiveClocking", PropertyType::Enumeration,
                                                 QStringList{"No", "Yes", "Auto"}, QString(), "JTAG",
                                                 "Adaptive Clocking",
                                                 "Specifies whether JTAG adaptive clocking should be used.", "Auto", 0, 0),
                 false);
    makeProperty(target_voltage,
                 textClass("target_voltage", "Interface", "Target Voltage", "The target's JTAG reference voltage.",
                           "Not Available"),
                 true);
    makeProperty(current_frequency,
                 textClass("current_frequency", "Interface", "Current Speed",
                           "The maximum clock frequency the Brisel is currently using.", "Not Available"),
                 true);
}

ARMUSBBriselTargetInterface::~ARMUSBBriselTargetInterface()
{
    // A probe still open is released with the record; the destructor does not talk to it.
    if (adapterOpen)
        record.ARMD_close(&record);
}

void ARMUSBBriselTargetInterface::makeProperty(Property &property, std::unique_ptr<PropertyClass> type, bool readOnly)
{
    if (readOnly)
        type->setReadOnly(true);
    // The value is built on a plain pointer to the type, so the type has to be moved into place
    // first and kept for as long as the value is used.
    property.type = std::move(type);
    property.value = std::make_unique<TargetInterfacePropertyValue>(property.type.get());
}

bool ARMUSBBriselTargetInterface::canListConnections()
{
    return true;
}

const char *ARMUSBBriselTargetInterface::connectionHelpDescription()
{
    return "The USB serial number of the Brisel to use.";
}

// The list is not filtered by model, so callers apply usableProduct themselves. openAdapter uses
// it unfiltered to tell having no devices from having none that can be opened.
USBDeviceList ARMUSBBriselTargetInterface::attachedRecords()
{
    return USBDeviceList::enumerateDevices(USBDevice::Ordinary, BriselVendor::usbVendorId(), -1);
}

USBDeviceList ARMUSBBriselTargetInterface::attachedProbes()
{
    USBDeviceList probes;
    for (const USBDevice &device : attachedRecords())
        if (usableProduct(device.productId))
            probes.push_back(device);
    return probes;
}

// Returns the number of usable probes, which also serves as a flag, 0 meaning none.
int ARMUSBBriselTargetInterface::isPresent()
{
    return int(attachedProbes().size());
}

QStringList ARMUSBBriselTargetInterface::connections()
{
    QStringList serials;
    for (const USBDevice &device : attachedProbes())
        serials << QString::fromStdString(device.serial);
    // The empty entry asks for no particular probe; openAdapter then takes the first one that
    // opens.
    serials << QString();
    return serials;
}

bool ARMUSBBriselTargetInterface::canDetectConnectionLoss()
{
    return true;
}

bool ARMUSBBriselTargetInterface::connectionLost()
{
    // connected is tested first, so a record that is not connected is not polled. A poll result of
    // -2 counts as a lost connection; other results leave the decision to the base class.
    if (!connected() || record.ARMD_poll(&record) == -2)
        return true;
    return ARMHardwareTargetInterface::connectionLost();
}

TargetIcon ARMUSBBriselTargetInterface::icon()
{
    return FTD2xxARMTargetInterface::usbIcon(connected());
}

void ARMUSBBriselTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    if (connected()) {
        list.push_back(connectedSerialNumber.value.get());
        list.push_back(interfaceInformation.value.get());
        list.push_back(modelInformation.value.get());
        // An empty text means that there is no value to show, such as a negative voltage reading,
        // and the row is left out.
        if (!targetVoltageText().isEmpty())
            list.push_back(target_voltage.value.get());
        if (!currentFrequencyText().isEmpty())
            list.push_back(current_frequency.value.get());
    }
    // Listed without a connection as well, because the setting is read while the adapter is being
    // opened.
    list.push_back(adaptiveClocking.value.get());
    TaviskARMTargetInterface::properties(list);
}

QStringList ARMUSBBriselTargetInterface::runExtrasScript()
{
    return connected() ? TaviskARMTargetInterface::runExtrasScript() : QStringList();
}

// A name given while disconnected is ignored without an error.
void ARMUSBBriselTargetInterface::runExtraScript(const QString &name)
{
    if (connected())
        TaviskARMTargetInterface::runExtraScript(name);
}

uint32_t ARMUSBBriselTargetInterface::probeSerialNumber()
{
    bool ok = false;
    // The serial number is read as hexadecimal, so 1A2B gives 6699. Text that is not hexadecimal
    // or exceeds 32 bits gives 0.
    const uint32_t number = connectedSerialNumberText().toUInt(&ok, 16);
    return ok ? number : 0;
}

QString ARMUSBBriselTargetInterface::adaptiveClockingMode() const
{
    return adaptiveClocking.value->propertyValue();
}

// True just in Auto mode on a core with RTCK; Yes and No are settled by the user and need no
// detection.
bool ARMUSBBriselTargetInterface::coreWantsAdaptiveClocking()
{
    return adaptiveClockingMode() == "Auto" && coreHasRTCK();
}

void ARMUSBBriselTargetInterface::adapterConfig(ARMDConfig &config)
{
    TaviskARMTargetInterface::adapterConfig(config);
    // Yes sets the flag outright. Auto sets it here once an earlier open has found RTCK working;
    // the first detection is made in openCurrentProtocol.
    if (adaptiveClockingMode() == "Yes" || (coreWantsAdaptiveClocking() && adaptiveClockingDetected))
        config.configFlags |= ARMDConfigAdaptiveClock;
}

// The record is closed before the throw, so that a probe refused after opening does not stay
// claimed.
void ARMUSBBriselTargetInterface::failClosed(const char *text)
{
    record.ARMD_close(&record);
    throw HException(text);
}

void ARMUSBBriselTargetInterface::checkRTCK()
{
    if (testRTCK(rtckTimeoutMs))
        return;
    // The message takes the record's last error before the close can replace it.
    try {
        throwAdapterError("The RTCK signal is not responding, disable \"Adaptive Clocking\" mode.");
    } catch (...) {
        record.ARMD_close(&record);
        throw;
    }
}

// There are three outcomes: an exception closes the record and passes on, a zero result closes it
// and lets openAdapter try the next device, and a nonzero result sets adapterOpen, which makes
// closeAdapter or the destructor responsible for closing.
int ARMUSBBriselTargetInterface::openRecord(const void *device, const ARMDConfig &config, void *out)
{
    // A probe that fails to open is let go at once, so that its link is not held after the failure.
    int opened = 0;
    try {
        opened = record.ARMD_open(&record, device, &config, out);
    } catch (...) {
        record.ARMD_close(&record);
        throw;
    }
    if (opened)
        adapterOpen = true;
    else
        record.ARMD_close(&record);
    return opened;
}

bool ARMUSBBriselTargetInterface::openCurrentProtocol(const USBDevice &device, ARMDConfig &config, char *ident)
{
    struct Model {
        uint16_t productId;
        void (*prepare)(ARMDRecord *, const USBDevice &);
        const char *text;
    };
    static const Model models[] = {
        {Quazzo, ARMD_initBriselQuazzo, "Brisel Quazzo"},
        {Myrel, ARMD_initBriselMyrel, "Brisel Myrel"},
        {Blorva, ARMD_initBriselBlorva, "Brisel Blorva"},
        {Tremmik, ARMD_initBriselTremmik, "Brisel Tremmik"},
    };
    // The result is used unchecked, so the product must be in the table. openAdapter ensures this
    // by skipping unusable products and sending Zentoc to the older protocol.
    const Model *model = std::find_if(std::begin(models), std::end(models),
                                      [&](const Model &m) { return m.productId == device.productId; });
    try {
        // The preparation creates the link from the device, which is why the openRecord calls
        // below pass a null device.
        model->prepare(&record, device);
    } catch (const HException &failure) {
        throw HException("Cannot open target interface: " + failure.message);
    }
    modelInformation.value->setPropertyValue(model->text);
    const QString mode = adaptiveClockingMode();
    // This model takes no part in the detection below: in each mode but No it has to answer the
    // RTCK test.
    if (device.productId == Tremmik) {
        if (!openRecord(nullptr, config, ident))
            return false;
        if (mode != "No")
            checkRTCK();
    } else if (coreWantsAdaptiveClocking()) {
        // Detection opens the probe with adaptive clocking switched on and then tests whether RTCK
        // follows.
        config.configFlags |= ARMDConfigAdaptiveClock;
        if (!openRecord(nullptr, config, ident))
            return false;
        // The result is kept in the object, so the next adapterConfig in Auto mode can set the
        // flag from the start.
        adaptiveClockingDetected = testRTCK(rtckTimeoutMs);
        if (!adaptiveClockingDetected) {
            // Without RTCK the open probe is configured again instead of being reopened. config
            // belongs to openAdapter, which must see the flag cleared, or it would skip setting
            // the fixed speed.
            config.configFlags &= ~uint32_t(ARMDConfigAdaptiveClock);
            if (!record.ARMD_configure(&record, &config, 0))
                throw HException("This Brisel cannot autodetect adaptive clocking");
        }
    } else {
        if (!openRecord(nullptr, config, ident))
            return false;
        if (mode == "Yes")
            checkRTCK();
    }
    interfaceInformation.value->setPropertyValue(QString::fromLatin1(ident));
    return true;
}

bool ARMUSBBriselTargetInterface::openOlderProtocol(const USBDevice &device, ARMDConfig &config)
{
    modelInformation.value->setPropertyValue("Brisel Zentoc");
    // The slots have to be installed before openRecord calls ARMD_open. This protocol creates its
    // link inside open, so the device is passed along.
    ARMD_initBriselZentoc(&record);
    BriselFirmwareInfo info;
    if (!openRecord(&device, config, &info))
        return false;
    // The checks come before the information text is written, so a refused probe does not publish
    // its capabilities.
    checkOlderFirmware(info, config);
    // Capabilities of 0x09 give the text "Variable Rate Clock, ARM7". createDebugInterface
    // searches it for the family names, so these labels cannot be changed on their own.
    QStringList listed{info.capabilities & 0x08 ? "Variable Rate Clock" : "Maximum Rate Clock"};
    if (info.capabilities & 0x01)
        listed << "ARM7";
    if (info.capabilities & 0x02)
        listed << "ARM9";
    if (info.capabilities & 0x04)
        listed << "XScale";
    interfaceInformation.value->setPropertyValue(listed.join(", "));
    return true;
}

// Expects an open record. A failed check closes it and throws, which ends the search in
// openAdapter instead of moving on to the next device.
void ARMUSBBriselTargetInterface::checkOlderFirmware(const BriselFirmwareInfo &info, const ARMDConfig &config)
{
    if (info.type != 2)
        failClosed("Brisel not running ARM version of firmware");
    if ((config.configFlags & ARMDConfigAdaptiveClock) && !(info.capabilities & 0x08))
        failClosed("Adaptive JTAG clocking mode is not available with the installed Brisel firmware.");
    if (adaptiveClockingMode() != "No")
        checkRTCK();
    // The clock field is shifted down before the comparison: 0 and 1 pass on any firmware, while 2
    // and above need capability bit 0x10.
    if (((config.configFlags & ARMDConfigClockMask) >> ARMDConfigClockShift) > 1 && !(info.capabilities & 0x10))
        failClosed("JTAG clock division mode is not available with the installed Brisel firmware");
    // One nonzero count is enough to refuse, since open of the older protocol stores these counts
    // but does not send them to the probe.
    if (config.irPre || config.irPost || config.drPre || config.drPost)
        failClosed("JTAG daisy-chaining is not supported with this target interface");
}

void ARMUSBBriselTargetInterface::openAdapter(const QString &serial)
{
    USBDeviceList list = attachedRecords();
    if (list.empty())
        throw HException("No USB Brisels are attached");
    // A serial number that matches nothing is an error; there is no fallback to another probe.
    if (!serial.isEmpty()) {
        list = list.findBySerial(serial.toStdString());
        if (list.empty())
            throw HException(
                QString("No USB Brisels are attached that have the serial number \"%1\"").arg(serial).toStdString());
    }
    ARMDConfig config;
    adapterConfig(config);
    // Zeroed so that it holds a terminated, empty text until a model fills it in.
    char ident[64] = {};
    const USBDevice *opened = nullptr;
    // A false result moves on to the next device, while an exception ends the search. opened
    // points into list, so the list must stay unchanged until the serial number has been taken
    // from it.
    for (const USBDevice &device : list) {
        if (!usableProduct(device.productId))
            continue;
        if (device.productId == Zentoc ? openOlderProtocol(device, config) : openCurrentProtocol(device, config, ident)) {
            opened = &device;
            break;
        }
    }
    if (!opened)
        throw HException("Cannot open target interface");

    connectedSerialNumber.value->setPropertyValue(QString::fromStdString(opened->serial));
    // 3300 gives "3.300 V" and 1050 gives "1.050 V", the thousandths being padded with zeros. A
    // negative reading gives an empty text.
    const int millivolts = record.ARMD_getTargetVoltage(&record);
    target_voltage.value->setPropertyValue(
        millivolts < 0 ? QString() : QString::asprintf("%d.%03d V", millivolts / 1000, millivolts % 1000));
    // Under adaptive clocking RTCK from the target paces the clock, so no fixed speed is set or
    // shown.
    if (config.configFlags & ARMDConfigAdaptiveClock) {
        current_frequency.value->setPropertyValue(QString());
        return;
    }
    const int speed = propertyValueAt(Speed)->propertyValue().toInt();
    // A speed of 0 sends no request for a frequency and leaves the current one in force.
    if (speed && !record.ARMD_setClockFrequency(&record, unsigned(speed)))
        throw HException("Cannot set target interface speed");
    // The figure shown is read back from the record, not copied from the requested speed; 0 gives
    // an empty text.
    const unsigned hz = record.ARMD_getClockFrequency(&record, nullptr);
    current_frequency.value->setPropertyValue(hz ? formatThousands(hz) + " Hz" : QString());
}

std::unique_ptr<ARMDebugInterface> ARMUSBBriselTargetInterface::createDebugInterface(int kind, ARMCoreType coreType)
{
    // A firmware built for a core family lists it, and serves no kind of another family.
    const QString info = interfaceInformationText();
    if (info.contains("ARM7") && kind != ARM7DI && kind != ARM7TDI)
        throw HException("ARM7 support is not available with the installed Brisel firmware.");
    if (info.contains("ARM9") && kind != ARM9TDI)
        throw HException("ARM9 support is not available with the installed Brisel firmware.");
    if (info.contains("XScale") && kind != XScale && kind != XScale7BitIR)
        throw HException("XScale support is not available with the installed Brisel firmware.");
    // The selection has to succeed before the base class builds the interface for the same kind. A
    // kind unknown to the table arrives here as code 0.
    if (!record.ARMD_selectDebugInterface(&record, selectionCode(kind))) {
        record.ARMD_close(&record);
        throw HException("The selected Brisel does not support this debug interface");
    }
    return TaviskARMTargetInterface::createDebugInterface(kind, coreType);
}

void ARMUSBBriselTargetInterface::closeAdapter()
{
    // The flag keeps ARMD_close from running on a record that was not opened, and clearing it
    // keeps the destructor from closing a second time.
    if (adapterOpen) {
        record.ARMD_close(&record);
        adapterOpen = false;
    }
    // Other methods read these texts back, so clearing them also makes probeSerialNumber return 0
    // and removes the family names that createDebugInterface looks for.
    connectedSerialNumber.value->setPropertyValue(QString());
    interfaceInformation.value->setPropertyValue(QString());
    target_voltage.value->setPropertyValue(QString());
}

QString ARMUSBBriselTargetInterface::connectedSerialNumberText() const
{
    return connectedSerialNumber.value->propertyValue();
}

QString ARMUSBBriselTargetInterface::interfaceInformationText() const
{
    return interfaceInformation.value->propertyValue();
}

QString ARMUSBBriselTargetInterface::modelInformationText() const
{
    return modelInformation.value->propertyValue();
}

QString ARMUSBBriselTargetInterface::targetVoltageText() const
{
    return target_voltage.value->propertyValue();
}

// Empty under adaptive clocking or when the record reports 0 Hz; properties then leaves the row
// out.
QString ARMUSBBriselTargetInterface::currentFrequencyText() const
{
    return current_frequency.value->propertyValue();
}
