#pragma once
// The link of one connection that a server accepted; it closes its socket when destroyed
// and tells the server, through the closed mark, when the conversation is over.
#include "HSocketLink.h"

#include <netinet/in.h>

class HServerSocketLink : public HSocketLink
{
public:
    HServerSocketLink(int descriptor, const sockaddr_in &peer);
    ~HServerSocketLink() override;

    void markClosed();
    bool isClosed() const;
    const sockaddr_in &peerAddress() const;

    bool closed;
    sockaddr_in peer;
};
