/*
 * Carries Kestrix board operations over the link. RemoteKestrixBoard packs an operation number and
 * its arguments; answerKestrixRequest unpacks them, acts on the board it is given and replies with
 * a success word ahead of any value. Both ends must agree on the order of the words, so a change
 * to one message needs the same change on the other side.
 */
#include "KestrixBoardForwarding.h"

#include <vector>

namespace {
// These numbers travel between processes, so both must be built from the same list. None is 0,
// which is what a used-up message reads as, so an empty request is answered as a failure.
enum Operation : uint32_t {
    Connect = 1, ReadMemory, WriteMemory, ReadCoreRegister, WriteCoreRegister, ReadPort, WritePort, Idle
};

// A probe transfer is never larger than this; a bigger count is a broken request.
constexpr uint32_t largestTransfer = 4u << 20;
}

// A lost server and a refused operation look alike to the caller. The success word is consumed
// here, so a value comes next in the reply.
bool RemoteKestrixBoard::call(BoardMessage request, BoardMessage &reply)
{
    return link.call(request, reply) && reply.get() == 1;
}

bool RemoteKestrixBoard::connect(uint32_t &dpidr)
{
    BoardMessage reply;
    if (!call(BoardMessage().put(Connect), reply))
        return false;
    // The server sends a value even with a failure, but the caller's variable is set only on
    // success.
    dpidr = reply.get();
    return true;
}

bool RemoteKestrixBoard::readMemory(uint32_t address, uint32_t count, uint8_t *bytes)
{
    BoardMessage reply;
    // getBytes returns the string's own length, so a block of any length but the one asked for
    // counts as a failure.
    return call(BoardMessage().put(ReadMemory).put(address).put(count), reply) && reply.getBytes(bytes, count) == count;
}

bool RemoteKestrixBoard::writeMemory(uint32_t address, uint32_t count, const uint8_t *bytes)
{
    BoardMessage reply;
    return call(BoardMessage().put(WriteMemory).put(address).putBytes(bytes, count), reply);
}

bool RemoteKestrixBoard::readCoreRegister(uint32_t selector, uint32_t &value)
{
    BoardMessage reply;
    if (!call(BoardMessage().put(ReadCoreRegister).put(selector), reply))
        return false;
    value = reply.get();
    return true;
}

bool RemoteKestrixBoard::writeCoreRegister(uint32_t selector, uint32_t value)
{
    BoardMessage reply;
    return call(BoardMessage().put(WriteCoreRegister).put(selector).put(value), reply);
}

bool RemoteKestrixBoard::readPort(bool accessPort, uint32_t address, uint32_t &value)
{
    BoardMessage reply;
    if (!call(BoardMessage().put(ReadPort).put(accessPort).put(address), reply))
        return false;
    value = reply.get();
    return true;
}

bool RemoteKestrixBoard::writePort(bool accessPort, uint32_t address, uint32_t value)
{
    BoardMessage reply;
    return call(BoardMessage().put(WritePort).put(accessPort).put(address).put(value), reply);
}

void RemoteKestrixBoard::idle()
{
    BoardMessage reply;
    // The outcome is dropped, but the exchange still waits for its reply, so that the next request
    // does not read this one's.
    call(BoardMessage().put(Idle), reply);
}

BoardMessage answerKestrixRequest(EmulatedKestrixBoard &board, BoardMessage &request)
{
    BoardMessage reply;
    // Puts the success word, which must come first, and returns the reply so that values can be
    // chained behind it.
    auto answer = [&](bool ok) -> BoardMessage & { return reply.put(ok ? 1 : 0); };
    uint32_t value = 0;
    switch (request.get()) {
    case Connect: {
        const bool ok = board.connect(value);
        answer(ok).put(value);
        break;
    }
    case ReadMemory: {
        const uint32_t address = request.get(), count = request.get();
        // Checked before allocating: a count above 4 MiB leaves the buffer empty, skips the board
        // and is answered as a failure without bytes.
        std::vector<uint8_t> bytes(count <= largestTransfer ? count : 0);
        const bool ok = count <= largestTransfer && board.readMemory(address, count, bytes.data());
        answer(ok).putBytes(bytes.data(), ok ? count : 0);
        break;
    }
    case WriteMemory: {
        const uint32_t address = request.get();
        const std::vector<uint8_t> bytes = request.getBlock();
        answer(board.writeMemory(address, uint32_t(bytes.size()), bytes.data()));
        break;
    }
    case ReadCoreRegister: {
        const bool ok = board.readCoreRegister(request.get(), value);
        answer(ok).put(value);
        break;
    }
    case WriteCoreRegister: {
        // Read in a statement of its own: two get() calls among the arguments of one call could
        // run in either order and swap selector and value.
        const uint32_t selector = request.get();
        answer(board.writeCoreRegister(selector, request.get()));
        break;
    }
    case ReadPort: {
        const bool accessPort = request.get() != 0;
        const bool ok = board.readPort(accessPort, request.get(), value);
        answer(ok).put(value);
        break;
    }
    case WritePort: {
        const bool accessPort = request.get() != 0;
        // Taken before the call for the same reason: the value must be the last word read.
        const uint32_t address = request.get();
        answer(board.writePort(accessPort, address, request.get()));
        break;
    }
    case Idle:
        board.idle();
        answer(true);
        break;
    default:
        answer(false);
    }
    return reply;
}
