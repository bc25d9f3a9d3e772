#pragma once
// A terminal's device on a serial port: the port and line settings the terminal emulator window
// stores, applied each time the port is opened.
#include "TerminalWidgetIOInterface.h"

#include <QString>

#include <memory>

class HSerialLink;

class SerialTerminalWidgetIOImplementation : public TerminalWidgetIOInterface
{
public:
    SerialTerminalWidgetIOImplementation();
    ~SerialTerminalWidgetIOImplementation() override;

    // Throws HException when the port cannot be opened or configured.
    bool open() override;
    bool close() override;
    int readByte() override;
    int writeByte(int byte) override;
    bool isOpen() const { return bool(link); }

    QString portName;
    unsigned baudRate = 9600;
    int dataBits = 8;
    // 0 none, 1 even, 2 odd.
    int parity = 0;
    // 0 one, 1 one and a half, 2 two; the link sets two for any value but 0.
    int stopBits = 0;
    // 0 none, 1 XON/XOFF, 2 hardware.
    int flowControl = 0;
    bool dtr = false;

private:
    std::unique_ptr<HSerialLink> link;
};
