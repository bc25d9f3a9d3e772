// The Brisel protocol's framing over a script link: the open handshake and its refusals, close,
// configure by firmware, poll on a lost link, the firmware and capability answers and how long
// they are kept, and short transfers.
#include "BriselScriptLink.h"

#include "HException.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The words follow the order flags, irPre, irPost, drPre, drPost and hold the same values config()
// fills in, so the two have to be changed together.
const Bytes openRequest = Bytes{0x10} + le(0x80040) + le(1) + le(2) + le(3) + le(4);

// The four pad values are all different, so two fields sent in the wrong order would show up in
// the compared bytes.
ARMDConfig config()
{
    ARMDConfig c;
    c.configFlags = 0x80040;
    c.irPre = 1;
    c.irPost = 2;
    c.drPre = 3;
    c.drPost = 4;
    return c;
}

// Builds a 64-byte reply with the marker at byte 0 and the text from byte 1. The zero fill
// supplies the terminator, so text may be at most 62 characters if one is to remain; more than 63
// would copy past the end of the vector.
Bytes openReply(uint8_t marker, const char *text)
{
    Bytes reply(64, 0);
    reply[0] = marker;
    std::memcpy(reply.data() + 1, text, std::strlen(text));
    return reply;
}


} // namespace

TEST(ARMDBriselOpen, SendsTheConfigurationAndTakesTheIdentification)
{
    ScriptedBrisel probe;
    // The clock setting and port state start out non-zero, so the zeros checked after the open can
    // only come from the open itself.
    ARMD_briselState(&probe.record).clockSetting = 4000000;
    probe.record.portState = 1;
    probe.script->reply(openReply(0xEF, "Brisel Myrel V3.3"));
    char ident[64];
    // Filling the buffer with 'x' means the terminator EXPECT_STREQ relies on must be written by
    // the open, not left over from a zeroed array.
    std::memset(ident, 'x', sizeof ident);
    const ARMDConfig c = config();
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &c, ident), 1);
    EXPECT_STREQ(ident, "Brisel Myrel V3.3");
    EXPECT_EQ(probe.script->writes, std::vector<Bytes>{openRequest});
    EXPECT_EQ(probe.script->reads, std::vector<int>{64});
    EXPECT_EQ(probe.record.drPost, 4u);
    EXPECT_EQ(probe.record.portState, 0u);
    EXPECT_EQ(ARMD_briselState(&probe.record).clockSetting, 0u);

    // Without a place for the text the whole reply is read all the same; an empty text.
    probe.script->take();
    probe.script->reply(openReply(0xEF, ""));
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &c, nullptr), 1);
    EXPECT_EQ(probe.script->reads, std::vector<int>{64});
    probe.script->reply(openReply(0xEF, ""));
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &c, ident), 1);
    EXPECT_STREQ(ident, "");

    // A reply without a terminator gives at most 62 characters and the terminator.
    Bytes full(64, 'a');
    full[0] = 0xEF;
    probe.script->reply(full);
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &c, ident), 1);
    EXPECT_EQ(std::strlen(ident), 62u);
}

TEST(ARMDBriselOpen, AFailedOpenLosesTheLink)
{
    struct Case {
        const char *name;
        Bytes reply;
        const char *message;
    };
    // The wrong marker comes in a reply of full length, and the short reply consists of the right
    // marker byte 0xEF but stops at 63 of 64 bytes. Each case therefore has a single reason to
    // fail.
    const Case cases[] = {
        {"wrong marker", openReply(0xEE, "Brisel"), "unexpected response from open command"},
        {"short reply", Bytes(63, 0xEF), "hardware error: target JTAG adapter data link read timed out"},
    };
    for (const Case &c : cases) {
        // A failed open gives up the link, so a probe cannot serve two cases and a new one is made
        // per case.
        ScriptedBrisel probe;
        probe.script->reply(c.reply);
        const ARMDConfig cfg = config();
        EXPECT_EQ(failure([&] { probe.record.ARMD_open(&probe.record, nullptr, &cfg, nullptr); }), c.message) << c.name;
        EXPECT_EQ(probe.record.link, nullptr) << c.name;
        EXPECT_TRUE(probe.script->deleted) << c.name;
    }
    // Here the request itself cannot be sent, so the message names the write, while the short
    // reply above fails in the read.
    ScriptedBrisel unplugged;
    unplugged.script->unplugged = true;
    const ARMDConfig cfg = config();
    EXPECT_EQ(failure([&] { unplugged.record.ARMD_open(&unplugged.record, nullptr, &cfg, nullptr); }),
              "hardware error: target JTAG adapter data link write timed out");
    EXPECT_EQ(unplugged.record.link, nullptr);
}

TEST(ARMDBriselClose, SendsTheCloseCommandAndNeverThrows)
{
    ScriptedBrisel probe;
    // With its one reply byte present the close answers 1; without it, as for the silent probe
    // below, it answers 0. The link is released both ways.
    probe.script->reply({0x5A});
    EXPECT_EQ(probe.record.ARMD_close(&probe.record), 1);
    EXPECT_EQ(probe.script->writes, std::vector<Bytes>{{0x11}});
    EXPECT_EQ(probe.script->reads, std::vector<int>{1});
    EXPECT_TRUE(probe.script->deleted);
    EXPECT_EQ(probe.record.link, nullptr);
    EXPECT_EQ(probe.record.ARMD_close(&probe.record), 0) << "a second close has no link";

    ScriptedBrisel silent;  // the close reply never comes
    EXPECT_EQ(silent.record.ARMD_close(&silent.record), 0);
    EXPECT_TRUE(silent.script->deleted);
    EXPECT_EQ(silent.record.link, nullptr);
}

TEST(ARMDBriselConfigure, ChoosesTheCommandByFirmware)
{
    ARMDConfig next = config();
    // 9 differs from the 1 of config() and from the 0 of a fresh record, so irPre shows whether
    // the record took over the new configuration.
    next.irPre = 9;
    {
        ScriptedBrisel probe(3, 1);
        EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &next, 7), 1);
        // Firmware 3.1 has a command with one more word than 3.0: the last argument, here 7,
        // follows the five configuration words.
        EXPECT_EQ(probe.script->writes, std::vector<Bytes>{Bytes{0x84} + le(0x80040) + le(9) + le(2) + le(3) + le(4) + le(7)});
        EXPECT_EQ(probe.record.irPre, 9u);
    }
    {
        // 3.0 replaces the clock with the configuration: the last clock setting is put back.
        static unsigned restored;
        restored = 0;
        ScriptedBrisel probe(3, 0);
        probe.record.ARMD_setClockFrequency = [](ARMDRecord *, unsigned hz) { restored = hz; return 1; };
        ARMD_briselState(&probe.record).clockSetting = 2000000;
        EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &next, 0), 1);
        EXPECT_EQ(probe.script->writes, std::vector<Bytes>{Bytes{0x50} + le(0x80040) + le(9) + le(2) + le(3) + le(4)});
        EXPECT_EQ(restored, 2000000u);
        restored = 0;
        EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &next, 1), 1);
        EXPECT_EQ(restored, 0u) << "the caller changes the clock itself";
        ARMD_briselState(&probe.record).clockSetting = 0;
        EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &next, 0), 1);
        EXPECT_EQ(restored, 0u) << "no clock was set since the open";
    }
    {
        // On 2.1 the refusal comes before anything is sent or stored: the result is 0 and the
        // record's irPre keeps its initial 0.
        ScriptedBrisel probe(2, 1);
        EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &next, 1), 0);
        EXPECT_TRUE(probe.script->writes.empty());
        EXPECT_EQ(probe.record.irPre, 0u);
    }
}

TEST(ARMDBriselPoll, AnswersTheProbeWordOrALostLink)
{
    ScriptedBrisel probe;
    probe.script->reply(le(0x1234));
    EXPECT_EQ(probe.record.ARMD_poll(&probe.record), 0x1234);
    EXPECT_EQ(probe.script->writes, std::vector<Bytes>{{0x41}});
    probe.script->unplugged = true;
    EXPECT_EQ(probe.record.ARMD_poll(&probe.record), -2);
    probe.script->unplugged = false;
    // This time the command goes out and the read falls short. Both failures end in the result -2
    // instead of an exception.
    probe.script->reply({1, 2});  // half a word
    EXPECT_EQ(probe.record.ARMD_poll(&probe.record), -2);
}

TEST(ARMDBriselFirmware, AsksOnceAfterEachInitialisation)
{
    ScriptedBrisel probe;
    ARMD_initBrisel(&probe.record);  // forgets the known answers
    // The loader-information reply: tag, version fields at bytes 33 and 37, text at 41.
    auto loaderInfo = [](uint16_t major, uint16_t minor, const char *text) {
        // The zero fill ends the text, which has 36 bytes from offset 41 including its terminator.
        // The version numbers are cut to their low byte, so 2.15 puts 2 at byte 33 and 15 at byte
        // 37.
        Bytes info(77, 0);
        info[0] = 0xF7;
        info[33] = uint8_t(major);
        info[37] = uint8_t(minor);
        std::memcpy(info.data() + 41, text, std::strlen(text));
        return info;
    };
    probe.script->reply(loaderInfo(2, 15, "ARM7 ARM9 XScale Cortex"));
    int major = 0, minor = 0;
    EXPECT_STREQ(probe.record.ARMD_getFirmwareVersion(&probe.record, &major, &minor), "ARM7 ARM9 XScale Cortex");
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 15);
    ASSERT_EQ(probe.script->writes.size(), 1u);
    EXPECT_EQ(probe.script->writes[0].size(), 5u) << "the loader-information request";
    EXPECT_EQ(probe.script->reads, std::vector<int>{77});
    // This answer and the scan limit below rest on the version already read, so neither adds a
    // write.
    EXPECT_EQ(probe.record.ARMD_getCapabilities(&probe.record), 0x0Fu) << "2.15 has no capability command";
    EXPECT_EQ(probe.record.ARMD_maxScanBits(&probe.record), 8192u);
    EXPECT_EQ(probe.script->writes.size(), 1u) << "asked once";

    probe.script->take();
    ARMD_initBrisel(&probe.record);
    probe.script->reply(loaderInfo(2, 16, "Cortex"));
    // Firmware 2.16 is asked for its capabilities with a second command, whose reply is one
    // little-endian word. The repeated call is answered from the kept value, so the total stays at
    // two writes.
    probe.script->reply(le(0x10000000));
    EXPECT_EQ(probe.record.ARMD_getCapabilities(&probe.record), 0x10000000u);
    EXPECT_EQ(probe.record.ARMD_getCapabilities(&probe.record), 0x10000000u);
    ASSERT_EQ(probe.script->writes.size(), 2u);
    EXPECT_EQ(probe.script->writes[1], Bytes{0x69});

    // The minor version counts as a number, not as a decimal fraction: 2.9 is older than 2.15 and
    // gets the smaller limit, 512 instead of 8192 bits.
    probe.setFirmware(2, 9);
    EXPECT_EQ(probe.record.ARMD_maxScanBits(&probe.record), 512u);

    // A failing loader request passes through every gated operation.
    ARMD_initBrisel(&probe.record);
    // The reply has the full 77 bytes but 0 in place of the tag 0xF7, so the tag check fails and
    // not the length check.
    probe.script->reply(Bytes(77, 0));
    EXPECT_EQ(failure([&] { probe.record.ARMD_idleClock(&probe.record); }),
              "get loader info failed, unexpected tag returned");
}

TEST(ARMDBriselTransfers, ShortTransfersThrowAndTheClockCommandIsRemembered)
{
    ScriptedBrisel probe;
    EXPECT_EQ(ARMD_briselSetClock(&probe.record, 12000000), 1);
    EXPECT_EQ(probe.script->writes, std::vector<Bytes>{Bytes{0x55} + le(12000000)});
    // This remembered value is what a configure on firmware 3.0 puts back.
    EXPECT_EQ(ARMD_briselState(&probe.record).clockSetting, 12000000u);

    uint8_t buffer[4];
    // Transfers of length zero do not touch the link. The read list, still empty afterwards, also
    // shows that setting the clock waits for no reply.
    ARMD_briselSend(&probe.record, buffer, 0);
    ARMD_briselReceive(&probe.record, buffer, 0);
    EXPECT_EQ(probe.script->writes.size(), 1u);
    EXPECT_TRUE(probe.script->reads.empty());
    probe.script->reply({1, 2, 3});
    EXPECT_EQ(failure([&] { ARMD_briselReceiveWord(&probe.record, buffer); }),
              "hardware error: target JTAG adapter data link read timed out");
    probe.script->unplugged = true;
    EXPECT_EQ(failure([&] { ARMD_briselSend(&probe.record, buffer, 4); }),
              "hardware error: target JTAG adapter data link write timed out");
}
