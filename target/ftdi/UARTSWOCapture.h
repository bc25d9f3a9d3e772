#pragma once
// SWO capture through a separate serial port for adapters without an SWO input: the board's
// SWO pin feeds the port's receive line, the core's TPIU is set to UART output at the port's
// speed, and a thread collects the bytes for the debug interface.
#include <cstdint>
#include <memory>

class FTD2xxARMTargetInterface;
class HSerialLink;
class QMutex;
class TraceThread2;

class UARTSWOCapture
{
public:
    // Opens the port at 115200 baud, 8N1, no flow control, 1 ms time-outs; throws the serial
    // link's HException when it cannot. The TPIU is written through the owning target.
    UARTSWOCapture(const char *portName, FTD2xxARMTargetInterface *target);
    ~UARTSWOCapture();

    // Sets the port to baud, the TPIU to UART output with the prescaler for clock / baud, and
    // starts the capture (bytes not taken since a previous start are dropped). A failed write
    // reaches the caller and leaves the capture stopped.
    void startSWO(uint32_t clock, uint32_t baud);
    // Stops the thread and waits for it: the read loop ends within one read time-out.
    void stop();
    uint8_t *takeData(uint32_t *size);

private:
    FTD2xxARMTargetInterface *target;
    std::unique_ptr<TraceThread2> thread;
    std::unique_ptr<HSerialLink> link;
    std::unique_ptr<QMutex> mutex;
};
