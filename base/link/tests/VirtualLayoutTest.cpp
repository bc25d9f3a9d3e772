// Plug-ins built apart call these classes through their virtual tables, so each virtual
// operation must keep its slot. Under the Itanium C++ ABI a pointer to a virtual member
// holds 1 plus the slot's byte offset in the table.
#include "HDataLink.h"
#include "HMessage.h"
#include "HSocketLink.h"
#include "HSynchronousServer.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

template <typename Member>
long slotOf(Member member)
{
    struct Representation
    {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    } representation;
    static_assert(sizeof(Member) == sizeof(Representation), "Itanium member pointers");
    memcpy(&representation, &member, sizeof representation);
    EXPECT_EQ(representation.pointer & 1, 1u) << "not virtual";
    return long((representation.pointer - 1) / sizeof(void *));
}

using M = HMessage;
using E = HMessage::Endian;

} // namespace

TEST(VirtualLayout, DataLinks)
{
    // Slots 0 and 1 hold the destructors.
    EXPECT_EQ(slotOf(&HDataLink::read), 2);
    EXPECT_EQ(slotOf(&HDataLink::write), 3);
    EXPECT_EQ(slotOf(&HDataLink::purge), 4);
    EXPECT_EQ(slotOf(&HDataLink::setTimeouts), 5);
    EXPECT_EQ(slotOf(&HDataLink::setTimeout), 6);
    EXPECT_EQ(slotOf(&HDataLink::setAsyncWriteEnabled), 7);
    EXPECT_EQ(slotOf(&HDataLink::asyncWriteEnabled), 8);
    EXPECT_EQ(slotOf(&HDataLink::asyncWriteCanWrite), 9);
    EXPECT_EQ(slotOf(&HDataLink::asyncWriteFlush), 10);
    EXPECT_EQ(slotOf(&HSocketLink::bytesAvailable), 11);
    EXPECT_EQ(slotOf(&HSocketLink::waitWritable), 12);
}

TEST(VirtualLayout, SynchronousServer)
{
    EXPECT_EQ(slotOf(&HSynchronousServer::reportError), 2);
    EXPECT_EQ(slotOf(&HSynchronousServer::waitTime), 3);
    EXPECT_EQ(slotOf(&HSynchronousServer::serve), 4);
    EXPECT_EQ(slotOf(&HSynchronousServer::idle), 5);
    EXPECT_EQ(slotOf(&HSynchronousServer::createLink), 6);
}

TEST(VirtualLayout, Message)
{
    const long slots[] = {
        slotOf(&M::read),
        slotOf(&M::write),
        slotOf(static_cast<int (M::*)(unsigned, E)>(&M::packUINT32)),
        slotOf(static_cast<int (M::*)(unsigned, int, E)>(&M::packUINT32)),
        slotOf(static_cast<int (M::*)(unsigned *, E)>(&M::unpackUINT32)),
        slotOf(static_cast<int (M::*)(unsigned *, int, E)>(&M::unpackUINT32)),
        slotOf(static_cast<int (M::*)(int, E)>(&M::packINT32)),
        slotOf(static_cast<int (M::*)(int, int, E)>(&M::packINT32)),
        slotOf(static_cast<int (M::*)(int *, E)>(&M::unpackINT32)),
        slotOf(static_cast<int (M::*)(int *, int, E)>(&M::unpackINT32)),
        slotOf(static_cast<int (M::*)(unsigned short, E)>(&M::packUINT16)),
        slotOf(static_cast<int (M::*)(unsigned short, int, E)>(&M::packUINT16)),
        slotOf(static_cast<int (M::*)(unsigned short *, E)>(&M::unpackUINT16)),
        slotOf(static_cast<int (M::*)(unsigned short *, int, E)>(&M::unpackUINT16)),
        slotOf(static_cast<int (M::*)(short, E)>(&M::packINT16)),
        slotOf(static_cast<int (M::*)(short, int, E)>(&M::packINT16)),
        slotOf(static_cast<int (M::*)(short *, E)>(&M::unpackINT16)),
        slotOf(static_cast<int (M::*)(short *, int, E)>(&M::unpackINT16)),
        slotOf(static_cast<int (M::*)(unsigned char)>(&M::packUINT8)),
        slotOf(static_cast<int (M::*)(unsigned char, int)>(&M::packUINT8)),
        slotOf(static_cast<int (M::*)(unsigned char *)>(&M::unpackUINT8)),
        slotOf(static_cast<int (M::*)(unsigned char *, int)>(&M::unpackUINT8)),
        slotOf(static_cast<int (M::*)(char)>(&M::packINT8)),
        slotOf(static_cast<int (M::*)(char, int)>(&M::packINT8)),
        slotOf(static_cast<int (M::*)(char *)>(&M::unpackINT8)),
        slotOf(static_cast<int (M::*)(char *, int)>(&M::unpackINT8)),
        slotOf(static_cast<int (M::*)(const unsigned char *, int)>(&M::packData)),
        slotOf(static_cast<int (M::*)(const unsigned char *, int, int)>(&M::packData)),
        slotOf(static_cast<int (M::*)(unsigned char *, int)>(&M::unpackData)),
        slotOf(static_cast<int (M::*)(unsigned char *, int, int)>(&M::unpackData)),
        slotOf(static_cast<int (M::*)(const char *)>(&M::packString)),
        slotOf(static_cast<int (M::*)(const char *, int)>(&M::packString)),
        slotOf(static_cast<int (M::*)(char *, int)>(&M::unpackString)),
        slotOf(static_cast<int (M::*)(char *, int, int)>(&M::unpackString)),
        slotOf(static_cast<int (M::*)(unsigned)>(&M::packULEB128)),
        slotOf(static_cast<int (M::*)(unsigned, int)>(&M::packULEB128)),
        slotOf(static_cast<int (M::*)(unsigned *)>(&M::unpackULEB128)),
        slotOf(static_cast<int (M::*)(unsigned *, int)>(&M::unpackULEB128)),
        slotOf(static_cast<int (M::*)(unsigned)>(&M::packLEB128)),
        slotOf(static_cast<int (M::*)(unsigned, int)>(&M::packLEB128)),
        slotOf(static_cast<int (M::*)(unsigned *)>(&M::unpackLEB128)),
        slotOf(static_cast<int (M::*)(unsigned *, int)>(&M::unpackLEB128)),
        slotOf(&M::packChecksum),
        slotOf(&M::unpackChecksum),
        slotOf(&M::packCRC),
        slotOf(&M::unpackCRC),
        slotOf(&M::setOffset),
        slotOf(&M::setHeaderLength),
        slotOf(&M::setTrailerLength),
    };
    for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i)
        EXPECT_EQ(slots[i], long(i) + 2) << "operation " << i;
}
