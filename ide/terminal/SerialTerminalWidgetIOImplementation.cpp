/*
 * Drives one serial port a byte at a time. Opening builds a link from the settings held at that
 * moment, closing destroys it, and the link's existence is what tells open from closed.
 */
#include "SerialTerminalWidgetIOImplementation.h"

#include <base/link/HSerialLink.h>

namespace {
// Reading never waits; writing waits at most this long for the port.
const unsigned long writeTimeout = 100;
} // namespace

SerialTerminalWidgetIOImplementation::SerialTerminalWidgetIOImplementation() = default;

// A port left open is closed with its link.
SerialTerminalWidgetIOImplementation::~SerialTerminalWidgetIOImplementation() = default;

bool SerialTerminalWidgetIOImplementation::open()
{
    link = std::make_unique<HSerialLink>(portName.toLatin1().constData(), baudRate, dataBits, parity, stopBits,
                                         flowControl);
    link->setTimeouts(0, writeTimeout);
    link->setDTR(dtr);
    return true;
}

bool SerialTerminalWidgetIOImplementation::close()
{
    link.reset();
    return true;
}

int SerialTerminalWidgetIOImplementation::readByte()
{
    unsigned char byte = 0;
    if (!link)
        return -1;
    // Reads and writes share the link's timeouts, so each call sets its own pair first.
    link->setTimeouts(0, writeTimeout);
    return link->read(&byte, 1) == 1 ? byte : -1;
}

int SerialTerminalWidgetIOImplementation::writeByte(int byte)
{
    if (!link)
        return -1;
    // Only the low eight bits are sent; success returns the argument unchanged, failure -1.
    const unsigned char data = static_cast<unsigned char>(byte);
    link->setTimeouts(writeTimeout, writeTimeout);
    return link->write(&data, 1) == 1 ? byte : -1;
}
