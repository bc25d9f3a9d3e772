/*
 * Forwards reads, writes and resets to the inner link and remembers the length of the last write,
 * from which the next read decides whether a closing byte must go out first.
 */
#include "ConnectDataLinkWithPseudoZLP.h"

namespace {
const unsigned char pseudoZeroLengthPacket = 0xFF;
}

ConnectDataLinkWithPseudoZLP::ConnectDataLinkWithPseudoZLP(UsbBriselDataLink *inner) : inner(inner)
{
}

ConnectDataLinkWithPseudoZLP::~ConnectDataLinkWithPseudoZLP() = default;

int ConnectDataLinkWithPseudoZLP::write(const unsigned char *buffer, int length)
{
    const int result = inner->write(buffer, length);
    // The requested length counts, not the result: 128 & 0x3F is 0 and marks the transfer as
    // pending, 130 & 0x3F is 2 and does not.
    lastWriteLength = length;
    return result;
}

int ConnectDataLinkWithPseudoZLP::tryWrite(const unsigned char *buffer, int length)
{
    const int result = inner->tryWrite(buffer, length);
    lastWriteLength = length;
    return result;
}

int ConnectDataLinkWithPseudoZLP::read(unsigned char *buffer, int length)
{
    if (transferPending() && pseudoZLP)
        inner->write(&pseudoZeroLengthPacket, 1);
    // 1 is not a multiple of 64, so further reads do not send the closing byte again until another
    // write.
    lastWriteLength = 1;
    return inner->read(buffer, length);
}

int ConnectDataLinkWithPseudoZLP::tryRead(unsigned char *buffer, int length)
{
    if (transferPending())
        inner->tryWrite(&pseudoZeroLengthPacket, 1);
    lastWriteLength = 1;
    return inner->tryRead(buffer, length);
}

int ConnectDataLinkWithPseudoZLP::resetDevice()
{
    return inner->resetDevice();
}

int ConnectDataLinkWithPseudoZLP::readAuxiliary(unsigned char *, int)
{
    return 0;
}
