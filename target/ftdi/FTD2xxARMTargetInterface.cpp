#include "FTD2xxARMTargetInterface.h"

#include "ARMDMpsse.h"
#include "HException.h"
#include "UARTSWOCapture.h"
#include "USBDeviceList.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfacePropertyValue.h"


namespace {

const char pins[] = "FT2232 Pin Configuration";

struct HexOption {
    FTD2xxARMTargetInterface::Property property;
    const char *name, *display, *help;
};

// The pin words in creation order; outputValue2 is the one without a model default.
const HexOption hexOptions[] = {
    {FTD2xxARMTargetInterface::outputValue, "outputValue", "Output Value",
     "Specifies the initial value of the FT2232 output pins on connection."},
    {FTD2xxARMTargetInterface::outputDirection, "outputDirection", "Output Pins",
     "Specifies the FT2232 pins that are to be configured for output."},
    {FTD2xxARMTargetInterface::outputValue2, "outputValue2", "Output Value 2",
     "If non-zero the 2nd initial value of the FT2232 output pins on connection."},
    {FTD2xxARMTargetInterface::trstMask, "trstMask", "nTRST Mask",
     "Specifies the FT2232 output pin(s) to use for the nTRST signal."},
    {FTD2xxARMTargetInterface::trstXORMask, "trstXORMask", "nTRST Inversion Mask",
     "Specifies the FT2232 output pin(s) to invert when setting the nTRST signal."},
    {FTD2xxARMTargetInterface::srstMask, "srstMask", "nSRST Mask",
     "Specifies the FT2232 output pin(s) to use for the nSRST signal."},
    {FTD2xxARMTargetInterface::srstXORMask, "srstXORMask", "nSRST Inversion Mask",
     "Specifies the FT2232 output pin(s) to invert when setting the nSRST signal."},
    {FTD2xxARMTargetInterface::swdEnableMask, "swdEnableMask", "SWD Enable Mask",
     "Specifies the FT2232 output pin(s) to use when enabling serial wire debug."},
    {FTD2xxARMTargetInterface::swdEnableXORMask, "swdEnableXORMask", "SWD Enable Inversion Mask",
     "Specifies the FT2232 output pin(s) to invert when enabling serial wire ."},
    {FTD2xxARMTargetInterface::swdDirectionMask, "swdDirectionMask", "SWD Direction Mask",
     "Specifies the FT2232 output pin(s) to use to set serial wire debug to output."},
    {FTD2xxARMTargetInterface::swdDirectionXORMask, "swdDirectionXORMask", "SWD Direction Inversion Mask",
     "Specifies the FT2232 output pin(s) to invert to set serial wire debug to output."},
    {FTD2xxARMTargetInterface::connectedLedMask, "connectedLedMask", "Connected LED Mask",
     "Specifies the FT2232 output pin(s) to use for the 'connected' LED."},
    {FTD2xxARMTargetInterface::connectedLedXORMask, "connectedLedXORMask", "Connected LED Inversion Mask",
     "Specifies the FT2232 output pin(s) to invert when setting 'connected' LED."},
    {FTD2xxARMTargetInterface::runningLedMask, "runningLedMask", "Running LED Mask",
     "Specifies the FT2232 output pin(s) to use for the 'running' LED"},
    {FTD2xxARMTargetInterface::runningLedXORMask, "runningLedXORMask", "Running LED Inversion Mask",
     "Specifies the FT2232 output pin(s) to invert when setting the 'running' LED."},
    {FTD2xxARMTargetInterface::disconnectedOutputValue, "disconnectedOutputValue", "Disconnected Output Value",
     "Specifies the value of the FT2232 output pins when disconnected."},
    {FTD2xxARMTargetInterface::disconnectedOutputDirection, "disconnectedOutputDirection",
     "Disconnected Output Pins", "Specifies the FT2232 pins that are to be configured for output when disconnected."},
};

int hexNumber(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.startsWith("0x", Qt::CaseInsensitive))
        digits = digits.mid(2);
    return digits.toInt(nullptr, 16);
}

std::unique_ptr<PropertyClass> textClass(const char *name, int type, const char *group, const char *display,
                                         const char *help, const QString &defaultText)
{
    return std::make_unique<PropertyClass>(name, type, QString(), group, display, help, defaultText, 0);
}

} // namespace

FTD2xxARMTargetInterface::FTD2xxARMTargetInterface(const QString &vendorId, const QString &productIds,
                                                   const QString &description, const PinDefaults &pinDefaults,
                                                   unsigned optionFlags,
                                                   TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly,
                                                   const QString &name)
    : TaviskARMTargetInterface(name, helperFunctions, cortexMOnly, true), adapterDescription(description)
{
    classes[connectToSerialNumber] = textClass(
        "connectToSerialNumber", PropertyType::String, "Interface", "Use Serial Number",
        "The serial number of the FT2232 device you want to connect to. If multiple FT2232 devices are connected to "
        "your system, this property allows you to specify which one to use. If no serial number is specified, the "
        "first available FT2232 device will be used.",
        QString());
    classes[connectedSerialNumber] = textClass("connectedSerialNumber", PropertyType::String, "Interface",
                                               "Serial Number", "The serial number of the currently connected FT2232.",
                                               QString());
    classes[connectedSerialNumber]->setReadOnly(true);
    const PinDefaults &d = pinDefaults;
    const uint16_t modelWords[] = {d.outputValue, d.outputDirection, d.trstMask, d.trstXORMask, d.srstMask,
                                   d.srstXORMask, d.swdEnableMask, d.swdEnableXORMask, d.swdDirectionMask,
                                   d.swdDirectionXORMask, d.connectedLedMask, d.connectedLedXORMask,
                                   d.runningLedMask, d.runningLedXORMask, d.disconnectedOutputValue,
                                   d.disconnectedOutputDirection};
    for (const HexOption &option : hexOptions) {
        const int n = option.property == outputValue2 ? 0
                      : modelWords[option.property - outputValue - (option.property > outputValue2 ? 1 : 0)];
        classes[option.property] = std::make_unique<PropertyClass>(
            option.name, PropertyType::IntegerHex, 0, 0xFFFF, QString(), pins, option.display, option.help, n,
            QString(), QString(), 0);
    }
    classes[usbVid] = textClass("usbVid", PropertyType::String, "FT2232 USB", "VID",
                                "Specifies the USB vendor ID of the FT2232 device.", vendorId);
    classes[usbPid] = textClass("usbPid", PropertyType::StringList, "FT2232 USB", "PID",
                                "Specifies the USB product ID of the FT2232 device.", productIds);
    classes[adaptiveClocking] = std::make_unique<PropertyClass>(
        "adaptiveClocking", PropertyType::Enumeration, QStringList{"No", "Yes", "Auto"}, QString(), "JTAG",
        "Adaptive Clocking", "Specifies whether JTAG adaptive clocking should be used.", "Auto", 0, 0);
    if (optionFlags & HasChannel)
        classes[channel] = std::make_unique<PropertyClass>("channel", PropertyType::Enumeration,
                                                           QStringList{"A", "B"}, QString(), "FT2232 USB", "Channel",
                                                           "Specifies the FT2232 channel to use", "A", 0, 0);
    if (optionFlags & HasSrstOpenDrain)
        classes[srstOpenDrain] = std::make_unique<PropertyClass>(
            "srstOpenDrain", QString(), "JTAG", "nSRST Open Drain",
            "Specifies whether the nSRST signal is open-drain or push-pull.", true, 0);
    if (optionFlags & HasTrstOpenDrain)
        classes[trstOpenDrain] = std::make_unique<PropertyClass>(
            "trstOpenDrain", QString(), "JTAG", "nTRST Open Drain",
            "Specifies whether the nTRST signal is open-drain or push-pull.", false, 0);
    classes[UARTSWOPort] = textClass("UARTSWOPort", PropertyType::COMPort, "Trace", "UART-SWO COM Port",
                                     "Name of COM port that SWO is connected to.", QString());
    for (int i = 0; i < PropertyCount; ++i)
        if (classes[i])
            values[i] = std::make_unique<TargetInterfacePropertyValue>(classes[i].get());
}

FTD2xxARMTargetInterface::~FTD2xxARMTargetInterface()
{
    closeAdapter();
}

int FTD2xxARMTargetInterface::intValue(Property property) const
{
    return values[property]->intValue();
}

bool FTD2xxARMTargetInterface::boolValue(Property property) const
{
    return values[property]->boolValue();
}

void FTD2xxARMTargetInterface::setIntValue(Property property, int n)
{
    values[property]->setValue(n);
}

USBDeviceList FTD2xxARMTargetInterface::matchingDevices() const
{
    const int vid = hexNumber(values[usbVid]->propertyValue());
    USBDeviceList found;
    for (const QString &item : values[usbPid]->stringListValue())
        found += USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1).findById(vid, hexNumber(item));
    return found;
}

QStringList FTD2xxARMTargetInterface::connections()
{
    QStringList serials;
    for (const USBDevice &device : matchingDevices())
        serials << QString::fromStdString(device.serial);
    return serials;
}

int FTD2xxARMTargetInterface::presentCount()
{
    return int(matchingDevices().size());
}

void FTD2xxARMTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper,
                                                  const TargetScriptCall &call, ESValue *result)
{
    if (!setFastDelayFromScript(helper, call))
        ARMHardwareTargetInterface::callScriptFunction(context, helper, call, result);
}

TargetIcon FTD2xxARMTargetInterface::usbIcon(bool connected)
{
    return TargetIcon::probeSymbol(QStringLiteral("drive-removable-media-usb"), connected);
}

TargetIcon FTD2xxARMTargetInterface::icon()
{
    return usbIcon(connected());
}

void FTD2xxARMTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    list.push_back(values[connectToSerialNumber].get());
    if (connected())
        list.push_back(values[connectedSerialNumber].get());
    for (Property property : {adaptiveClocking, channel, srstOpenDrain, trstOpenDrain, UARTSWOPort})
        if (values[property])
            list.push_back(values[property].get());
    TaviskARMTargetInterface::properties(list);
}

void FTD2xxARMTargetInterface::adapterConfig(ARMDConfig &config)
{
    TaviskARMTargetInterface::adapterConfig(config);
    if (values[adaptiveClocking]->propertyValue() == "Yes")
        config.configFlags |= 0x40;
}

void FTD2xxARMTargetInterface::openAdapter(const QString &)
{
    ARMDConfig config;
    adapterConfig(config);
    const USBDeviceList found = matchingDevices();
    if (found.empty()) {
        if (!adapterDescription.isEmpty())
            throw HException(("No " + adapterDescription + " devices are attached").toStdString());
        throw HException(("No USB devices with a VID of " + values[usbVid]->propertyValue() + " and a PID of " +
                         values[usbPid]->stringListValue().join("/") + " attached").toStdString());
    }
    applyPinOptions();
    const std::string serial = values[connectToSerialNumber]->propertyValue().toStdString();
    const int channelIndex = values[channel] ? values[channel]->propertyValue().at(0).toLatin1() - 'A' : 0;
    auto pin = [this](Property property) { return uint16_t(intValue(property)); };
    // A chip that fails to open is released with its record here: closeAdapter only closes what opened.
    try {
        mpsseInitialise(&record, &config, found.front().vendorId, found.front().productId, serial,
                        pin(outputValue), pin(outputDirection), pin(outputValue2), pin(trstMask), pin(trstXORMask),
                        pin(srstMask), pin(srstXORMask), pin(swdEnableMask), pin(swdEnableXORMask),
                        pin(swdDirectionMask), pin(swdDirectionXORMask), pin(connectedLedMask),
                        pin(connectedLedXORMask), pin(runningLedMask), pin(runningLedXORMask),
                        pin(disconnectedOutputValue), pin(disconnectedOutputDirection), channelIndex, 0);
        if (!record.ARMD_open(&record, nullptr, &config, nullptr))
            throwAdapterError("Cannot open target interface");
    } catch (...) {
        mpsseRelease(&record);
        throw;
    }
    values[connectedSerialNumber]->setPropertyValue(QString::fromStdString(mpsseConnectedSerialNumber(&record)));
    adapterOpen = true;
    if (!(config.configFlags & 0x40)) {
        const unsigned speed = propertyValueAt(Speed)->propertyValue().toUInt();
        if (speed && !record.ARMD_setClockFrequency(&record, speed))
            throwAdapterError("Cannot set target interface speed");
    }
    const QString port = values[UARTSWOPort]->propertyValue();
    swoCapture.reset();
    if (!port.isEmpty())
        swoCapture = std::make_unique<UARTSWOCapture>(port.toLocal8Bit().constData(), this);
}

void FTD2xxARMTargetInterface::closeAdapter()
{
    if (!adapterOpen)
        return;
    record.ARMD_close(&record);
    mpsseRelease(&record);
    adapterOpen = false;
    if (swoCapture) {
        swoCapture->stop();
        swoCapture.reset();
    }
}

void FTD2xxARMTargetInterface::flushAdapter()
{
    if (adapterOpen)
        record.ARMD_flush(&record);
}

void FTD2xxARMTargetInterface::flush()
{
    flushAdapter();
}
