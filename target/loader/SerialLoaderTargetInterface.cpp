#include "SerialLoaderTargetInterface.h"

#include "base/link/HSerialLink.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterfacePropertyValue.h"

namespace {

template <typename... Arguments>
void makeProperty(std::unique_ptr<PropertyClass> &propertyClass, std::unique_ptr<TargetInterfacePropertyValue> &value,
                  Arguments &&...arguments)
{
    propertyClass = std::make_unique<PropertyClass>(std::forward<Arguments>(arguments)...);
    value = std::make_unique<TargetInterfacePropertyValue>(propertyClass.get());
}

} // namespace

SerialLoaderTargetInterface::SerialLoaderTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
    : LoaderTargetInterface("Serial Loader Target Interface", helperFunctions)
{
    makeProperty(port.propertyClass, port.value, QStringLiteral("port"), PropertyType::String, QString(),
                 QStringLiteral("Serial Port"), QStringLiteral("Serial Port"), QStringLiteral("The serial port to use."),
                 QStringLiteral("/dev/ttyS0"), 0);
    makeProperty(baudRate.propertyClass, baudRate.value, QStringLiteral("baudrate"), PropertyType::IntegerRange, 0,
                 115200, QString(), QStringLiteral("Serial Port"), QStringLiteral("Baud Rate"),
                 QStringLiteral("The baud rate to use."), 9600, QString(), QString(), 0);
    makeProperty(bits.propertyClass, bits.value, QStringLiteral("bits"), PropertyType::IntegerRange, 5, 8, QString(),
                 QStringLiteral("Serial Port"), QStringLiteral("Byte Size"),
                 QStringLiteral("The number of bits of a byte transmitted and received."), 8, QString(), QString(), 0);
    makeProperty(timeout.propertyClass, timeout.value, QStringLiteral("timeout"), PropertyType::IntegerRange, 0, 10000,
                 QString(), QStringLiteral("Serial Port"), QStringLiteral("Timeout"),
                 QStringLiteral("The communication timeout value in milliseconds."), 5000, QString(), QString(), 0);
}

SerialLoaderTargetInterface::~SerialLoaderTargetInterface() = default;

void SerialLoaderTargetInterface::connect(const QString &connection, bool reconnecting)
{
    linkTimeout = uint32_t(timeout.value->intValue());
    LoaderTargetInterface::connect(connection, reconnecting);
}

void SerialLoaderTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    for (Property *property : {&port, &baudRate, &bits, &timeout})
        list.push_back(property->value.get());
    LoaderTargetInterface::properties(list);
}

HDataLink *SerialLoaderTargetInterface::createDataLink()
{
    return new HSerialLink(port.value->value().toLocal8Bit().constData(), unsigned(baudRate.value->intValue()),
                           bits.value->intValue(), 0, 0, 0);
}

MemorySegmentList &SerialLoaderTargetInterface::memorySegments()
{
    return TargetInterface::memorySegments();
}
