/*
 * Checks the loader memory interfaces, first with replaced loader operations and finally with a
 * real server program. RecordingChannel shows how the base interface divides work between the
 * loader and the shadow, and ScriptHelper captures the scripts that the script interface runs.
 * DCCServerTarget decodes DCC request words on the host and queues answers, including refusals and
 * silence. The last test compiles the server, downloads it to the emulated core and repeats the
 * traffic under flash rules. Failures are compared by their exact message, so a changed wording
 * breaks tests here.
 */
#include "DCCDeviceTarget.h"
#include "FlashAlgorithmFiles.h"
#include "LoaderFailure.h"

#include "base/core/Crc32.h"
#include "elf/ElfFile.h"
#include "target/flashloader/ARMCommsChannelMemoryInterface.h"
#include "target/flashloader/FlashLoaderImage.h"
#include "target/flashloader/TargetScriptMemoryInterface.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

constexpr uint32_t Ram = UnicornARMTarget::RamStart;

// A channel loader whose operations land in a host image and are recorded.
class RecordingChannel : public ARMChannelMemoryInterface
{
public:
    using ARMChannelMemoryInterface::ARMChannelMemoryInterface;
    void stopLoader() override {}
    void loaderErase(uint32_t address, uint32_t length, uint32_t *, uint32_t *) override
    {
        calls.push_back("erase " + std::to_string(address) + " " + std::to_string(length));
    }
    // The bytes are kept so that a later loaderRead can return them.
    void loaderWrite(uint32_t address, uint32_t length, const unsigned char *data) override
    {
        calls.push_back("write " + std::to_string(address) + " " + std::to_string(length));
        for (uint32_t i = 0; i < length; ++i)
            image[address + i] = data[i];
    }
    // An address that was never written reads as zero, because operator[] adds a zero byte to the
    // map.
    void loaderRead(uint32_t address, uint32_t length, unsigned char *data) override
    {
        calls.push_back("read " + std::to_string(address) + " " + std::to_string(length));
        for (uint32_t i = 0; i < length; ++i)
            data[i] = image[address + i];
    }
    // A fill is logged but leaves the image alone, so a read after it still returns the earlier
    // bytes.
    void loaderFill(uint32_t address, uint32_t length, uint8_t) override
    {
        calls.push_back("fill " + std::to_string(address) + " " + std::to_string(length));
    }
    // Success is unconditional here, so a false result from channel.verify must have been decided
    // by the shadow comparison and not by the loader.
    bool loaderVerify(uint32_t address, uint32_t length, const unsigned char *) override
    {
        calls.push_back("verify " + std::to_string(address) + " " + std::to_string(length));
        return true;
    }
    std::vector<std::string> calls;
    std::map<uint32_t, unsigned char> image;
};

// Has to give the same text as the records of RecordingChannel, decimal numbers included, because
// the tests compare whole call lists.
std::string call(const char *what, uint32_t address, uint32_t length)
{
    return std::string(what) + " " + std::to_string(address) + " " + std::to_string(length);
}

} // namespace

// Follows one shadow through its life: filled from the target, left alone while clean, changed by
// a write that overlaps it, written back when another range replaces it, and dropped when a bad
// range is given.
TEST(ARMChannelMemoryInterface, KeepsTheUsersDataForTheLoaderRamInTheShadow)
{
    UnicornARMTarget target;
    RecordingChannel channel(&target, 1000, 1000);
    // The end is inclusive, so the range holds 0x1FF - 0x100 + 1 = 0x100 bytes, the size of the
    // old contents.
    const uint32_t start = Ram + 0x100, end = Ram + 0x1FF;
    std::vector<unsigned char> old(0x100, 0x5A), data(0x120);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    // The old contents must be in target RAM before preserveLoaderRam, which reads them into the
    // shadow.
    target.writeBytes(start, 0x100, old.data());
    channel.preserveLoaderRam(start, end);
    // Restoring a shadow that nobody changed must not write to the target, so the byte counter has
    // to stay as it is.
    const uint64_t written = target.ramBytesWritten;
    channel.restoreLoaderRam();
    EXPECT_EQ(target.ramBytesWritten, written);

    // The write covers Ram + 0xF0 to Ram + 0x20F: 0x10 bytes below the shadow, 0x100 bytes inside
    // it and 0x10 bytes above. Just the two outer pieces may reach the loader.
    channel.writeBytes(Ram + 0xF0, 0x120, data.data());
    EXPECT_EQ(channel.calls, (std::vector<std::string>{call("write", Ram + 0xF0, 0x10), call("write", Ram + 0x200, 0x10)}));
    // The RAM itself still has the old byte, since writing the user's data there now would
    // overwrite the loader that occupies the range.
    EXPECT_EQ(target.peekUint8(start), 0x5A);
    unsigned char byte = 0;
    channel.calls.clear();
    channel.readBytes(end, 1, &byte);
    // The last shadowed byte has index 0x1FF - 0xF0 = 0x10F in the data, so the value read is
    // 0x0F.
    EXPECT_EQ(byte, data[end - (Ram + 0xF0)]);
    EXPECT_TRUE(channel.calls.empty());
    // Verification inside the range compares with the user's new data, not with the old RAM
    // contents. The shadow starts at index 0x10 of the data, which is why the next check uses that
    // offset.
    EXPECT_FALSE(channel.verify(start, 4, old.data()));
    EXPECT_TRUE(channel.verify(start, 4, data.data() + 0x10));
    // A zero length reaches neither the loader nor the shadow, below, inside or above it.
    for (uint32_t at : {Ram, start, end + 1}) {
        channel.pokeBytes(at, 0, data.data());
        channel.peekBytes(at, 0, &byte);
        channel.fill(at, 0, 0xEE);
        EXPECT_TRUE(channel.verify(at, 0, data.data()));
    }
    // The list was last cleared before the one-byte read, so this covers the two shadow verifies
    // as well as the zero lengths.
    EXPECT_TRUE(channel.calls.empty());

    // A second range writes the dirty first one back before it is read.
    channel.preserveLoaderRam(Ram + 0x400, Ram + 0x40F);
    // The first range is back in RAM with the new data, where 0x5A stood until now. The shadow of
    // the second range starts clean.
    EXPECT_EQ(target.peekUint8(start), data[0x10]);
    EXPECT_FALSE(channel.isShadowDirty());
    // An end below the start is no range: it must not become a shadow of almost 4 GB.
    EXPECT_EQ(failure([&] { channel.preserveLoaderRam(Ram + 0x10, Ram + 0xF); }),
              "loader RAM 0x20000010 - 0x2000000f is empty");
    // The refused range leaves no shadow at all, not even the one for Ram + 0x400 that was valid
    // before the call.
    EXPECT_FALSE(channel.hasShadow());
}

// Separates the two ways a result becomes an error: checkLoaderResult decides whether a value is a
// failure at all, while throwLoaderStatus throws for a status under the heading given by the
// caller.
TEST(ARMChannelMemoryInterface, JudgesLoaderResultsAndNamesStatuses)
{
    UnicornARMTarget target;
    RecordingChannel channel(&target, 1000, 1000);
    channel.startLoader(0, false, 0, false, 0);
    // A zero result is a failure. The second argument is the target address of a message, and zero
    // there means that no text is added.
    EXPECT_EQ(failure([&] { channel.checkLoaderResult(0, 0); }), "Loader error");
    const char message[] = "flash controller busy";
    // The terminating zero is written too, as sizeof counts it, so the text read back from the
    // target has an end.
    target.writeBytes(Ram + 0x3F0, sizeof message, reinterpret_cast<const unsigned char *>(message));
    EXPECT_EQ(failure([&] { channel.checkLoaderResult(0, Ram + 0x3F0); }), "Loader error: flash controller busy");
    EXPECT_EQ(failure([&] { channel.throwLoaderStatus(-2, "Memory write operation failed"); }),
              "Memory write operation failed: memory is locked");
    // Both -2 and 1 pass checkLoaderResult without an exception, whereas -7 below is raised. A
    // locked memory therefore has to be reported through throwLoaderStatus, as above.
    EXPECT_EQ(failure([&] { channel.checkLoaderResult(-2, 0); }), "no exception");
    EXPECT_EQ(failure([&] { channel.checkLoaderResult(1, 0); }), "no exception");
    EXPECT_EQ(failure([&] { channel.checkLoaderResult(-7, 0); }), "Loader error: invalid address range");
    // The texts begin with a colon and a space so they can be appended to a heading. A status
    // without a name, such as -11, gives an empty string and leaves the heading unchanged.
    EXPECT_STREQ(ARMChannelMemoryInterface::statusText(-1), ": operation timed out");
    EXPECT_STREQ(ARMChannelMemoryInterface::statusText(-10), ": invalid or unsupported device");
    EXPECT_STREQ(ARMChannelMemoryInterface::statusText(-11), "");
    EXPECT_EQ(failure([&] { channel.lock(0, 1); }), "lock not supported with current loader type");
    EXPECT_EQ(failure([&] { channel.unlockAll(); }), "unlock not supported with current loader type");
    EXPECT_TRUE(channel.canVerify());
    // canVerify depends on the interface kind bits of the target at the time of the call, so
    // setting bit 17 changes the answer of an existing channel.
    target.setInterfaceKindBits(1u << 17, true);
    EXPECT_FALSE(channel.canVerify());
}

namespace {

// Records each script through the base class and then returns a result the test can choose, so
// that failure is tested without a script engine.
class ScriptHelper : public RecordingHelper
{
public:
    bool runScript(const QString &text, const QString &path, const QString &name) override
    {
        RecordingHelper::runScript(text, path, name);
        return succeed;
    }
    bool succeed = true;
};

} // namespace

// Compares the script text itself, since the function names, the hexadecimal bytes and the decimal
// erase length are what a user's script functions receive.
TEST(TargetScriptMemoryInterface, WritesAndErasesThroughTheScriptFunctions)
{
    ScriptHelper helper;
    UnicornARMTarget target(&helper);
    TargetScriptMemoryInterface loader(QString(), &target, 1000, 1000);
    const unsigned char two[] = {0x01, 0xAB};
    loader.writeBytes(0x8000, 2, two);
    ASSERT_EQ(helper.scripts.size(), 1u);
    EXPECT_EQ(helper.scripts[0], "Loader Write: \nLoaderWrite(0x8000,[0x1,0xab])");
    // One byte more than two full blocks: 1025 bytes become 512 at 0x8000, 512 at 0x8200 and 1 at
    // 0x8400, hence three scripts.
    std::vector<unsigned char> big(1025, 0);
    helper.scripts.clear();
    loader.writeBytes(0x8000, 1025, big.data());
    ASSERT_EQ(helper.scripts.size(), 3u);
    EXPECT_TRUE(helper.scripts[1].startsWith("Loader Write: \nLoaderWrite(0x8200,[0x0,"));
    EXPECT_TRUE(helper.scripts[2].endsWith("LoaderWrite(0x8400,[0x0])"));
    helper.scripts.clear();
    // An empty write must not call the user's function with an empty array.
    loader.writeBytes(0x8000, 0, big.data());
    EXPECT_TRUE(helper.scripts.empty());

    uint64_t start = 0;
    uint32_t length = 0;
    // The script returns no range, so the erase reports the requested start and length as erased.
    loader.erase(0x1234, 100, &start, &length);
    EXPECT_EQ(helper.scripts.back(), "Loader Erase: \nLoaderErase(0x1234,100)");
    EXPECT_EQ(start, 0x1234u);
    EXPECT_EQ(length, 100u);
    // A script that fails has not programmed anything.
    helper.succeed = false;
    EXPECT_EQ(failure([&] { loader.writeBytes(0x8000, 2, two); }), "Memory write operation failed");
    EXPECT_EQ(failure([&] { loader.erase(0x8000, 2, &start, &length); }), "Memory erase operation failed");
}

namespace {

// The target side of the DCC requests, modelled over a host image: it reads the request words the
// client sends and queues the answers a server program would give.
class DCCServerTarget : public UnicornARMTarget
{
public:
    // The return value is the number of words the channel took. Zero models a lost request, while
    // a mute server takes the words and leaves them in the inbox.
    int writeWords(uint32_t count, const uint32_t *words, uint32_t, bool) override
    {
        if (unplugged)
            return 0;
        inbox.insert(inbox.end(), words, words + count);
        if (mute)
            return int(count);
        serve();
        return int(count);
    }
    // Returns fewer words than asked for when the answers run out, without waiting. The client has
    // to treat a short count as a missing answer.
    int readWords(uint32_t count, uint32_t *words, uint32_t) override
    {
        uint32_t i = 0;
        for (; i < count && !outbox.empty(); ++i)
            words[i] = outbox.front(), outbox.pop_front();
        return int(i);
    }
    // Nothing is executed, because this class plays the server itself. The address is kept for the
    // test to check.
    void runFrom(bool, uint64_t address, bool) override { started = address; }

    // Holds the first word of each complete request, which carries both the kind and the length.
    std::vector<uint32_t> commands;
    // One complete reply for each coming erase request. When none is left, the reply is the single
    // word 1.
    std::deque<std::vector<uint32_t>> eraseAnswers;
    std::map<uint32_t, unsigned char> memory;
    // The answer to writes and to kinds without a case of their own, and the word that closes a
    // read.
    uint32_t status = 1;
    uint64_t started = 0;
    // The channel carries nothing: no request reaches the server.
    bool unplugged = false;
    // The server takes the requests but never answers.
    bool mute = false;

private:
    // Handles the complete requests in the inbox and leaves a partial one there, because a request
    // may arrive over several writeWords calls.
    void serve()
    {
        while (!inbox.empty()) {
            // The low four bits select the request and the upper 28 hold a length, so 0x50 is a
            // write of five bytes.
            const uint32_t word = inbox.front(), kind = word & 0xF, n = word >> 4;
            // The total number of words, command included. A write of 5 bytes needs 2 + (5 + 3) /
            // 4 = 4 words: command, address and two data words.
            const size_t needed = kind == 0 ? 2 + (n + 3) / 4 : kind == 2 || kind == 7 ? 3 : kind == 9 ? 6
                                  : kind == 1 || kind == 3 || kind == 8 ? 2 : 1;
            if (inbox.size() < needed)
                return;
            std::vector<uint32_t> request(inbox.begin(), inbox.begin() + needed);
            inbox.erase(inbox.begin(), inbox.begin() + needed);
            commands.push_back(word);
            // A request of one word carries no address, and reading request[1] would run past its
            // end.
            const uint32_t address = needed > 1 ? request[1] : 0;
            std::vector<unsigned char> bytes(n);
            switch (kind) {
            case 0:
                // Only small writes are kept: the image is a map of single bytes.
                for (uint32_t i = 0; i < n && n <= 0x10000; ++i)
                    memory[address + i] = uint8_t(request[2 + i / 4] >> (8 * (i % 4)));
                outbox.push_back(status);
                break;
            case 1:
                // Data goes out in little-endian words followed by the status. Five bytes give two
                // data words, the second with three zero bytes on top, and then the status.
                for (uint32_t i = 0; i < (n + 3) / 4; ++i) {
                    uint32_t w = 0;
                    for (uint32_t b = 0; b < 4 && 4 * i + b < n; ++b)
                        w |= uint32_t(memory[address + 4 * i + b]) << (8 * b);
                    outbox.push_back(w);
                }
                outbox.push_back(status);
                break;
            case 3:
                if (eraseAnswers.empty()) {
                    outbox.push_back(1);
                } else {
                    // The scripted reply is sent as it stands, so a test can give a range, a
                    // refusal or a range that makes no progress.
                    outbox.insert(outbox.end(), eraseAnswers.front().begin(), eraseAnswers.front().end());
                    eraseAnswers.pop_front();
                }
                break;
            case 8:
                for (uint32_t i = 0; i < n; ++i)
                    bytes[i] = memory[address + i];
                // The checksum is the whole answer, with no status after it.
                outbox.push_back(crc32(bytes.data(), n));
                break;
            case 9:
                // Adds the first two arguments, which follow the function address in request[1],
                // to show that arguments and result travel in the right places.
                outbox.push_back(request[2] + request[3]);
                break;
            // This kind gets no answer, so a client must not wait for one.
            case 10:
                break;
            default:
                outbox.push_back(status);
            }
        }
    }

    std::vector<uint32_t> inbox;
    std::deque<uint32_t> outbox;
};

} // namespace

// Checks the command words as well as the results, because the server program decodes the same bit
// layout.
TEST(ARMCommsChannelMemoryInterface, SpeaksTheRequestsOfTheDCCServer)
{
    DCCServerTarget target;
    ARMCommsChannelMemoryInterface dcc(&target, false, 1000, 1000);
    dcc.startLoader(Ram + 0x41, true, 77, false, 0);
    EXPECT_EQ(target.started, Ram + 0x41);
    // Starting the loader sends one request of kind 7 with a length of zero, which passes the
    // parameter to the server.
    EXPECT_EQ(target.commands, (std::vector<uint32_t>{7}));

    const unsigned char five[] = {1, 2, 3, 4, 5};
    dcc.writeBytes(0x1000, 5, five);
    EXPECT_EQ(target.commands.back(), (5u << 4) | 0);
    // The fifth byte travels in the low byte of a second data word, so this catches a wrong
    // rounding of the word count.
    EXPECT_EQ(target.memory[0x1004], 5);
    unsigned char back[5] = {};
    dcc.readBytes(0x1000, 5, back);
    EXPECT_EQ(0, memcmp(back, five, 5));
    EXPECT_TRUE(dcc.verify(0x1000, 5, five));
    const unsigned char other[] = {1, 2, 3, 4, 6};
    EXPECT_FALSE(dcc.verify(0x1000, 5, other));
    // An empty range counts as equal and costs no request.
    const size_t before = target.commands.size();
    EXPECT_TRUE(dcc.verify(0x1000, 0, five));
    EXPECT_EQ(target.commands.size(), before);

    // One byte more than the client puts in one request. It is split into 0xFFFFFF bytes and 1
    // byte, giving the commands 0xFFFFFF0 and 0x10.
    std::vector<unsigned char> big(0x1000000, 0xAA);
    target.commands.clear();
    dcc.writeBytes(0, uint32_t(big.size()), big.data());
    EXPECT_EQ(target.commands, (std::vector<uint32_t>{0xFFFFFFu << 4, 1u << 4}));

    // A failed write names the status, while a failed read and a failed stop give just their
    // heading.
    target.status = uint32_t(-1);
    EXPECT_EQ(failure([&] { dcc.writeBytes(0x1000, 1, five); }), "Memory write operation failed: operation timed out");
    EXPECT_EQ(failure([&] { dcc.readBytes(0x1000, 1, back); }), "Memory read operation failed");
    EXPECT_EQ(failure([&] { dcc.stopLoader(); }), "Server terminate operation failed");
    target.status = 1;
    // The server adds the first two arguments, 3 + 4 = 7.
    EXPECT_EQ(dcc.executeFunction(0x2000, 3, 4, 0, 0, 1000, nullptr), 7u);
    uint32_t r1 = 0;
    // The reply has room for a single result word, so asking for r1 is refused instead of leaving
    // the variable unset.
    EXPECT_EQ(failure([&] { dcc.executeFunction(0x2000, 0, 0, 0, 0, 1000, &r1); }),
              "executeFunction r1 result not implemented");
    dcc.stopLoader();

    // A request the channel did not carry, or an answer that never came, is no success.
    target.unplugged = true;
    EXPECT_EQ(failure([&] { dcc.eraseAll(); }), "DCC request timed out");
    target.unplugged = false;
    target.mute = true;
    EXPECT_EQ(failure([&] { dcc.eraseAll(); }), "DCC answer timed out");
}

// An erase may cover whole sectors, so the caller needs the range that was really erased. The
// client accepts a short reply of one word and a long one of four.
TEST(ARMCommsChannelMemoryInterface, ReportsTheRangeTheServerErased)
{
    DCCServerTarget target;
    ARMCommsChannelMemoryInterface dcc(&target, false, 1000, 1000);
    uint64_t start = 0;
    uint32_t length = 0;
    // The one-word reply 1 carries no range, so the requested one is reported.
    dcc.erase(0x1800, 0x100, &start, &length);
    EXPECT_EQ(start, 0x1800u);
    EXPECT_EQ(length, 0x100u);

    target.commands.clear();
    // The long reply is 2, the status, the start and the length. The range 0x1000 to 0x2FFF
    // contains the whole request, so no second command may follow.
    target.eraseAnswers = {{2, 1, 0x1000, 0x2000}};
    dcc.erase(0x1800, 0x100, &start, &length);
    EXPECT_EQ(start, 0x1000u);
    EXPECT_EQ(length, 0x2000u);
    EXPECT_EQ(target.commands.size(), 1u);

    target.eraseAnswers = {{0}};
    EXPECT_EQ(failure([&] { dcc.erase(0x1800, 0x100, &start, &length); }), "Memory erase operation failed");
    // In the long reply the status is the second word, and -2 there is named in the message.
    target.eraseAnswers = {{2, uint32_t(-2), 0, 0}};
    EXPECT_EQ(failure([&] { dcc.erase(0x1800, 0x100, &start, &length); }),
              "Memory erase operation failed: memory is locked");
    // A reply that erased nothing at the request ends the erase instead of repeating it for ever.
    target.eraseAnswers = {{2, 1, 0x1000, 0x800}};
    EXPECT_EQ(failure([&] { dcc.erase(0x1800, 0x100, &start, &length); }),
              "Memory erase operation failed: the loader erased nothing at 0x00001800");
}

// Runs the same protocol with compiled code on the emulated core, where flash has sectors and
// programming can only clear bits. It needs the ARM cross compiler.
TEST(ARMCommsChannelMemoryInterface, DrivesTheServerProgramOnTheTarget)
{
    FlashAlgorithmFiles files;
    const QString server = files.buildDccServer("dcc");
    ASSERT_FALSE(server.isEmpty()) << files.error;
    ElfFile file(false, 0, 0);
    file.load(Path(server));
    DCCDeviceTarget target;
    FlashLoaderImage::download(file, target);
    ARMCommsChannelMemoryInterface dcc(&target, false, 1000, 5000);
    // Bit 0 marks Thumb code, which is all a Cortex-M core can run. The value 0x1234 is the
    // parameter that the server stores, checked on the next line.
    dcc.startLoader(uint32_t(file.findSymbol("dcc_start")->address()) | 1, true, 0x1234, false, 0);
    EXPECT_EQ(target.peekUint32(file.findSymbol("parameter")->address()), 0x1234u);

    target.loader = &dcc;
    const uint32_t flash = UnicornARMTarget::FlashStart;
    // The first range crosses the sector border at 0x1000. The second runs from 0x6001 to 0x9000,
    // over the change from 4 KB to 16 KB sectors at 0x8000. The third is an odd address and size
    // in RAM.
    for (auto [address, size] : {std::pair<uint32_t, uint32_t>{flash + 0x0FFD, 7}, {flash + 0x6001, 0x3000},
                                 {Ram + 0x8003, 0x101}}) {
        SCOPED_TRACE(address);
        std::vector<unsigned char> image(size);
        // The pattern depends on the address, so data left by another range is not mistaken for
        // this one.
        for (uint32_t i = 0; i < size; ++i)
            image[i] = uint8_t(i * 7 + address);
        MemoryLoadFile load({{"s", address, size, image}});
        if (address >= Ram) {
            uint64_t start = 0;
            uint32_t length = 0;
            // The server refuses to erase outside flash. RAM needs no erase, since the server
            // stores bytes there directly.
            EXPECT_EQ(failure([&] { dcc.erase(address, size, &start, &length); }), "Memory erase operation failed");
        } else {
            // Flash has to be erased before the download, because the server ANDs new bytes into
            // what is already there.
            target.eraseFile(&load, "image", false, false);
        }
        target.downloadFile(&load, "image", false, false);
        EXPECT_TRUE(target.verifyFile(&load, "image", false, false));
        std::vector<unsigned char> back(size);
        dcc.readBytes(address, size, back.data());
        EXPECT_EQ(back, image);
        // One changed bit in the last byte must be noticed, which shows that the checksum reaches
        // the end of an unaligned range.
        image[size - 1] ^= 1;
        EXPECT_FALSE(dcc.verify(address, size, image.data()));
    }
    uint64_t start = 0;
    uint32_t length = 0;
    // The two bytes lie in the last 4 KB sector and the first 16 KB one, so 0x1000 + 0x4000 =
    // 0x5000 bytes are erased from 0x7000 on.
    dcc.erase(flash + 0x7FFF, 2, &start, &length);
    EXPECT_EQ(start, flash + 0x7000);
    EXPECT_EQ(length, 0x5000u);
    // The server calls this address through a function pointer, so it needs the Thumb bit as well.
    const uint32_t add4 = uint32_t(file.findSymbol("add4")->address()) | 1;
    EXPECT_EQ(dcc.executeFunction(add4, 1, 2, 3, 4, 1000, nullptr), 10u);
    dcc.eraseAll();
    const std::vector<unsigned char> erased = target.flash();
    EXPECT_TRUE(std::all_of(erased.begin(), erased.end(), [](unsigned char b) { return b == 0xFF; }));
    dcc.stopLoader();
}
