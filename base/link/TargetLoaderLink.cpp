/*
 * Exchanges little-endian requests and fixed-length replies with a loader over an HDataLink.
 * sendRequest writes a tag byte, the identification word and the arguments; the reply is then read
 * in full and, except for the CRC, verified by checkReply before its data are used. The link
 * itself carries the only state: a reply left unread would be taken as the start of the next one.
 * connect purges before it asks and disconnect after it has its answer, while the other operations
 * rely on an empty input.
 */
#include "TargetLoaderLink.h"
#include "Crc32.h"
#include "Endian.h"
#include "HDataLink.h"
#include "HException.h"
#include "SystemServices.h"

#include <cstring>
#include <initializer_list>

namespace TargetLoaderLink {

namespace {

// These are wire values counted up from 1, so ControlTag is 9; inserting or reordering entries
// changes the protocol.
enum Tag : unsigned char {
    ConnectTag = 1,
    DisconnectTag,
    MemoryWriteTag,
    MemoryReadTag,
    EraseTag,
    EraseAllTag,
    CrcTag,
    LoaderInfoTag,
    ControlTag
};

// Not zero, so checkReply lets it pass and connect has to look for it itself.
const unsigned char busyStatus = 0xFF;
const int loaderInfoReplyLength = 77;

void sendRequest(HDataLink *link, Tag tag, std::initializer_list<unsigned> words = {})
{
    // Holds the tag, the identification word and four arguments, 1 + 4 + 4 * 4 = 21 bytes, which
    // is what control sends. No caller may pass more than four words.
    unsigned char request[21];
    request[0] = tag;
    Endian::packUINT32(request, 1, identificationWord, Endian::LittleEndian);
    int length = 5;
    for (unsigned word : words) {
        Endian::packUINT32(request, length, word, Endian::LittleEndian);
        length += 4;
    }
    writeWithTimeout(link, request, length);
}

// A reply starts with the complement of its request's tag (else `wrongTag` is thrown); a
// status byte follows in most replies, 0 meaning the request failed (`failed`; none: no status).
void checkReply(const unsigned char *reply, Tag tag, const char *wrongTag, const char *failed)
{
    // Tag 1 is answered by 0xFE. The cast is needed because ~ works on int: ~1 is -2, which no
    // byte equals.
    if (reply[0] != static_cast<unsigned char>(~tag))
        throw HException(wrongTag);
    if (failed && reply[1] == 0)
        throw HException(failed);
}

// Serves operations whose reply begins with tag and status; data that follow, as in memoryRead,
// are still on the link afterwards.
void exchange(HDataLink *link, Tag tag, std::initializer_list<unsigned> words, const char *wrongTag,
              const char *failed)
{
    sendRequest(link, tag, words);
    unsigned char reply[2];
    readWithTimeout(link, reply, 2);
    checkReply(reply, tag, wrongTag, failed);
}

// The loader's CRC of the range; the host's own CRC is worked out by `whileWaiting`
// while the loader computes. Only the CRC is the loader's answer: the two bytes before
// it are not read as a tag and status.
template <typename Work>
unsigned loaderCrc(HDataLink *link, unsigned address, unsigned size, Work whileWaiting)
{
    sendRequest(link, CrcTag, {address, size});
    whileWaiting();
    unsigned char reply[6];
    readWithTimeout(link, reply, 6);
    return Endian::unpackUINT32(reply, 2, Endian::LittleEndian);
}

} // namespace

void writeWithTimeout(HDataLink *link, const unsigned char *bytes, int count)
{
    // Any count other than the full one, an error result included, is reported as a time-out.
    if (link->write(bytes, count) != count)
        throw HException("write timed out");
}

void readWithTimeout(HDataLink *link, unsigned char *buffer, int count)
{
    if (link->read(buffer, count) != count)
        throw HException("hardware error: target JTAG adapter data link read timed out");
}

void connect(HDataLink *link, bool waitForReply)
{
    if (!waitForReply) {
        // Old input is dropped, but an answer to this request would stay on the link, since nobody
        // reads it here.
        link->purge();
        sendRequest(link, ConnectTag);
        return;
    }
    const int attempts = 10;
    // Only a busy status leads to another round; a wrong tag, a zero status or a short read throws
    // at once. The tenth busy reply throws before the pause, so there are at most nine pauses.
    for (int attempt = 1;; ++attempt) {
        // Purging in each round keeps leftover bytes from being taken for the answer to the new
        // request.
        link->purge();
        sendRequest(link, ConnectTag);
        unsigned char reply[2];
        readWithTimeout(link, reply, 2);
        checkReply(reply, ConnectTag, "connect failed, unexpected tag returned", "connect failed");
        if (reply[1] != busyStatus)
            return;
        if (attempt == attempts)
            throw HException("connect failed");
        QTx::sleepMilliseconds(1000);
    }
}

void disconnect(HDataLink *link)
{
    sendRequest(link, DisconnectTag);
    unsigned char reply[2];
    readWithTimeout(link, reply, 2);
    // Done before the check, so that the link is emptied even when the reply is refused.
    link->purge();
    checkReply(reply, DisconnectTag, "disconnect failed, unexpected tag returned", "disconnect failed");
}

void memoryWrite(HDataLink *link, unsigned address, unsigned size, const unsigned char *bytes)
{
    sendRequest(link, MemoryWriteTag, {address, size});
    // The data go out between the request and its reply, which is why exchange cannot be used. The
    // size must fit an int.
    writeWithTimeout(link, bytes, int(size));
    unsigned char reply[2];
    readWithTimeout(link, reply, 2);
    checkReply(reply, MemoryWriteTag, "memory write failed, unexpected tag returned", "memory write failed");
}

void memoryRead(HDataLink *link, unsigned address, unsigned size, unsigned char *buffer)
{
    // A refused read throws here, before the buffer is touched; the data follow the two reply
    // bytes.
    exchange(link, MemoryReadTag, {address, size}, "memory read failed, unexpected tag returned",
             "memory read failed");
    readWithTimeout(link, buffer, int(size));
}

void erase(HDataLink *link, unsigned address, unsigned size)
{
    exchange(link, EraseTag, {address, size}, "memory erase failed, unexpected tag returned",
             "memory erase failed");
}

void eraseAll(HDataLink *link)
{
    sendRequest(link, EraseAllTag);
    // Two bytes are examined, but all four must be taken off the link or the rest would head the
    // next reply.
    unsigned char reply[4];
    readWithTimeout(link, reply, 4);
    checkReply(reply, EraseAllTag, "memory erase all failed, unexpected tag returned", "memory erase all failed");
}

int crc(HDataLink *link, unsigned address, unsigned size)
{
    // The bits are kept and the sign is not meaningful: a CRC of 0xFFFFFFFF comes back as -1.
    return int(loaderCrc(link, address, size, [] {}));
}

bool verifyCrc(HDataLink *link, unsigned address, unsigned size, const unsigned char *bytes)
{
    // Filled in by the callback during loaderCrc, so it is valid only after that call has
    // returned.
    uint32_t expected = 0;
    const unsigned reported =
        loaderCrc(link, address, size, [&] { expected = crc32(bytes, size); });
    return reported == expected;
}

void getLoaderInfo(HDataLink *link, TargetLoaderInfo &info)
{
    sendRequest(link, LoaderInfoTag);
    unsigned char reply[loaderInfoReplyLength];
    readWithTimeout(link, reply, loaderInfoReplyLength);
    // This reply has no status byte; the record starts right behind the tag at offset 1.
    checkReply(reply, LoaderInfoTag, "get loader info failed, unexpected tag returned", nullptr);
    const auto le = Endian::LittleEndian;
    info.header0 = Endian::unpackUINT16(reply, 1, le);
    info.header1 = Endian::unpackUINT16(reply, 3, le);
    memcpy(info.block, reply + 5, sizeof info.block);
    info.word0 = Endian::unpackUINT32(reply, 21, le);
    info.word1 = Endian::unpackUINT32(reply, 25, le);
    info.word2 = Endian::unpackUINT32(reply, 29, le);
    // The two versions lie four bytes apart although two bytes of each are used, so bytes 35, 36,
    // 39 and 40 are skipped.
    info.versionMajor = Endian::unpackUINT16(reply, 33, le);
    info.versionMinor = Endian::unpackUINT16(reply, 37, le);
    memcpy(info.description, reply + 41, sizeof info.description);
    info.word3 = Endian::unpackUINT32(reply, 73, le);
    // Not part of the reply, whose last field ends at 73 + 4 = 77.
    info.terminator = 0;
}

unsigned control(HDataLink *link, unsigned a, unsigned b, unsigned c, unsigned d,
                 bool waitForReply)
{
    sendRequest(link, ControlTag, {a, b, c, d});
    if (!waitForReply)
        return 0;
    unsigned char reply[5];
    readWithTimeout(link, reply, 5);
    // The result follows the tag directly, so a result of 0 is a valid answer and not a failure.
    checkReply(reply, ControlTag, "control failed, unexpected tag returned", nullptr);
    return Endian::unpackUINT32(reply, 1, Endian::LittleEndian);
}

} // namespace TargetLoaderLink
