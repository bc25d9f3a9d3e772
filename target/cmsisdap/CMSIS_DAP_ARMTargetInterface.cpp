/*
 * Connects a CMSIS-DAP probe on USB to the ARM target interface. The constructor builds the
 * options and read-only details as properties, and openAdapter reads the options to pick one
 * device and a bulk or HID link. It then sets up and opens the shared adapter record, and fills in
 * the details from the probe's own answers. The adapterOpen flag is set only after a successful
 * open, and closing and flushing do nothing without it.
 */
#include "CMSIS_DAP_ARMTargetInterface.h"

#include "ARMDCmsisDap.h"
#include "HException.h"
#include "USBDeviceList.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/ftdi/FTD2xxARMTargetInterface.h"


#include <algorithm>

namespace {

// These texts are the choices offered, the values openAdapter compares against and what is shown
// as the connected mode, so all three uses must share them.
const char hidMode[] = "CMSIS-DAP v1 (HID)";
const char bulkMode[] = "CMSIS-DAP v2 (Bulk/WinUsb)";

std::unique_ptr<PropertyClass> textClass(const char *name, const char *group, const char *display, const char *help,
                                         bool readOnly = false)
{
    auto made = std::make_unique<PropertyClass>(name, PropertyType::String, QString(), group, display, help,
                                                QString(), 0);
    made->setReadOnly(readOnly);
    return made;
}

// -1 for an empty text, which matches every id.
int hexId(const QString &text)
{
    // The prefix is optional: "0x1A" and "1a" both give 26. Text that is not hexadecimal gives 0,
    // which is an ordinary id and not the wildcard.
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return -1;
    if (digits.startsWith("0x", Qt::CaseInsensitive))
        digits = digits.mid(2);
    return digits.toInt(nullptr, 16);
}

} // namespace

CMSIS_DAP_ARMTargetInterface::CMSIS_DAP_ARMTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                           bool cortexMOnly)
    : TaviskARMTargetInterface("CMSIS-DAP", helperFunctions, cortexMOnly, false)
{
    classes[connectToSerialNumber] = textClass(
        "connectToSerialNumber", "Interface", "Use Serial Number",
        "The serial number of the CMSIS-DAP device you want to connect to. If multiple CMSIS-DAP devices are "
        "connected to your system, this property allows you to specify which one to use. If no serial number is "
        "specified, the first matching available CMSIS-DAP device will be used.");
    classes[connectedSerialNumber] = textClass("connectedSerialNumber", "Interface", "Serial Number",
                                               "The serial number of the currently connected CMSIS-DAP.", true);
    classes[usbVid] = textClass("usbVid", "USB", "VID",
                                "Specifies the USB vendor ID of the CMSIS-DAP device. If USB vendor and product IDs "
                                "are both unspecified, the first matching available CMSIS-DAP device will be used.");
    classes[usbPid] = textClass("usbPid", "USB", "PID",
                                "Specifies the USB product ID of the CMSIS-DAP device. If USB vendor and product IDs "
                                "are both unspecified, the first matching available CMSIS-DAP device will be used.");
    // Here and for the packet count, 0 is kept as the "Default" setting and is interpreted only
    // when the adapter is opened.
    classes[hidReportLength] = std::make_unique<PropertyClass>(
        "hidReportLength", PropertyType::IntegerRange, 0, 65535, QString(), "USB", "HID Report Length",
        "Specifies the HID report length in bytes (0 for the interface's default value).", 0, QString(), "Default",
        0);
    classes[usbPacketCount] = std::make_unique<PropertyClass>(
        "usbPacketCount", PropertyType::IntegerRange, 0, 255, QString(), "USB", "Maximum Packet Count",
        "The maximum number of USB packets that can be buffered for a single operation (0 for the interface's default value).",
        0, QString(), "Default", 0);
    classes[usbInterfaceMode] = std::make_unique<PropertyClass>(
        "usbInterfaceMode", PropertyType::Enumeration, QStringList{hidMode, bulkMode, "Detect"}, QString(), "USB",
        "Interface Mode", "The CMSIS-DAP USB interface mode to use.", "Detect", 0, 0);
    classes[connectedUsbInterfaceMode] =
        textClass("connectedUsbInterfaceMode", "USB", "Connected Interface Mode",
                  "The CMSIS-DAP USB interface mode currently being used.", true);
    classes[cmsisDapProtocolVersion] =
        textClass("cmsisDapProtocolVersion", "Interface", "CMSIS-DAP Protocol Version",
                  "The CMSIS-DAP Protocol version of the currently connected CMSIS-DAP interface.", true);
    classes[cmsisDapCapabilities] =
        textClass("cmsisDapCapabilities", "Interface", "CMSIS-DAP Capabilities",
                  "The capabilities of the currently connected CMSIS-DAP interface.", true);
    classes[firmwareVersion] = textClass("firmwareVersion", "Interface", "Firmware Version",
                                         "The firmware version of the currently connected CMSIS-DAP interface.", true);
    classes[productName] = textClass("productName", "Interface", "Product Name",
                                     "The product name of the currently connected CMSIS-DAP interface.", true);
    // Each value keeps a plain pointer to its class, so the classes must outlive the values. A new
    // Property below PropertyCount needs its class made above, or its value would be built on a
    // null pointer.
    for (int i = 0; i < PropertyCount; ++i)
        values[i] = std::make_unique<TargetInterfacePropertyValue>(classes[i].get());
}

CMSIS_DAP_ARMTargetInterface::~CMSIS_DAP_ARMTargetInterface()
{
    // Releases a link that is still open while the record and the property values exist. After an
    // earlier close it does nothing.
    closeAdapter();
}

QString CMSIS_DAP_ARMTargetInterface::implementation()
{
    return "cmsis-dap";
}

void CMSIS_DAP_ARMTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper,
                                                      const TargetScriptCall &call, ESValue *result)
{
    // The fast-delay handler sees the call first, and only a call it does not take goes on to the
    // base class.
    if (!setFastDelayFromScript(helper, call))
        ARMHardwareTargetInterface::callScriptFunction(context, helper, call, result);
}

TargetIcon CMSIS_DAP_ARMTargetInterface::icon()
{
    return FTD2xxARMTargetInterface::usbIcon(connected());
}

// The order of the pushes is the order of the list: speed, the options, the details of the
// connected probe, then the base class's properties. closeAdapter leaves the old details in their
// values, so the connected() test is what hides them afterwards.
void CMSIS_DAP_ARMTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    list.push_back(propertyValueAt(Speed));
    for (Property property : {connectToSerialNumber, usbVid, usbPid, hidReportLength, usbPacketCount, usbInterfaceMode})
        list.push_back(values[property].get());
    if (connected()) {
        for (Property property : {connectedSerialNumber, cmsisDapProtocolVersion, cmsisDapCapabilities,
                                  firmwareVersion, connectedUsbInterfaceMode, productName})
            if (!((property == firmwareVersion || property == productName) && values[property]->propertyValue().isEmpty()))
                list.push_back(values[property].get());
    }
    ARMHardwareTargetInterface::properties(list);
}

// Bit n stands for names[n], counted from the lowest bit of the first byte. A single byte 0x13 has
// bits 0, 1 and 4 set and gives "SWD, JTAG, Atomic Commands". Bytes beyond count are not read, so
// "USB COM Port", bit 8, needs a second byte, and a count of zero or less gives an empty text.
QString CMSIS_DAP_ARMTargetInterface::capabilityNames(const uint8_t *bytes, int count)
{
    static const char *const names[] = {"SWD", "JTAG", "SWO UART", "SWO Manchester", "Atomic Commands",
                                        "Test Domain Timer", "SWO Streaming Trace", "UART Communication Port",
                                        "USB COM Port"};
    QStringList shown;
    for (int bit = 0; bit < 9; ++bit)
        if (bit / 8 < count && (bytes[bit / 8] >> (bit % 8) & 1))
            shown << names[bit];
    return shown.join(", ");
}

// Narrows the attached devices by id, product string and serial number, takes the first one left,
// chooses the link and opens the record. Failures are thrown as exceptions, and adapterOpen then
// stays false unless the open itself had already succeeded.
void CMSIS_DAP_ARMTargetInterface::openAdapter(const QString &)
{
    const int vid = hexId(values[usbVid]->propertyValue());
    const int pid = hexId(values[usbPid]->propertyValue());
    ARMDConfig config;
    adapterConfig(config);
    prepareAdapter();
    const QString modeText = values[usbInterfaceMode]->propertyValue();
    // 2 is detect, 1 is bulk and 0 is HID; any text that matches neither of the first two means
    // HID.
    const int mode = modeText == "Detect" ? 2 : modeText == bulkMode ? 1 : 0;

    USBDeviceList candidates = USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1).findById(vid, pid);
    // Without both ids the product string tells a CMSIS-DAP probe from any other device.
    if (vid < 0 || pid < 0)
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [](const USBDevice &device) {
                                            return device.product.find("CMSIS-DAP") == std::string::npos;
                                        }),
                         candidates.end());
    // The probe is chosen by its options only: a connection text stored for another kind of target
    // must not narrow the search.
    const QString serial = values[connectToSerialNumber]->propertyValue();
    // The serial number is looked up only while candidates remain, so with no probe attached the
    // error below is thrown instead of one about the serial number.
    if (!serial.isEmpty() && !candidates.empty()) {
        candidates = candidates.findBySerial(serial.toStdString());
        if (candidates.empty())
            throw HException("Cannot find CMSIS-DAP device matching serial number " + serial.toStdString());
    }
    if (candidates.empty())
        throw HException("No CMSIS-DAP devices are attached");
    const USBDevice probe = candidates.front();

    // The values stay -1 when HID is chosen, as the configurations are then not searched, and -1
    // marks what was not found.
    int interfaceNumber = -1, outEndpoint = -1, inEndpoint = -1;
    if (mode != 0)
        findCMSISDAPInterface(probe.configurations(), interfaceNumber, outEndpoint, inEndpoint);
    // When bulk is asked for, a missing endpoint is an error. Detect does not stop here but falls
    // back to HID unless the interface and both endpoints were found.
    if (mode == 1) {
        if (outEndpoint < 0)
            throwAdapterError("Cannot find out endpoint address");
        if (inEndpoint < 0)
            throwAdapterError("Cannot find in endpoint address");
    }
    const bool bulk = mode == 1 || (mode == 2 && interfaceNumber >= 0 && outEndpoint >= 0 && inEndpoint >= 0);
    // Starts from an empty record, so no slots, flags or cached register values of an earlier
    // connection carry over.
    record = ARMDRecord{};
    if (bulk) {
        ARMD_initCMSISDAPBulk(&record, probe, interfaceNumber, uint8_t(outEndpoint), uint8_t(inEndpoint));
        values[connectedUsbInterfaceMode]->setPropertyValue(bulkMode);
    } else {
        ARMD_initCMSISDAPHID(&record, probe);
        // A length set by the user wins. With 0, the one vendor and product pair tested here gets
        // 512, and any other probe gets 0, which leaves the default in force.
        int length = values[hidReportLength]->intValue();
        if (length == 0)
            length = probe.vendorId == 0x03EB && probe.productId == 0x2111 ? 512 : 0;
        ARMD_cmsisDapSetHIDReportLength(&record, length);
        values[connectedUsbInterfaceMode]->setPropertyValue(hidMode);
    }
    ARMD_cmsisDapSetPacketCount(&record, values[usbPacketCount]->intValue());

    // The record owns the link from here: a probe that fails to open is released again.
    int opened = 0;
    // The record must be closed here on failure, because adapterOpen is still false and
    // closeAdapter would skip it. Opening can fail in two ways, by an exception, which is passed
    // on after the close, or by returning 0, which is handled below.
    try {
        opened = record.ARMD_open(&record, nullptr, &config, nullptr);
    } catch (...) {
        record.ARMD_close(&record);
        throw;
    }
    if (!opened) {
        record.ARMD_close(&record);
        throwAdapterError("Cannot open target interface");
    }
    values[connectedSerialNumber]->setPropertyValue(QString::fromStdString(probe.serial));
    // From here closeAdapter is responsible for the record, so if a later step throws, the link is
    // still released by the destructor.
    adapterOpen = true;

    TargetInterfaceHelperFunctions *log = helper();
    log->beginGroup("CMSIS-DAP Log", false, false, false);
    log->logMessage((record.configFlags & 0x80000) ? "Connected in SWD mode" : "Connected in JTAG mode", false,
                    false);
    log->logMessage(QString::asprintf("Max packet count %d", ARMD_cmsisDapPacketCount(&record)), false, false);
    log->logMessage(QString::asprintf("Max packet size %d", ARMD_cmsisDapPacketSize(&record)), false, false);
    log->endGroup(QString());

    // The slot may be empty, in which case the speed property has no effect here.
    if (record.ARMD_setClockFrequency)
        record.ARMD_setClockFrequency(&record, propertyValueAt(Speed)->propertyValue().toUInt());
    // The information queries are exchanges with the probe, so they must follow the open.
    values[cmsisDapProtocolVersion]->setPropertyValue(QString::fromStdString(ARMD_cmsisDapInfoString(&record, 4)));
    uint8_t capabilities[2] = {};
    // The number of bytes received is passed on, so capabilityNames reads only what the probe
    // really sent.
    const int got = ARMD_cmsisDapInfo(&record, 0xF0, capabilities, 2);
    values[cmsisDapCapabilities]->setPropertyValue(capabilityNames(capabilities, got));
    values[productName]->setPropertyValue(QString::fromStdString(ARMD_cmsisDapInfoString(&record, 2)));
    values[firmwareVersion]->setPropertyValue(QString::fromStdString(ARMD_cmsisDapInfoString(&record, 9)));
}

void CMSIS_DAP_ARMTargetInterface::closeAdapter()
{
    if (!adapterOpen)
        return;
    // Cleared before the close, so a second call, such as the destructor's, cannot close the
    // record again even if this close throws.
    adapterOpen = false;
    record.ARMD_close(&record);
}

void CMSIS_DAP_ARMTargetInterface::flushAdapter()
{
    if (adapterOpen)
        record.ARMD_flush(&record);
}

void CMSIS_DAP_ARMTargetInterface::flush()
{
    flushAdapter();
}
