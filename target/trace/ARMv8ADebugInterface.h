#pragma once
// The ARMv8-A debug layer's shared part: the halt-status and debug-port register operations
// that only its transports can answer.
#include "CoreSightDebugInterface.h"

class ARMv8ADebugInterface : public CoreSightDebugInterface
{
public:
    using CoreSightDebugInterface::CoreSightDebugInterface;

    // The halt status the transport captured at the last debug entry; 0 when it captures none.
    virtual uint32_t methodOfEntry();
    virtual void clearMethodOfEntry();
    // A debug-port or access-port register: the access point number in bits 24-27, the register
    // number in the low byte. False when the transport offers no such access.
    virtual bool readADIv5Register(uint32_t address, uint32_t &value);
    virtual bool writeADIv5Register(uint32_t address, uint32_t value);
};
