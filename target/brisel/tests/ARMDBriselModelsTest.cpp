// The Brisel models' own operations over a script link: the clock command or divider by model,
// firmware and adaptive clocking, 0 Hz, and the Tremmik's open handshake and voltage.
#include "ARMDBriselModels.h"
#include "BriselScriptLink.h"

#include "HException.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ARMDBriselModels;

namespace {

using SetClock = int (*)(ARMDRecord *, unsigned);

// The probe's answer to a divider update: the configure command of the firmware.
Bytes configureRequest(uint32_t flags, uint8_t command = 0x50)
{
    Bytes bytes = Bytes{command} + le(flags) + le(0) + le(0) + le(0) + le(0);
    return command == 0x84 ? bytes + le(1) : bytes;
}

} // namespace

TEST(ARMDBriselModelClocks, DividersFollowEachModelsCurve)
{
    struct Case {
        unsigned (*divider)(unsigned);
        unsigned hz, expected;
    };
    const Case cases[] = {
        {quazzoDivider, 1000000, 4}, {quazzoDivider, 1000, 255}, {quazzoDivider, 6578950, 1},
        {quazzoDivider, 6578949, 2}, {quazzoDivider, 4545454, 3}, {quazzoDivider, 1275509, 3}, {quazzoDivider, 1200000, 4},
        {myrelDivider, 1000000, 5},  {myrelDivider, 1000, 255},   {myrelDivider, 20833350, 1},
        {myrelDivider, 20833349, 2}, {myrelDivider, 19230749, 3}, {myrelDivider, 1, 255},
        {tremmikDivider, 1000000, 15}, {tremmikDivider, 50000, 255}, {tremmikDivider, 30000000, 1},
        {tremmikDivider, 7500000, 2}, {quazzoDivider, 0, 255}, {myrelDivider, 0, 255}, {tremmikDivider, 0, 255},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.divider(c.hz), c.expected) << c.hz;
}

TEST(ARMDBriselModelClocks, TheClockCommandOrTheDividerByFirmware)
{
    struct Case {
        const char *name;
        SetClock setClock;
        int major, minor;
        uint32_t flags;
        std::vector<Bytes> writes;
    };
    const uint32_t kept = 0xA50000A5;  // the divider byte changes, the rest stays
    const Case cases[] = {
        {"Quazzo 2.6", quazzoSetClockFrequency, 2, 6, kept, {Bytes{0x55} + le(1000000)}},
        {"Quazzo 3.6", quazzoSetClockFrequency, 3, 6, kept, {Bytes{0x55} + le(1000000)}},
        {"Quazzo 2.16", quazzoSetClockFrequency, 2, 16, kept, {Bytes{0x55} + le(1000000)}},
        {"Quazzo 2.5", quazzoSetClockFrequency, 2, 5, kept, {configureRequest(kept | 4 << 8)}},
        {"Quazzo 3.0", quazzoSetClockFrequency, 3, 0, kept, {configureRequest(kept | 4 << 8)}},
        {"Quazzo 3.5", quazzoSetClockFrequency, 3, 5, kept, {configureRequest(kept | 4 << 8, 0x84)}},
        {"Quazzo adaptive 2.6", quazzoSetClockFrequency, 2, 6, 0x40, {Bytes{0x55} + le(1000000)}},
        {"Quazzo adaptive 2.5", quazzoSetClockFrequency, 2, 5, 0x40, {}},
        {"Myrel", myrelSetClockFrequency, 3, 3, kept | 0x7700, {configureRequest(kept | 5 << 8, 0x84)}},
        {"Myrel adaptive", myrelSetClockFrequency, 3, 3, 0x40, {}},
        {"Tremmik 2.3", tremmikSetClockFrequency, 2, 3, kept, {Bytes{0x55} + le(1000000)}},
        {"Tremmik 3.3", tremmikSetClockFrequency, 3, 3, kept, {Bytes{0x55} + le(1000000)}},
        {"Tremmik 2.2", tremmikSetClockFrequency, 2, 2, kept, {configureRequest(kept | 15 << 8)}},
        {"Tremmik 3.0", tremmikSetClockFrequency, 3, 0, kept, {configureRequest(kept | 15 << 8)}},
        {"Tremmik adaptive 3.3", tremmikSetClockFrequency, 3, 3, 0x40, {}},
        {"Blorva adaptive 1.0", blorvaSetClockFrequency, 1, 0, 0x40, {Bytes{0x55} + le(1000000)}},
    };
    for (const Case &c : cases) {
        ScriptedBrisel probe(c.major, c.minor);
        probe.record.configFlags = c.flags;
        EXPECT_EQ(c.setClock(&probe.record, 1000000), 1) << c.name;
        EXPECT_EQ(probe.script->writes, c.writes) << c.name;
    }
}

TEST(ARMDBriselModelClocks, ZeroHertzIsTheSlowestDividerOrTheClockCommand)
{
    struct Case {
        const char *name;
        SetClock setClock;
        Bytes written;
    };
    const Case cases[] = {
        {"Quazzo", quazzoSetClockFrequency, configureRequest(0xFF00)},
        {"Myrel", myrelSetClockFrequency, configureRequest(0xFF00)},
        {"Tremmik", tremmikSetClockFrequency, configureRequest(0xFF00)},
        {"Blorva", blorvaSetClockFrequency, Bytes{0x55} + le(0)},
    };
    for (const Case &c : cases) {
        ScriptedBrisel probe(2, 2);
        probe.record.configFlags = 0x300;
        EXPECT_EQ(c.setClock(&probe.record, 0), 1) << c.name;
        EXPECT_EQ(probe.script->writes, std::vector<Bytes>{c.written}) << c.name;
        EXPECT_EQ(probe.record.lastError, nullptr) << c.name;
    }
}

TEST(ARMDBriselTremmik, WakesThenOpensAndAnswersSixteenBitMillivolts)
{
    ScriptedBrisel probe;
    ARMD_briselState(&probe.record).clockSetting = 8000000;
    Bytes reply(64, 0);
    reply[0] = 0xEF;
    std::memcpy(reply.data() + 1, "Tremmik", 7);
    probe.script->reply(reply);
    ARMDConfig config;
    config.configFlags = 0x80000;
    config.drPost = 2;
    char ident[64] = {};
    ASSERT_EQ(tremmikOpen(&probe.record, nullptr, &config, ident), 1);
    EXPECT_STREQ(ident, "Tremmik");
    EXPECT_EQ(probe.script->take(), (std::vector<Bytes>{{0xF8}, {0xF8}, {0xF9}, {0xFA},
                                                       Bytes{0x10} + le(0x80000) + le(0) + le(0) + le(0) + le(2)}));
    EXPECT_EQ(ARMD_briselState(&probe.record).clockSetting, 8000000u) << "kept, unlike the protocol's open";

    probe.script->reply({0xE4, 0x0C});
    EXPECT_EQ(tremmikGetTargetVoltage(&probe.record), 3300);
    EXPECT_EQ(probe.script->take(), std::vector<Bytes>{{0x59}});
    probe.script->reply({0xE4});
    EXPECT_THROW(tremmikGetTargetVoltage(&probe.record), HException);
    EXPECT_NE(probe.record.link, nullptr) << "a failed voltage query keeps the link";

    reply[0] = 0x00;
    probe.script->reply(reply);
    EXPECT_THROW(tremmikOpen(&probe.record, nullptr, &config, nullptr), HException);
    EXPECT_EQ(probe.record.link, nullptr);
}
