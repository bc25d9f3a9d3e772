/*
 * Connects a target to the network adapter using its host and port options. openAdapter reads
 * them, has ARMD_initZY1000 set up the record and make the connection, and then opens the record;
 * closeAdapter closes it. The `adapterOpen` flag links the two, so closing without a completed
 * open does nothing. The destructor disconnects, closes and releases, in that order.
 */
#include "TaviskZylinZY1000TargetInterface.h"

#include "ARMDZy1000.h"
#include "HException.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfacePropertyValue.h"

// Each value points at its class without owning it, so the header declares the class first.
TaviskZylinZY1000TargetInterface::TaviskZylinZY1000TargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                                   bool cortexMOnly)
    : TaviskARMTargetInterface("Zylin ZY1000", helperFunctions, cortexMOnly, true),
      hostnameClass(std::make_unique<PropertyClass>("hostname", PropertyType::String, QString(), "Networking",
                                                    "Hostname",
                                                    "The hostname or IP address of the ZY1000 to connect to.",
                                                    QString(), 0)),
      hostname(std::make_unique<TargetInterfacePropertyValue>(hostnameClass.get())),
      portClass(std::make_unique<PropertyClass>("port", PropertyType::String, QString(), "Networking", "Port",
                                                "Specifies the port number of the ZY1000 to connect to.",
                                                QString("7777"), 0)),
      port(std::make_unique<TargetInterfacePropertyValue>(portClass.get()))
{
}

TaviskZylinZY1000TargetInterface::~TaviskZylinZY1000TargetInterface()
{
    // The sessions still talk to the device on their way out, so they end before the record goes.
    try {
        if (connected())
            disconnect();
    } catch (...) {
    }
    closeAdapter();
    // Comes after the close, which still uses the command buffer in this area.
    ARMD_releaseZY1000(&record);
}

void TaviskZylinZY1000TargetInterface::properties(std::vector<PropertyValue *> &list)
{
    list.push_back(hostname.get());
    list.push_back(port.get());
    TaviskARMTargetInterface::properties(list);
}

int TaviskZylinZY1000TargetInterface::portNumber() const
{
    const QString text = port->propertyValue().trimmed();
    bool ok = false;
    // Base 0 lets the prefix choose: "0x1E61" is 7777 and "017" is octal 15. Text that is not a
    // number falls back to 7777.
    const int number = (text.isEmpty() ? QString("7777") : text).toInt(&ok, 0);
    return ok ? number : 7777;
}

void TaviskZylinZY1000TargetInterface::openAdapter(const QString &)
{
    const QString host = hostname->propertyValue().trimmed();
    // Checked before the record is touched or a connection tried.
    if (host.isEmpty())
        throw HException("Hostname not specified, please set hostname target property");
    ARMDConfig config;
    adapterConfig(config);
    // A host that refuses or never answers fails here with the host and port named.
    ARMD_initZY1000(&record, &config, host.toLocal8Bit().constData(), portNumber());
    if (!record.ARMD_open(&record, nullptr, &config, nullptr)) {
        // ARMD_initZY1000 has already made the link, and closeAdapter would skip it while
        // adapterOpen is false, so it is closed here.
        record.ARMD_close(&record);
        throwAdapterError("Cannot open target interface");
    }
    // Set last, so an exception from either call above leaves it false.
    adapterOpen = true;
}

void TaviskZylinZY1000TargetInterface::closeAdapter()
{
    if (!adapterOpen)
        return;
    record.ARMD_close(&record);
    adapterOpen = false;
}
