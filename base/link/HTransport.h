#pragma once
// A message transport layered over another byte interface, which it may own.
#include "HIOInterface.h"

class HTransport : public HIOInterface
{
public:
    HTransport(HIOInterface *link, bool ownsLink);
    ~HTransport() override;
    HTransport(const HTransport &) = delete;
    HTransport &operator=(const HTransport &) = delete;

    HIOInterface *link;
    bool ownsLink;
};
