#include "HTransport.h"

HTransport::HTransport(HIOInterface *link, bool ownsLink) : link(link), ownsLink(ownsLink) {}

HTransport::~HTransport()
{
    if (ownsLink)
        delete link;
}
