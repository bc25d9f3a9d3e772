// Count-first replies that announce more than was asked for, and clock frequencies that no
// divider can give, over a scripted data link.
#include "ARMDAdapterSupport.h"
#include "HDataLink.h"
#include "HException.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// A link that answers with the bytes a test queues, and whose purge drops what is left.
class QueuedLink : public HDataLink
{
public:
    int read(unsigned char *buffer, int count) override
    {
        int n = 0;
        for (; n < count && !bytes.empty(); ++n) {
            buffer[n] = bytes.front();
            bytes.pop_front();
        }
        return n;
    }
    int write(const unsigned char *, int count) override { return count; }
    void purge() override { bytes.clear(); }
    void reply(std::initializer_list<uint8_t> data) { bytes.insert(bytes.end(), data); }
    std::deque<uint8_t> bytes;
};

} // namespace

TEST(ARMDAdapterSupport, CountFirstRepliesNeverOverrunTheRequestAndResynchronise)
{
    QueuedLink link;
    ARMDRecord r{};
    r.link = &link;
    uint16_t halves[2] = {};
    link.reply({2, 0, 0, 0, 0x34, 0x12, 0x78, 0x56});
    EXPECT_EQ(ARMD_readCountedReply(&r, halves, 2, 2), 2);
    EXPECT_EQ(halves[0], 0x1234);
    EXPECT_EQ(halves[1], 0x5678);
    link.reply({0, 0, 0, 0});
    EXPECT_EQ(ARMD_readCountedReply(&r, halves, 2, 2), 0);

    // Three announced, two asked for: nothing is copied past the buffer, the rest is dropped.
    link.reply({3, 0, 0, 0, 1, 1, 2, 2, 3, 3});
    EXPECT_EQ(ARMD_readCountedReply(&r, halves, 2, 2), -1);
    EXPECT_STREQ(r.lastError, "adapter reply holds more elements than were requested");
    EXPECT_TRUE(link.bytes.empty());
    EXPECT_EQ(halves[0], 0x1234) << "neither the empty reply nor the refused one wrote to the buffer";
    link.reply({1, 0, 0, 0, 0xAA, 0xBB});
    EXPECT_EQ(ARMD_readCountedReply(&r, halves, 2, 2), 1) << "the next reply reads clean";
    EXPECT_EQ(halves[0], 0xBBAA);

    link.reply({1, 0, 0, 0, 0xAA});
    EXPECT_THROW(ARMD_readCountedReply(&r, halves, 2, 2), HException);
}

TEST(ARMDAdapterSupport, ClockDividersRefuseZeroAndOutOfRangeFrequencies)
{
    ARMDRecord r{};
    unsigned divider = 99;
    struct Case {
        unsigned hz;
        int ok;
        unsigned divider;
    } cases[] = {{1000000, 1, 15}, {15000000, 1, 1}, {30000000, 1, 1}, {50000, 1, 255}, {1, 1, 255},
                 {0, 0, 99}, {0xFFFFFFFFu, 0, 99}};
    for (const Case &c : cases) {
        divider = 99;
        r.lastError = nullptr;
        EXPECT_EQ(ARMD_clockDivider(&r, c.hz, 15000000, 255, &divider), c.ok) << c.hz;
        EXPECT_EQ(divider, c.divider) << c.hz;
        EXPECT_EQ(r.lastError != nullptr, !c.ok) << c.hz;
    }
}
