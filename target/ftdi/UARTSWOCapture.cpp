/*
 * Ties a serial port, a capture thread and the target's trace registers together. The port and the
 * registers are set while the thread is stopped, and only then does the capture start.
 */
#include "UARTSWOCapture.h"

#include "FTD2xxARMTargetInterface.h"
#include "HSerialLink.h"
#include "TraceThread2.h"

#include <QMutex>

#include <cmath>

namespace {
enum : uint32_t { TPIU_ACPR = 0xE0040010, TPIU_SPPR = 0xE00400F0, TPIU_FFCR = 0xE0040304 };
}

UARTSWOCapture::UARTSWOCapture(const char *portName, FTD2xxARMTargetInterface *target)
    : target(target), link(new HSerialLink(portName, 115200, 8, 0, 0, 0))
{
    link->setTimeouts(1, 1);
    mutex = std::make_unique<QMutex>();
    thread = std::make_unique<TraceThread2>(link.get(), mutex.get());
}

UARTSWOCapture::~UARTSWOCapture()
{
    if (thread)
        stop();
    // The thread holds plain pointers to the mutex and the link, so it has to go first.
    thread.reset();
    mutex.reset();
    link.reset();
}

void UARTSWOCapture::startSWO(uint32_t clock, uint32_t baud)
{
    stop();
    link->setBaudRate(baud);
    target->writeDebugRegisterWord(TPIU_SPPR, 2);  // asynchronous NRZ
    // The register holds the divisor minus one: 72 MHz at 2000000 baud gives 36, so 35 is written.
    target->writeDebugRegisterWord(TPIU_ACPR, uint32_t(std::llround(double(clock) / double(baud))) - 1);
    target->writeDebugRegisterWord(TPIU_FFCR, 0x100);  // formatter off, TrigIn on
    thread->startCapture(QThread::InheritPriority);
}

void UARTSWOCapture::stop()
{
    // Never terminated: a thread killed while holding the mutex would leave it locked.
    thread->finish();
    thread->wait();
}

uint8_t *UARTSWOCapture::takeData(uint32_t *size)
{
    return thread->takeData(size);
}
