#pragma once
// The request/reply protocol spoken to a loader program at the far end of a data link:
// connect, read, write and erase target memory, CRC, loader information and control.
// Every operation throws HException on the first failure and keeps no state.

class HDataLink;

// The loader information record, filled from the loader's 77-byte reply.
struct TargetLoaderInfo
{
    unsigned short header0;
    unsigned short header1;
    unsigned char block[16];
    unsigned word0;
    unsigned word1;
    unsigned word2;
    unsigned short versionMajor;
    unsigned short versionMinor;
    unsigned char description[32];
    unsigned word3;
    unsigned terminator;
};

namespace TargetLoaderLink {

// Sent in every request; host and loaders agree on it.
constexpr unsigned identificationWord = 0x4B4D4E51;

void writeWithTimeout(HDataLink *link, const unsigned char *bytes, int count);
void readWithTimeout(HDataLink *link, unsigned char *buffer, int count);

// Awaiting a reply, a busy loader is asked up to 10 times, one second apart.
void connect(HDataLink *link, bool waitForReply);
void disconnect(HDataLink *link);
void memoryWrite(HDataLink *link, unsigned address, unsigned size, const unsigned char *bytes);
void memoryRead(HDataLink *link, unsigned address, unsigned size, unsigned char *buffer);
void erase(HDataLink *link, unsigned address, unsigned size);
void eraseAll(HDataLink *link);
int crc(HDataLink *link, unsigned address, unsigned size);
// Whether the loader's CRC of the range equals the CRC-32 of the size bytes given.
bool verifyCrc(HDataLink *link, unsigned address, unsigned size, const unsigned char *bytes);
void getLoaderInfo(HDataLink *link, TargetLoaderInfo &info);
// The loader's result, or 0 when no reply is awaited.
unsigned control(HDataLink *link, unsigned a, unsigned b, unsigned c, unsigned d,
                 bool waitForReply);

} // namespace TargetLoaderLink
