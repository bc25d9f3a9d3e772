/*
 * Turns the cable's option values into a wiggler record's configuration and looks after that
 * record's life. The constructor pairs each option's class with a value. On connecting,
 * openAdapter fills the record's operations, collects the flags through adapterConfig and opens
 * the device path held by the port option; closeAdapter reverses the open. The destructor ends the
 * session, closes the port and only then releases the adapter area, because that area holds the
 * open port.
 */
#include "ARMWigglerTargetInterface.h"

#include "ARMDWiggler.h"
#include "base/core/SystemServices.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfacePropertyValue.h"

namespace {

std::unique_ptr<PropertyClass> textClass(const char *name, const char *group, const char *display,
                                         const char *defaultText, const char *help)
{
    return std::make_unique<PropertyClass>(name, PropertyType::String, QString(), group, display, help,
                                           QString(defaultText), 0);
}

std::unique_ptr<PropertyClass> booleanClass(const char *name, const char *group, const char *display,
                                            bool defaultValue, const char *help)
{
    // No PropertyType is given here, unlike in textClass; the bool default goes in its place.
    return std::make_unique<PropertyClass>(name, QString(), group, display, help, defaultValue, 0);
}

} // namespace

// Each value keeps a plain pointer to its class, so the class has to exist first and go last. The
// header's member order, class ahead of value, gives both.
ARMWigglerTargetInterface::ARMWigglerTargetInterface(const QString &name,
                                                     TargetInterfaceHelperFunctions *helperFunctions,
                                                     bool cortexMOnly)
    : TaviskARMTargetInterface(name, helperFunctions, cortexMOnly, false),
      portNameClass(textClass("portName", "Connection", "Parallel Port", "/dev/parport0",
                              "The parallel port connection to use to connect to target.")),
      portNameValue(std::make_unique<TargetInterfacePropertyValue>(portNameClass.get())),
      portAddressClass(textClass("portAddress", "Connection", "Parallel Port Address", "",
                                 "The base address of the currently connected parallel port."))
{
    // Resources of a static library register only when asked to.
    Q_INIT_RESOURCE(WigglerImages);
    // Users cannot edit the address: openAdapter fills it in and closeAdapter blanks it.
    portAddressClass->setReadOnly(true);
    portAddressValue = std::make_unique<TargetInterfacePropertyValue>(portAddressClass.get());
    portSharingClass = booleanClass(
        "portSharing", "Connection", "Parallel Port Sharing", false,
        "Specifies whether sharing of the parallel port with other device drivers or programs is permitted.");
    portSharingValue = std::make_unique<TargetInterfacePropertyValue>(portSharingClass.get());
    invertNSRSTClass = booleanClass("invertNSRST", "JTAG", "Invert nSRST", true,
                                    "Specify whether the nSRST signal should be inverted.");
    invertNSRSTValue = std::make_unique<TargetInterfacePropertyValue>(invertNSRSTClass.get());
}

ARMWigglerTargetInterface::~ARMWigglerTargetInterface()
{
    // The sessions still talk to the device on their way out, so they end before the record goes.
    try {
        // An exception leaving a destructor would end the program, so a failed disconnect is
        // swallowed and the close and release below still run.
        if (connected())
            disconnect();
    } catch (...) {
    }
    closeAdapter();
    wigglerRelease(&record);
}

QString ARMWigglerTargetInterface::portName() const
{
    return portNameValue->propertyValue();
}

void ARMWigglerTargetInterface::setPortName(const QString &path)
{
    portNameValue->setPropertyValue(path);
}

QString ARMWigglerTargetInterface::portAddress() const
{
    return portAddressValue->propertyValue();
}

bool ARMWigglerTargetInterface::portSharing() const
{
    // A boolean option reads back as text, and anything but "Yes" counts as off.
    return portSharingValue->propertyValue() == "Yes";
}

void ARMWigglerTargetInterface::setPortSharing(bool on)
{
    portSharingValue->setValue(on);
}

bool ARMWigglerTargetInterface::invertNSRST() const
{
    return invertNSRSTValue->propertyValue() == "Yes";
}

void ARMWigglerTargetInterface::setInvertNSRST(bool on)
{
    invertNSRSTValue->setValue(on);
}

TargetIcon ARMWigglerTargetInterface::icon()
{
    return TargetIcon::ownImage(connected() ? QStringLiteral(":/target/wiggler/wiggler-connected.png")
                                            : QStringLiteral(":/target/wiggler/wiggler-disconnected.png"));
}

void ARMWigglerTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    list.push_back(portNameValue.get());
    // The address has a meaning only for an open port. The list receives plain pointers to values
    // this object owns, so it must not outlive the target.
    if (connected())
        list.push_back(portAddressValue.get());
    list.push_back(portSharingValue.get());
    list.push_back(invertNSRSTValue.get());
    TaviskARMTargetInterface::properties(list);
}

void ARMWigglerTargetInterface::adapterConfig(ARMDConfig &config)
{
    // The base fills the configuration first, and the wiggler's bits are OR-ed in to keep the
    // flags it set. A 14-pin cable with sharing on and inversion off adds 0x1 | 0x4 | 0x20 = 0x25.
    TaviskARMTargetInterface::adapterConfig(config);
    if (pinVariant == 1)
        config.configFlags |= ARMDWiggler14Pin;
    if (portSharing())
        config.configFlags |= ARMDWigglerSharing;
    // The option and the flag have opposite senses: the default, inverted, sets no bit.
    if (!invertNSRST())
        config.configFlags |= ARMDWigglerSRSTNotInverted;
}

// The connection argument is ignored; the path comes from the port option.
void ARMWigglerTargetInterface::openAdapter(const QString &)
{
    wigglerInitialise(&record);
    ARMDConfig config;
    adapterConfig(config);
    uint32_t address = 0;
    // A named local keeps the bytes alive while ARMD_open reads them through constData().
    const QByteArray path = portName().toLocal8Bit();
    // On refusal this throws with adapterOpen still false, so a later closeAdapter does not call
    // ARMD_close.
    if (!record.ARMD_open(&record, path.constData(), &config, &address))
        throwAdapterError("Cannot open target interface");
    QTx::sleepMilliseconds(10);
    adapterOpen = true;
    // Zero means that no address was reported, and the option stays as it was. Only the digits are
    // upper-cased, so 0xdf00 shows as "0xDF00" and the prefix stays lower case.
    if (address)
        portAddressValue->setPropertyValue("0x" + QString::number(address, 16).toUpper());
}

void ARMWigglerTargetInterface::closeAdapter()
{
    // Blanked ahead of the check, so the text goes even when no port is open. The flag lets a
    // repeated call, such as the destructor's after a disconnect, return without closing twice.
    portAddressValue->setPropertyValue(QString());
    if (!adapterOpen)
        return;
    record.ARMD_close(&record);
    adapterOpen = false;
}
