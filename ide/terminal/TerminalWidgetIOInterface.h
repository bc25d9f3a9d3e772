#pragma once
// The byte device behind a terminal widget: opened and closed by the terminal, polled for received
// bytes and written one byte at a time.
class TerminalWidgetIOInterface
{
public:
    virtual bool open() = 0;
    virtual bool close() = 0;
    // The next received byte (0 to 255), -1 when none is waiting; never blocks.
    virtual int readByte() = 0;
    // The byte when it was sent, -1 when not.
    virtual int writeByte(int byte) = 0;
    virtual ~TerminalWidgetIOInterface() = default;
};
