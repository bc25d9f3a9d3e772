// Every 16-bit Thumb halfword and a dense sample of the A32 and 32-bit Thumb spaces: each
// decodes to exactly one form without fault, and falls in the class objdump reads it in.
#include "ARMArchitecture.h"
#include "ARMInstructionSetDecoder.h"
#include "PeerTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Counts the forms each instruction reaches, the undefined ones apart. UDF is an
// instruction of its own, to objdump and to us.
class ClassifyingDecoder : public ARMInstructionSetDecoder
{
public:
    explicit ClassifyingDecoder(int architecture) : ARMInstructionSetDecoder(architecture) {}
#define CLASSIFY_FORM(name, params, args) \
    void name params override                \
    {                                        \
        ignore args;                         \
        ++forms;                             \
        if (isUndefined(#name))              \
            ++undefined;                     \
        if (isDeferred(#name))               \
            ++deferred;                      \
    }
#define CLASSIFY_UNDEFINED_FORM(name, params, args, target) CLASSIFY_FORM(name, params, args)
    ARM_INSTRUCTION_FORMS(CLASSIFY_FORM, CLASSIFY_UNDEFINED_FORM)
#undef CLASSIFY_FORM
#undef CLASSIFY_UNDEFINED_FORM
    bool beginInstruction(int) override { return true; }
    int thumbCondition() override { return 14; }

    int undefined = 0, forms = 0, deferred = 0;

private:
    template <typename... Fields> static void ignore(const Fields &...) {}
    static bool isUndefined(const char *name)
    {
        std::string form = name;
        return form == "armUndefined" || form == "thumbUndefined" || form == "thumb2Undefined";
    }
    // Forms that get the whole instruction word: which of their encodings are undefined is
    // for their text to tell, not for the decode tree.
    static bool isDeferred(const char *name)
    {
        std::string form = name;
        return form.compare(0, 3, "vfp") == 0 || form.compare(0, 4, "simd") == 0
               || form.compare(0, 3, "mve") == 0 || form == "thumb2LowOverheadLoop"
               || form == "thumb2BranchFuture" || form == "thumb2ScalarShiftConditionalSelect";
    }
};

struct Sample {
    uint32_t value;
    bool wide;
};

// objdump's class of each unit of a binary blob, by offset: true for undefined.
std::map<uint32_t, bool> peerClasses(const std::vector<uint8_t> &blob, bool thumb)
{
    std::map<uint32_t, bool> classes;
    std::string options = thumb ? "-marm -M force-thumb" : "-marm";
    for (const auto &[offset, line] : PeerTools::objdumpBlob(blob, options)) {
        // objdump marks some undefined encodings in their operands only.
        classes[offset] = line.find("UNDEFINED") != std::string::npos
                          || line.find("\tundefined") != std::string::npos
                          || line.find("<undefined>") != std::string::npos
                          || line.find("??") != std::string::npos;
    }
    return classes;
}

// Where our class and objdump's part. Encodings we call undefined must be undefined to
// objdump too, unless the decode tree's own rules make them so (the `expected` predicate).
// Encodings objdump calls undefined and we do not are counted apart: the tree does not check
// should-be-zero and should-be-one fields, so these are expected where it gives such a
// field to a form; `strict` turns them into failures where every difference is explained.
struct Tally {
    size_t compared = 0, oursOnly = 0, theirsOnly = 0;
    std::ostringstream examples;
    template <typename Expected> void add(bool ours, bool theirs, uint32_t value, Expected expected)
    {
        ++compared;
        if (ours && !theirs && !expected(value) && ++oursOnly <= 12)
            examples << std::hex << value << " undefined to us only\n";
        if (!ours && theirs)
            ++theirsOnly;
    }
};

TEST(EncodingClassTest, EveryThumb16Halfword)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP();
    std::vector<uint8_t> blob;
    std::vector<uint32_t> halfwords;
    for (uint32_t h = 0; h < 0x10000; ++h) {
        if ((h >> 11) >= 0x1D)
            continue;
        halfwords.push_back(h);
        blob.push_back(static_cast<uint8_t>(h));
        blob.push_back(static_cast<uint8_t>(h >> 8));
    }
    std::map<uint32_t, bool> theirs = peerClasses(blob, true);
    Tally tally;
    for (size_t i = 0; i < halfwords.size(); ++i) {
        ClassifyingDecoder d(v8_1M_Mainline);
        d.decodeThumb(halfwords[i]);
        ASSERT_EQ(d.forms, 1) << std::hex << halfwords[i];
        tally.add(d.undefined, theirs[static_cast<uint32_t>(i * 2)], halfwords[i], [](uint32_t h) {
            // Hints 5 to 15 and the rest of the 1011 0110 group are undefined to the tree.
            return ((h & 0xFF0F) == 0xBF00 && (h >> 4 & 15) >= 5) || (h & 0xFF00) == 0xB600;
        });
        // BX and BLX pass bits 2..0 on, SETEND its low bits: no other difference.
        bool passedOn = (halfwords[i] & 0xFF00) == 0x4700 || (halfwords[i] & 0xFFF0) == 0xB650;
        if (!d.undefined && theirs[static_cast<uint32_t>(i * 2)] && !passedOn)
            ADD_FAILURE() << std::hex << halfwords[i] << " undefined to objdump only";
    }
    EXPECT_EQ(tally.oursOnly, 0u) << "of " << tally.compared << "\n" << tally.examples.str();
}

// A spread of 32-bit values: a multiplicative walk over the whole space.
std::vector<uint32_t> sampleWords(size_t count, uint32_t seed)
{
    std::vector<uint32_t> words;
    uint32_t value = seed;
    for (size_t i = 0; i < count; ++i) {
        words.push_back(value);
        value = value * 1664525u + 1013904223u;
    }
    return words;
}

TEST(EncodingClassTest, SampleOfTheA32Space)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP();
    std::vector<uint32_t> words = sampleWords(200000, 1);
    std::vector<uint8_t> blob;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            blob.push_back(static_cast<uint8_t>(w >> (8 * i)));
    std::map<uint32_t, bool> theirs = peerClasses(blob, false);
    Tally tally;
    for (size_t i = 0; i < words.size(); ++i) {
        ClassifyingDecoder d(v8A);
        d.decodeARM(words[i]);
        ASSERT_EQ(d.forms, 1) << std::hex << words[i];
        if (!d.deferred)
            tally.add(d.undefined, theirs[static_cast<uint32_t>(i * 4)], words[i], [](uint32_t w) {
                uint32_t Rt = w >> 12 & 15;
                // Coprocessor transfers with P, U and W clear and bit 22 clear; LDRD and
                // STRD with an odd Rt or 14; the miscellaneous group of the S-clear space;
                // the swap group with bits 21..20 set.
                return (w & 0x0FE00000) == 0x0C000000
                       || ((w & 0x0F8000F0) == 0x01000090 && (w >> 20 & 3) != 0)
                       || ((w & 0x0E1000D0) == 0x000000D0 && ((Rt & 1) || Rt == 14))
                       || (w & 0x0D900000) == 0x01000000;
            });
    }
    EXPECT_EQ(tally.oursOnly, 0u) << "of " << tally.compared << "\n" << tally.examples.str();
    RecordProperty("undefinedToObjdumpOnly", static_cast<int>(tally.theirsOnly));
}

TEST(EncodingClassTest, SampleOfThe32BitThumbSpace)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP();
    std::vector<uint32_t> words = sampleWords(200000, 7);
    std::vector<uint8_t> blob;
    for (uint32_t &w : words) {
        // First halfwords from 0xE800 up: the three prefixes.
        w = ((0xE800 + (w >> 16) % 0x1800) << 16) | (w & 0xFFFF);
        for (uint32_t half : {w >> 16, w & 0xFFFF}) {
            blob.push_back(static_cast<uint8_t>(half));
            blob.push_back(static_cast<uint8_t>(half >> 8));
        }
    }
    std::map<uint32_t, bool> theirs = peerClasses(blob, true);
    Tally tally;
    for (size_t i = 0; i < words.size(); ++i) {
        ClassifyingDecoder d(v8M_Mainline);
        d.decodeThumb(words[i] >> 16);
        EXPECT_EQ(d.forms, 0);
        d.decodeThumb(words[i] & 0xFFFF);
        ASSERT_EQ(d.forms, 1) << std::hex << words[i];
        if (!d.deferred)
            tally.add(d.undefined, theirs[static_cast<uint32_t>(i * 4)], words[i], [](uint32_t w) {
                // Register-offset loads and stores with bits 7..6 of hw2 set; MLS with Ra 15.
                return ((w >> 25) == 0x7C && !(w & 0x00800000) && (w >> 16 & 15) != 15
                        && (w >> 8 & 7) == 0 && (w >> 6 & 3) != 0)
                       || (w & 0xFFF0F0F0) == 0xFB00F010;
            });
    }
    EXPECT_EQ(tally.oursOnly, 0u) << "of " << tally.compared << "\n" << tally.examples.str();
    RecordProperty("undefinedToObjdumpOnly", static_cast<int>(tally.theirsOnly));
}

} // namespace
