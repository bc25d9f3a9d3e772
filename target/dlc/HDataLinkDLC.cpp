#include "HDataLinkDLC.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"
#include "base/link/HDataLink.h"

#include <cstring>
#include <vector>

namespace {

enum Request : unsigned char { RegionQuery = 11, Poke = 12, Peek = 13, Call = 14, WriteCallRead = 15 };

void put(std::vector<unsigned char> &buffer, int offset, unsigned value)
{
    Endian::packUINT32(buffer.data(), offset, value, Endian::LittleEndian);
}

unsigned get(const std::vector<unsigned char> &buffer, int offset)
{
    return Endian::unpackUINT32(buffer.data(), offset, Endian::LittleEndian);
}

} // namespace

HDataLinkDLC::HDataLinkDLC(HDataLink *link) : link(link) {}

void HDataLinkDLC::send(const unsigned char *request, unsigned length)
{
    if (link->write(request, int(length)) != int(length))
        throw HException("write timed out");
}

void HDataLinkDLC::receive(unsigned char *reply, unsigned length)
{
    if (link->read(reply, int(length)) != int(length))
        throw HException("read timed out");
}

bool HDataLinkDLC::queryRegion(unsigned &start, unsigned &size)
{
    const unsigned char request = RegionQuery;
    send(&request, 1);
    std::vector<unsigned char> reply(8);
    receive(reply.data(), 8);
    start = get(reply, 0);
    size = get(reply, 4);
    return size != 0;
}

int HDataLinkDLC::poke(unsigned address, unsigned n, const void *data)
{
    std::vector<unsigned char> request(9 + size_t(n));
    request[0] = Poke;
    put(request, 1, address);
    put(request, 5, n);
    if (n)
        memcpy(request.data() + 9, data, n);
    send(request.data(), unsigned(request.size()));
    unsigned char status = 0;
    receive(&status, 1);
    return status;
}

int HDataLinkDLC::peek(unsigned address, unsigned n, void *data)
{
    std::vector<unsigned char> request(9);
    request[0] = Peek;
    put(request, 1, address);
    put(request, 5, n);
    send(request.data(), 9);
    std::vector<unsigned char> reply(1 + size_t(n));
    receive(reply.data(), unsigned(reply.size()));
    if (n)
        memcpy(data, reply.data() + 1, n);
    return reply[0];
}

unsigned HDataLinkDLC::call(unsigned function, unsigned a0, unsigned a1, unsigned a2, unsigned a3)
{
    std::vector<unsigned char> request(21);
    request[0] = Call;
    const unsigned fields[] = {function, a0, a1, a2, a3};
    for (int i = 0; i < 5; ++i)
        put(request, 1 + 4 * i, fields[i]);
    send(request.data(), 21);
    std::vector<unsigned char> reply(4);
    receive(reply.data(), 4);
    return get(reply, 0);
}

void HDataLinkDLC::transact(unsigned writeAddress, unsigned w, const void *writeData, int *status, unsigned function,
                            unsigned a0, unsigned a1, unsigned a2, unsigned a3, unsigned *result,
                            unsigned readAddress, unsigned r, void *readData, int *status2)
{
    const bool noReply = !status && !result && !readData && !status2;
    std::vector<unsigned char> request(38 + size_t(w));
    request[0] = WriteCallRead;
    request[1] = noReply ? 1 : 0;
    const unsigned fields[] = {writeAddress, w, function, a0, a1, a2, a3, readAddress, r};
    for (int i = 0; i < 9; ++i)
        put(request, 2 + 4 * i, fields[i]);
    if (w)
        memcpy(request.data() + 38, writeData, w);
    send(request.data(), unsigned(request.size()));
    if (noReply)
        return;
    std::vector<unsigned char> reply(6 + size_t(r));
    receive(reply.data(), unsigned(reply.size()));
    if (status)
        *status = reply[0];
    if (result)
        *result = get(reply, 1);
    if (status2)
        *status2 = reply[5];
    if (readData && r)
        memcpy(readData, reply.data() + 6, r);
}
