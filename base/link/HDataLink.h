#pragma once
// The base of every data link (serial, socket, USB, HID, FTDI): time-limited reads and
// writes plus control operations. Plug-ins built apart share this virtual table, so the
// order of the virtual operations below must not change.
#include "HIOInterface.h"

class HDataLink : public HIOInterface
{
public:
    HDataLink();
    ~HDataLink() override;

    // Transfer up to count bytes and return how many went; less only when the time
    // limit ran out or the device failed. A count of 0 transfers nothing.
    int read(unsigned char *buffer, int count) override = 0;
    int write(const unsigned char *buffer, int count) override = 0;
    virtual void purge();
    virtual void setTimeouts(unsigned long primary, unsigned long secondary);
    virtual void setTimeout(unsigned long timeout);
    virtual bool setAsyncWriteEnabled(bool enabled);
    virtual bool asyncWriteEnabled() const;
    virtual bool asyncWriteCanWrite();
    virtual bool asyncWriteFlush();

    // Milliseconds; the primary limit bounds every read and write.
    unsigned long primaryTimeout;
    unsigned long secondaryTimeout;
};
