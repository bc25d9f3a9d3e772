#pragma once
// The loopback link between a test build of a probe library, loaded into a program under test,
// and the board server process that holds the emulated probe: one request, one reply, each a
// length-prefixed frame. Test equipment only; the library finds the server by the port in
// QUENMARK_TEST_BOARD_PORT.
#include <cstddef>
#include <cstdint>
#include <vector>

// A frame's contents: little-endian words and counted byte strings, read back in the order written.
class BoardMessage
{
public:
    BoardMessage() = default;
    explicit BoardMessage(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}

    BoardMessage &put(uint32_t word);
    BoardMessage &putBytes(const void *bytes, uint32_t count);
    // Zero once the message is used up, so a short frame reads as a failure rather than garbage.
    uint32_t get();
    // Copies at most `room` bytes of the next byte string; returns its length.
    uint32_t getBytes(void *to, uint32_t room);
    std::vector<uint8_t> getBlock();

    const std::vector<uint8_t> &bytes() const { return data; }

private:
    std::vector<uint8_t> data;
    size_t next = 0;
};

namespace BoardLink {
bool sendFrame(int descriptor, const BoardMessage &message);
bool receiveFrame(int descriptor, BoardMessage &message);
}

// The library's end: connects when first asked, to the port the environment names.
class BoardLinkClient
{
public:
    ~BoardLinkClient();
    // False without a server to reach.
    bool available();
    // The reply, or false when the server went away.
    bool call(const BoardMessage &request, BoardMessage &reply);

private:
    int descriptor = -1;
    bool tried = false;
};
