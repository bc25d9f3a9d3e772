#include "HServerSocketLink.h"

#include <unistd.h>

HServerSocketLink::HServerSocketLink(int descriptor, const sockaddr_in &peer)
    : HSocketLink(descriptor), closed(false), peer(peer)
{
}

HServerSocketLink::~HServerSocketLink()
{
    if (socket != -1)
        ::close(socket);
}

void HServerSocketLink::markClosed()
{
    closed = true;
}

bool HServerSocketLink::isClosed() const
{
    return closed;
}

const sockaddr_in &HServerSocketLink::peerAddress() const
{
    return peer;
}
