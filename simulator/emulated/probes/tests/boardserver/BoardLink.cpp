/*
 * Carries request and reply messages over a loopback TCP connection. A message is a byte buffer
 * with a read cursor, filled and emptied in little-endian words and counted blocks; on the wire it
 * becomes a frame with a 4-byte length in front. The client connects on first use, then sends one
 * frame and waits for one in return per call. A failed connection or exchange is final: the client
 * does not connect again.
 */
#include "BoardLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A frame bigger than any probe transfer is a broken peer, not a request.
constexpr uint32_t largestFrame = 16u << 20;

// A send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a closed peer into an error return instead of a SIGPIPE that would end the process.
bool sendAll(int descriptor, const uint8_t *bytes, size_t count)
{
    while (count) {
        const ssize_t sent = ::send(descriptor, bytes, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= size_t(sent);
    }
    return true;
}

bool receiveAll(int descriptor, uint8_t *bytes, size_t count)
{
    while (count) {
        const ssize_t got = ::recv(descriptor, bytes, count, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // A result of 0 means the peer closed the connection, so a frame cut off halfway counts as
        // a failure.
        if (got <= 0)
            return false;
        bytes += got;
        count -= size_t(got);
    }
    return true;
}

} // namespace

BoardMessage &BoardMessage::put(uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(uint8_t(word >> shift));
    return *this;
}

// Writes the count as a word and then the bytes: "ab" becomes 02 00 00 00 61 62.
BoardMessage &BoardMessage::putBytes(const void *bytes, uint32_t count)
{
    put(count);
    const auto *from = static_cast<const uint8_t *>(bytes);
    data.insert(data.end(), from, from + count);
    return *this;
}

uint32_t BoardMessage::get()
{
    // A message that is too short reads as 0 and moves the cursor to the end, so later reads give
    // 0 as well.
    if (data.size() - next < 4) {
        next = data.size();
        return 0;
    }
    const uint32_t word = data[next] | data[next + 1] << 8 | data[next + 2] << 16 | uint32_t(data[next + 3]) << 24;
    next += 4;
    return word;
}

uint32_t BoardMessage::getBytes(void *to, uint32_t room)
{
    const uint32_t count = std::min<size_t>(get(), data.size() - next);
    std::memcpy(to, data.data() + next, std::min(count, room));
    // The cursor passes the whole block even if room was smaller, so the next field is read from
    // the right place. With a block of 10 and room for 4, four bytes are copied and 10 is
    // returned.
    next += count;
    return count;
}

std::vector<uint8_t> BoardMessage::getBlock()
{
    const uint32_t count = std::min<size_t>(get(), data.size() - next);
    std::vector<uint8_t> block(data.begin() + long(next), data.begin() + long(next + count));
    next += count;
    return block;
}

bool BoardLink::sendFrame(int descriptor, const BoardMessage &message)
{
    BoardMessage frame;
    frame.putBytes(message.bytes().data(), uint32_t(message.bytes().size()));
    return sendAll(descriptor, frame.bytes().data(), frame.bytes().size());
}

bool BoardLink::receiveFrame(int descriptor, BoardMessage &message)
{
    uint8_t length[4];
    if (!receiveAll(descriptor, length, 4))
        return false;
    const uint32_t count = length[0] | length[1] << 8 | length[2] << 16 | uint32_t(length[3]) << 24;
    // Checked before the buffer is allocated, so a bogus length cannot ask for up to 4 GiB.
    if (count > largestFrame)
        return false;
    std::vector<uint8_t> bytes(count);
    if (!receiveAll(descriptor, bytes.data(), count))
        return false;
    message = BoardMessage(std::move(bytes));
    return true;
}

BoardLinkClient::~BoardLinkClient()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

bool BoardLinkClient::available()
{
    if (tried)
        return descriptor >= 0;
    // Set before the attempt, so a missing port or refused connection is not tried again on every
    // call.
    tried = true;
    const char *port = std::getenv("QUENMARK_TEST_BOARD_PORT");
    // An unset variable or text that is not a number gives 0, which the range check turns into
    // "not available".
    const int number = port ? std::atoi(port) : 0;
    if (number <= 0 || number > 65535)
        return false;
    descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(number));
    if (descriptor >= 0 && ::connect(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        // Each request waits for its reply, so small frames must not be held back to be merged
        // with later ones.
        const int noDelay = 1;
        ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        return true;
    }
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    return false;
}

bool BoardLinkClient::call(const BoardMessage &request, BoardMessage &reply)
{
    if (!available())
        return false;
    if (BoardLink::sendFrame(descriptor, request) && BoardLink::receiveFrame(descriptor, reply))
        return true;
    ::close(descriptor);
    // After a failed exchange the stream may stop in the middle of a frame, so it is not used
    // again. The -1 makes available() answer false from now on and keeps the destructor from
    // closing the descriptor twice.
    descriptor = -1;
    return false;
}
