/*
 * Packs each operation into a command byte with little-endian fields, sends it with its payload,
 * and waits for the answer on the same link. Replies carry no tag that says which request they
 * belong to, so each one has to be read completely, in the order it arrives, before the next
 * request goes out. send and receive turn a short transfer into an HException, so the operations
 * above them need no checks of their own.
 */
#include "HDataLinkDLC.h"

#include "Endian.h"
#include "HDataLink.h"
#include "HException.h"

#include <vector>

namespace {
// A request: the command byte and its 32-bit fields.
std::vector<unsigned char> request(uint8_t code, std::initializer_list<uint32_t> fields)
{
    // One byte for the code and four per field: code 12 with address 0x20000000 and length 2
    // becomes 0C 00 00 00 20 02 00 00 00.
    std::vector<unsigned char> bytes(1 + 4 * fields.size());
    bytes[0] = code;
    int at = 1;
    for (uint32_t field : fields) {
        Endian::packUINT32(bytes.data(), at, field, Endian::LittleEndian);
        at += 4;
    }
    return bytes;
}
}

void HDataLinkDLC::send(const unsigned char *bytes, uint32_t count)
{
    // A count of 0 does not touch the link, so the data pointer may be null then.
    if (count && link.write(bytes, int(count)) != int(count))
        throw HException("write timed out");
}

void HDataLinkDLC::receive(unsigned char *bytes, uint32_t count)
{
    if (count && link.read(bytes, int(count)) != int(count))
        throw HException("read timed out");
}

bool HDataLinkDLC::getRegion(uint32_t &start, uint32_t &size)
{
    const std::vector<unsigned char> bytes = request(11, {});
    send(bytes.data(), uint32_t(bytes.size()));
    unsigned char reply[8];
    receive(reply, 8);
    // The start comes in bytes 0 to 3 of the reply and the size in bytes 4 to 7. Both outputs are
    // written even when the answer is false.
    start = Endian::unpackUINT32(reply, 0, Endian::LittleEndian);
    size = Endian::unpackUINT32(reply, 4, Endian::LittleEndian);
    return size != 0;
}

bool HDataLinkDLC::poke(uint32_t address, uint32_t length, const unsigned char *data)
{
    const std::vector<unsigned char> bytes = request(12, {address, length});
    send(bytes.data(), uint32_t(bytes.size()));
    // The payload follows its header as a separate write, with the length field telling the far
    // side how many bytes to expect.
    send(data, length);
    unsigned char status;
    receive(&status, 1);
    return status != 0;
}

void HDataLinkDLC::peek(uint32_t address, uint32_t length, unsigned char *buffer)
{
    const std::vector<unsigned char> bytes = request(13, {address, length});
    send(bytes.data(), uint32_t(bytes.size()));
    unsigned char status;
    // The status byte precedes the data and has to be taken off first, or the buffer would be
    // shifted by one byte.
    receive(&status, 1);
    receive(buffer, length);
}

uint32_t HDataLinkDLC::call(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3)
{
    const std::vector<unsigned char> bytes = request(14, {address, r0, r1, r2, r3});
    send(bytes.data(), uint32_t(bytes.size()));
    unsigned char reply[4];
    // Waits for the function's 32-bit result, so a function that runs longer than the link's read
    // timeout ends in an exception.
    receive(reply, 4);
    return Endian::unpackUINT32(reply, 0, Endian::LittleEndian);
}

void HDataLinkDLC::transact(uint32_t writeAddress, uint32_t writeLength, const unsigned char *writeData,
                            uint32_t callAddress, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                            uint32_t *result, uint32_t readAddress, uint32_t readLength, unsigned char *readBuffer)
{
    // 38 bytes: the code, nine fields and the byte that asks for the result.
    std::vector<unsigned char> bytes =
        request(15, {writeAddress, writeLength, callAddress, r0, r1, r2, r3, readAddress, readLength});
    bytes.push_back(result ? 1 : 0);
    send(bytes.data(), uint32_t(bytes.size()));
    send(writeData, writeLength);
    // The result is waited for only when it was asked for; otherwise this read would time out.
    if (result) {
        unsigned char reply[4];
        receive(reply, 4);
        *result = Endian::unpackUINT32(reply, 0, Endian::LittleEndian);
    }
    receive(readBuffer, readLength);
}
