#pragma once
// A socket link that connects to a host and port itself, retrying until a time-out,
// and closes its socket when destroyed.
#include "HSocketLink.h"

class HClientSocketLink : public HSocketLink
{
public:
    // Attempts until more than timeoutSeconds whole seconds have passed (0xFFFFFFFF: one
    // attempt); throws HException with the last attempt's failure.
    HClientSocketLink(int port, const char *host, unsigned timeoutSeconds);
    ~HClientSocketLink() override;

    // With nobody listening on a port of the ephemeral range, the kernel may pick that very port as
    // the socket's own and connect it to itself; such a socket reads back everything it sends.
    static bool connectedToItself(int descriptor);
};
