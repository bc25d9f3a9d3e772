// The floating-point, coprocessor, loop, branch-future and scalar-shift texts against
// objdump: generated encoding tables per class, disassembled by both and compared after
// the one normalisation; the differences we intend are entries of their own, each of which
// must still be seen.
#include "ARMArchitecture.h"
#include "PeerTools.h"
#include "TextDisassembler.h"
#include "TextNormalisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

namespace {

using TextNormalisation::fromObjdump;
using TextNormalisation::normalise;

// Fixed bits and the bits a class varies: every value of up to 12 free bits, else a
// multiplicative walk through 3000 of them.
struct Pattern {
    // A bit set in both would be stuck at one, because encodings only ORs the chosen free bits
    // into value; the masks must therefore not overlap.
    uint32_t value, free;
};

// The words come out in the same order on every run, pattern by pattern, so a failure can be
// reproduced. Words that two patterns share, or that the walk meets twice, are kept as duplicates,
// and accept drops words after they are built, so a pattern can yield fewer than its 3000 picks.
std::vector<uint32_t> encodings(
    const std::vector<Pattern> &patterns, const std::function<bool(uint32_t)> &accept)
{
    std::vector<uint32_t> words;
    for (const Pattern &p : patterns) {
        std::vector<int> positions;
        for (int b = 0; b < 32; ++b)
            if (p.free >> b & 1)
                positions.push_back(b);
        // The 64-bit shift keeps the count right even for 32 free bits, where a 32-bit one would
        // overflow. Eleven free bits give 2048 picks, which are all enumerated; twelve give 4096,
        // which is above the limit of 3000 and so is sampled by the walk.
        uint64_t all = uint64_t(1) << positions.size();
        // The walk restarts for each pattern, so adding a pattern to a class leaves the words of
        // the others as they were.
        uint32_t walk = 12345;
        for (uint64_t i = 0; i < std::min<uint64_t>(all, 3000); ++i) {
            uint32_t pick
                = all <= 3000 ? static_cast<uint32_t>(i) : (walk = walk * 1664525u + 1013904223u);
            uint32_t word = p.value;
            // Bit k of the pick lands on the k-th free position, lowest first: with free = 0x50
            // the positions are 4 and 6, and pick 2 sets bit 6 alone.
            for (size_t k = 0; k < positions.size(); ++k)
                word |= (pick >> k & 1) << positions[k];
            if (accept(word))
                words.push_back(word);
        }
    }
    return words;
}

// objdump's text of each instruction of a raw blob, by offset ("" for undefined ones).
std::map<uint32_t, std::string> peerTexts(
    const std::vector<uint32_t> &words, bool thumb, const char *machine)
{
    // Each word takes four bytes in either instruction set, so word i lies at offset i * 4. The
    // test relies on this when it looks up objdump's text and when it gives our disassembler an
    // address.
    std::vector<uint8_t> blob;
    for (uint32_t w : words) {
        if (thumb) {
            // A 32-bit Thumb instruction is stored as two little-endian halfwords with the upper
            // one first: 0xEE000A00 becomes 00 EE 00 0A, whereas the A32 branch below writes 00 0A
            // 00 EE.
            for (uint32_t half : {w >> 16, w & 0xFFFF}) {
                blob.push_back(static_cast<uint8_t>(half));
                blob.push_back(static_cast<uint8_t>(half >> 8));
            }
        } else {
            for (int i = 0; i < 4; ++i)
                blob.push_back(static_cast<uint8_t>(w >> (8 * i)));
        }
    }
    std::map<uint32_t, std::string> texts;
    for (const auto &[offset, line] : PeerTools::objdumpBlob(
             blob, "-m " + PeerTools::quoted(machine) + (thumb ? " -M force-thumb" : ""))) {
        // What follows the first tab of the line is taken as mnemonic and operands. A line without
        // a tab gives an empty text, which the test treats as undefined.
        size_t raw = line.find('\t');
        texts[offset] = raw == std::string::npos ? "" : fromObjdump(line.substr(raw + 1));
    }
    return texts;
}

// A new disassembler for each word keeps one word's state from reaching the next, unlike objdump,
// which reads the whole blob in sequence. In Thumb the upper halfword goes in first and is only
// pending, so its text is empty and the instruction is the second result.
std::string ourText(uint32_t word, bool thumb, int architecture, uint32_t address)
{
    TextDisassembler d(architecture);
    if (!thumb)
        return normalise(d.run(true, address, {word})[0]);
    return normalise(d.run(false, address, {word >> 16, word & 0xFFFF})[1]);
}

// A difference we mean: which encodings it covers, told from the word and both texts.
struct Difference {
    // Printed when no encoding of the class shows the difference, so it has to make sense on its
    // own in a test failure.
    const char *what;
    // Asked only about texts that already disagree, so a predicate need not rule out equal ones.
    // Some look at one side or at the word alone, and then accept whatever the other side says.
    std::function<bool(
        uint32_t word, uint32_t address, const std::string &ours, const std::string &theirs)>
        covers;
};

bool starts(const std::string &text, const char *prefix)
{
    // A text shorter than the prefix compares unequal, so short and empty texts need no check of
    // their own.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool has(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

// Where the mnemonic of a normalised text ends: at its blank, or at the "," that follows it where
// objdump's first operand is empty.
size_t mnemonicEnd(const std::string &text)
{
    // The minimum turns "not found" into the length, so a bare mnemonic such as "lctp" ends at 4
    // and callers can use the result as a position without a test.
    return std::min(text.find_first_of(" ,"), text.size());
}

// An operand objdump cannot name is empty in its normalised text: "vadd.i32, q1, q2",
// "vadd.i32 q0,, q2", "vadd.i32 q0, q1,".
bool emptyOperand(const std::string &text)
{
    // The three tests look for a missing first, middle and last operand. The last one works
    // because the normalisation strips the blank after a final comma. A bare mnemonic has no comma
    // and does not count as having an empty operand.
    return text.compare(mnemonicEnd(text), 1, ",") == 0 || has(text, ",,")
        || (!text.empty() && text.back() == ',');
}

// One row of the test: the same words go to our disassembler under architecture and to objdump
// under machine, so the two settings should describe the same instruction set.
struct EncodingClass {
    // Also becomes the last part of the test's name, so it must be unique among the classes and
    // use only characters GoogleTest allows there.
    const char *name;
    bool thumb;
    int architecture;
    const char *machine;
    std::vector<Pattern> patterns;
    // May be null, which takes every generated word.
    std::function<bool(uint32_t)> accept;
    // Tried in order, and the first that covers a word gets the credit. A broad entry placed
    // before a narrow one can take all its words and make the narrow one fail as never seen.
    std::vector<Difference> differences;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// output would be a dump of the struct's bytes.
void PrintTo(const EncodingClass &c, std::ostream *os)
{
    *os << c.name;
}

class VectorTextPeerTest : public ::testing::TestWithParam<EncodingClass> { };

// Generates the class's words, has objdump read them all in one run, then disassembles them one at
// a time on our side. A word passes if the texts are equal, if both sides call it undefined, or if
// a listed difference covers it. At the end no word may be left over, objdump must have read
// enough of them, and each listed difference must have been used.
TEST_P(VectorTextPeerTest, AgreesWithObjdumpAfterNormalisation)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP() << "arm-none-eabi-objdump is not installed";
    const EncodingClass &c = GetParam();
    // Calling an empty std::function throws, so a class without a filter gets one that accepts
    // everything.
    std::vector<uint32_t> words = encodings(
        c.patterns, c.accept ? c.accept : [](uint32_t) { return true; });
    std::map<uint32_t, std::string> theirs = peerTexts(words, c.thumb, c.machine);
    // One counter for each difference, in the same order as the class's list.
    std::vector<size_t> seen(c.differences.size());
    std::ostringstream failures;
    size_t failed = 0, read = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        uint32_t offset = static_cast<uint32_t>(i * 4);
        std::string ours = ourText(words[i], c.thumb, c.architecture, offset);
        // operator[] adds an empty text for an offset objdump gave no line for, so a missing line
        // counts as undefined instead of failing the lookup.
        const std::string &peer = theirs[offset];
        // Adds one for each word objdump had a text for. More than a quarter must have one at the
        // end: of 3000 words, at least 751.
        read += !peer.empty();
        if (ours == peer
            || (ours == "undefined opcode"
                && (peer.empty() || has(peer, "undefined instruction")))) {
            continue;
        }
        size_t k = 0;
        // Stops at the first entry that covers the word; k equal to the number of entries means
        // that none did.
        while (k < c.differences.size() && !c.differences[k].covers(words[i], offset, ours, peer))
            ++k;
        if (k < c.differences.size())
            ++seen[k];
        else if (++failed <= 25)
            failures << std::hex << words[i] << ": ours \"" << ours << "\", objdump \"" << peer
                     << "\"\n";
    }
    EXPECT_EQ(failed, 0u) << "of " << words.size() << "\n" << failures.str();
    // objdump must have read the class: an unknown machine leaves every text empty.
    EXPECT_GT(read * 4, words.size()) << "objdump read " << read << " of " << words.size();
    // An allowance that no longer matches anything fails here, so the lists cannot keep exceptions
    // that would hide a later regression.
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_GT(seen[k], 0u) << "no encoding shows: " << c.differences[k].what;
}

// Fields the architecture wants zero or one are not checked by our text.
const Difference unchecked = {"objdump refuses an encoding for its should-be fields",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // We must have decoded the word; only objdump may have refused it, by an empty text, by
        // saying so, or by leaving empty brackets in its operands. The reverse case, undefined
        // only to us, is not accepted here.
        return ours != "undefined opcode"
            && (theirs.empty() || has(theirs, "undefined instruction") || has(theirs, "[]"));
    }};
// Only what follows "#" may differ. The 8-bit field 112 stands for 1.0, so one side can write the
// value and the other 112, but the type and the destination register in front must still agree.
const Difference floatImmediate
    = {"floating-point immediates are their value, objdump writes the 8-bit field",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            return starts(ours, "vmov.f") && has(ours, "00, #") == false && has(ours, ".")
                && starts(theirs, "vmov.f")
                && ours.substr(0, ours.find('#')) == theirs.substr(0, theirs.find('#'));
        }};

const Difference compareWithZero = {"comparisons with zero write #0, objdump #0.0",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // Adding ".0" must give objdump's text exactly, so a wrong register or type in a
        // comparison still fails.
        return starts(ours, "vcmp") && ours + ".0" == theirs;
    }};
// The fraction count is the size less a 5-bit field. For a 16-bit value and a field of 20 that is
// -4, which objdump prints as it is and which wraps to 28 on our side. Everything before the last
// "#" must be the same.
const Difference unpredictableFractionBits
    = {"16-bit fixed-point counts above 16 wrap into 0..31, objdump writes them negative",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            return starts(ours, "vcvt") && has(theirs, ", #-")
                && ours.substr(0, ours.rfind('#')) == theirs.substr(0, theirs.rfind('#'));
        }};

// Only the start of each text is looked at, since the two mnemonics have nothing in common; the
// operands go unchecked.
const Difference halfWidening
    = {"half-precision widening VCVT reads as the single one, objdump has no name for it",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            return starts(ours, "vcvt.f64.f32") && starts(theirs, "vrint?.f16");
        }};

const Difference invalidList = {
    "register lists past the last register are invalid to us, objdump counts on",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // The texts must agree up to and including the opening brace, so the mnemonic and the base
        // register are still compared and only the list itself is free.
        size_t brace = ours.find("{invalid register list}");
        return brace != std::string::npos && theirs.compare(0, brace + 1, ours, 0, brace + 1) == 0;
    }};

// Our "cdp p7, 3, c2, c1, c4, 5" is objdump's "cdp 7, 3, cr2, cr1, cr4, {5}".
std::string objdumpCoprocessorSyntax(const std::string &ours)
{
    // Works on a copy in three steps: drop the "p" of the coprocessor, rename the "c" registers,
    // then put braces around the last operand where objdump has them. A text with no " p" in it is
    // returned unchanged.
    std::string text = ours;
    size_t blank = text.find(" p");
    if (blank == std::string::npos)
        return text;
    text.erase(blank + 1, 1);
    // The search resumes 4 characters on, just past the ", cr" that the insertion has made.
    for (size_t at = text.find(", c"); at != std::string::npos; at = text.find(", c", at + 4))
        text.insert(at + 3, "r");
    // The final opcode is what gets the braces. CDP ends in one; for MRC, MCR and the like it is
    // there only if the last operand is not a "cr" register, so "mrc p7, 1, r2, c3, c4, 5" gets
    // "{5}" and the same text ending in c4 gets none. MCRR and MRRC have no such operand and are
    // passed over, the forms with a 2 included.
    size_t last = text.rfind(", ");
    if (text.compare(0, 3, "cdp") == 0
        || (text.compare(0, 4, "mcrr") != 0 && text.compare(0, 4, "mrrc") != 0
            && text.compare(last + 2, 2, "cr") != 0))
        text = text.substr(0, last + 2) + "{" + text.substr(last + 2) + "}";
    return text;
}

const Difference coprocessorSyntax = {"coprocessors are p0 to p15 and their registers c0 to c15, "
                                      "objdump writes numbers and cr0 to cr15",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // We leave out a final opcode of zero where objdump writes "{0}", hence the second
        // comparison.
        return objdumpCoprocessorSyntax(ours) == theirs
            || objdumpCoprocessorSyntax(ours) + ", {0}" == theirs;
    }};

const Difference legacyCoprocessors
    = {"objdump names the instructions of old XScale, floating-point and Maverick coprocessors",
        [](uint32_t word, uint32_t, const std::string &ours, const std::string &) {
            // Bits 11..8 hold the coprocessor number. Objdump's text is not looked at, because its
            // names for these have no counterpart in ours; our text need only be in the generic
            // form with a "p" operand.
            uint32_t coprocessor = word >> 8 & 15;
            return (coprocessor == 0 || coprocessor == 1 || coprocessor == 2 || coprocessor == 4
                       || coprocessor == 5 || coprocessor == 6)
                && ours.find(" p") != std::string::npos;
        }};

// objdump writes a branch point as its offset from the PC and the labels without the Thumb
// bit; we write addresses, labels odd.
const Difference branchFutureOperands
    = {"branch points are addresses and labels odd, objdump writes offsets and even labels",
        [](uint32_t, uint32_t address, const std::string &ours, const std::string &theirs) {
            // Rebuilds objdump's text from ours operand by operand and compares the whole, so
            // registers and commas are checked as well. At address 256, our "bf 264, 513" becomes
            // "bf 4, 512": 264 - 256 - 4 for the branch point and 513 - 1 for the label.
            std::istringstream in(ours);
            std::string mnemonic, operand, expected;
            in >> mnemonic;
            if (mnemonic.compare(0, 2, "bf") != 0)
                return false;
            expected = mnemonic;
            for (int n = 0; in >> operand; ++n) {
                bool comma = operand.back() == ',';
                if (comma)
                    operand.pop_back();
                char digits[16];
                // Only operands made of digits alone are converted; a register such as "r3" or the
                // condition passes through as it stands.
                if (std::all_of(operand.begin(), operand.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                    uint32_t value = static_cast<uint32_t>(std::stoul(operand));
                    // The first and third operands are written relative to the PC, which in Thumb
                    // is the instruction's address plus 4. The third is an odd label, so it loses
                    // one more: 269 at address 256 becomes 269 - 256 - 4 - 1 = 8.
                    bool offset = n == 0 || n == 2;
                    // objdump's offsets are hexadecimal without the prefix, so no number to
                    // the normalisation.
                    std::snprintf(digits, sizeof digits, offset ? "%x" : "%u",
                        offset ? value - address - 4 - (n == 2) : value - 1);
                    operand = digits;
                }
                expected += (n ? " " : " ") + operand + (comma ? "," : "");
            }
            // Conditions 14 and 15 are "??" to us, "al" and nothing to objdump.
            size_t unnamed = expected.find(", ??");
            if (unnamed != std::string::npos)
                return expected.replace(unnamed, 4, ", al") == theirs
                    || expected.replace(unnamed, 4, ",") == theirs;
            return expected == theirs;
        }};

// Our register-by-register "vscclrm { s6, s7, s8, vpr }" as objdump's ranges.
const Difference clearList = {"VSCCLRM lists each register, objdump writes ranges",
    [](uint32_t word, uint32_t, const std::string &ours, const std::string &theirs) {
        if (!starts(ours, "vscclrm"))
            return false;
        // Takes the list after the brace and turns commas into blanks so that the stream yields
        // one register at a time. "s6, s7, s8, vpr}" is gathered into "s6-s8, ", and the
        // comparison below adds "vpr}".
        std::string items = ours.substr(ours.find('{') + 1);
        std::replace(items.begin(), items.end(), ',', ' ');
        std::istringstream in(items);
        std::string item, ranges, kind;
        int first = -1, last = -1;
        // Writes the run gathered so far, with a dash only if it holds more than one register.
        // Before the first register first is still -1 and nothing is written.
        auto flush = [&] {
            if (first >= 0)
                ranges += kind + std::to_string(first)
                    + (last > first ? "-" + kind + std::to_string(last) : "") + ", ";
        };
        // The last item still has the closing brace attached, so it is recognised by its first
        // three letters.
        while (in >> item && item.compare(0, 3, "vpr") != 0) {
            int n = std::stoi(item.substr(1));
            // The letter has to match too. With last starting at -1, a list that begins at s0
            // would otherwise look like the continuation of a run that does not exist.
            if (n == last + 1 && kind == item.substr(0, 1)) {
                last = n;
                continue;
            }
            flush();
            kind = item.substr(0, 1);
            first = last = n;
        }
        flush();
        // Past the 32 registers objdump's text breaks off where ours goes on.
        uint32_t precision = word >> 8 & 15, imm8 = word & 0xFF;
        // The odd bit 22 is the top bit of a double register number and the bottom bit of a single
        // one. For singles, fields 15 and 1 give s31, and a count of 2 then ends at 33, past the
        // 32 registers, so only the mnemonic is compared. Doubles count two words each, hence imm8
        // / 2.
        uint32_t firstRegister = precision == 11 ? (word >> 22 & 1) * 16 + (word >> 12 & 15)
                                                 : (word >> 12 & 15) * 2 + (word >> 22 & 1);
        return theirs == ours.substr(0, ours.find('{')) + "{" + ranges + "vpr}"
            || (firstRegister + (precision == 11 ? imm8 / 2 : imm8) > 32
                && starts(theirs, "vscclrm"));
    }};

const Difference flagsTransfer = {"MRC to r15 names pc, objdump apsr_nzcv",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // The register is renamed first and the coprocessor rewriting runs on the result, so the
        // operands around it are compared as for any other transfer. As there, a final opcode of
        // zero may show up only in objdump's text.
        std::string text = ours;
        size_t at = text.find(", pc, ");
        if (!starts(ours, "mrc") || at == std::string::npos)
            return false;
        text = objdumpCoprocessorSyntax(text.replace(at, 6, ", apsr_nzcv, "));
        return text == theirs || text + ", {0}" == theirs;
    }};

const Difference stackNames
    = {"FSTMX and FLDMX on sp take the stack names, objdump the ia and db ones",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // Stack names depend on the direction of the transfer: a full descending stack is
            // stored with db and loaded with ia, so fd pairs with db for FSTMX and with ia for
            // FLDMX.
            static const char *const names[4][2] = {{"fstmeax", "fstmiax"}, {"fstmfdx", "fstmdbx"},
                {"fldmfdx", "fldmiax"}, {"fldmeax", "fldmdbx"}};
            for (const auto &name : names)
                if (starts(ours, name[0]) && starts(theirs, name[1])) {
                    // All eight names are seven letters long, so the text from position 7 to the
                    // brace is the base register on both sides. The lists must agree too, unless
                    // ours is marked invalid.
                    size_t brace = ours.find('{');
                    return theirs.compare(7, brace - 7, ours, 7, brace - 7) == 0
                        && (has(ours, "invalid") || ours.substr(brace) == theirs.substr(brace));
                }
            return false;
        }};

const Difference halfSuffix = {"half-precision VLDR and VSTR are .s16, objdump .16",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // Dropping the character at index 5 turns "vldr.s16" into "vldr.16"; the rest must match
        // exactly.
        return (starts(ours, "vldr.s16") || starts(ours, "vstr.s16"))
            && ours.substr(0, 5) + ours.substr(6) == theirs;
    }};

const Difference genericVfpMoves
    = {"objdump writes the coprocessor 10 and 11 moves it does not name as MRC and MCR",
        [](uint32_t word, uint32_t, const std::string &, const std::string &theirs) {
            // The blank after the names keeps MRC2 and MCR2 out. The operands are not compared,
            // and coprocessor 9 is let through along with 10 and 11.
            uint32_t coprocessor = word >> 8 & 15;
            return coprocessor >= 9 && coprocessor <= 11
                && (starts(theirs, "mrc ") || starts(theirs, "mcr "));
        }};

// Our "vmov.32 q1[3], r8" is objdump's "vmov.32 d3[1], r8".
const Difference quadLanes
    = {"the Armv8.1-M lane moves name q-register lanes, objdump d-register ones",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // Finds the q register wherever it stands, since the lane is the destination in one
            // direction of the move and the source in the other.
            size_t q = ours.find(" q"), dot = ours.find('.');
            if (!starts(ours, "vmov.") || q == std::string::npos)
                q = ours.find(", q");
            if (!starts(ours, "vmov.") || q == std::string::npos)
                return false;
            size_t open = ours.find('[', q), close = ours.find(']', q);
            // The lane size is the first number after the dot, so "vmov.u8" gives 8 and eight
            // lanes to a d register.
            int size = std::stoi(ours.substr(ours.find_first_of("0123456789", dot)));
            int perDouble = 64 / size;
            int number = std::stoi(ours.substr(ours.find('q', q) + 1));
            int index = std::stoi(ours.substr(open + 1));
            // A q register n is the pair d(2n) and d(2n+1). For "q1[3]" with 32-bit lanes there
            // are two lanes to a d register, so the result is d(2 + 3/2) = d3, lane 3 % 2 = 1. For
            // "q2[11]" with 8-bit lanes it is d5[3].
            std::string d = "d" + std::to_string(2 * number + index / perDouble) + "["
                + std::to_string(index % perDouble) + "]";
            return ours.substr(0, ours.find('q', q)) + d + ours.substr(close + 1) == theirs;
        }};

const Difference oddQuadDuplicate
    = {"a Q-register VDUP from an odd d register names q(n/2), objdump no register",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // Objdump's remark on the register it cannot name is removed by fromObjdump, which
            // leaves the comma right behind the mnemonic, as in "vdup.32, r3". From that comma on,
            // the source operand must be the same as ours.
            return starts(ours, "vdup") && theirs.compare(mnemonicEnd(theirs), 2, ", ") == 0
                && ours.substr(ours.find(", ")) == theirs.substr(theirs.find(", "));
        }};

const Difference oddQuadRegisters
    = {"an odd register number of a quad form is q(n/2) to us, objdump writes no register",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // A q register among the operands, not in a register list.
            size_t q = ours.find(" q"), open = ours.find('{'), close = ours.find('}');
            // A q found before any brace counts, and with no list at all open is npos, so any q
            // found will do. Otherwise one must follow the closing brace, where a table lookup or
            // a similar form has its remaining operands.
            bool quadOperand = q < open
                || (close != std::string::npos && ours.find(" q", close) != std::string::npos);
            // The mnemonics must be equal and objdump must have left a gap, but the operands it
            // did write are not compared. Several other differences call this one with zeros,
            // which works because neither the word nor the address is used here.
            return quadOperand
                && ours.substr(0, ours.find(' ')) == theirs.substr(0, mnemonicEnd(theirs))
                && emptyOperand(theirs);
        }};

const Difference coprocessor8Transfers
    = {"objdump without the Armv8.2 to 8.6 vector extensions reads them as coprocessor 8 and 14",
        [](uint32_t, uint32_t, const std::string &, const std::string &theirs) {
            // Only objdump's mnemonic counts. Each name has the 2 of the unconditional coprocessor
            // space, so ordinary MRC or LDC texts are not accepted.
            for (const char *name : {"ldc2", "stc2", "mrc2", "mcr2", "cdp2", "mcrr2", "mrrc2"})
                if (starts(theirs, name))
                    return true;
            return false;
        }};

const Difference looseDotProducts
    = {"objdump reads bits 23 and 20 of the by-element dot products loosely",
        [](uint32_t word, uint32_t, const std::string &, const std::string &theirs) {
            // Restricted to words with 13 in bits 11..8 and bit 25 set, so the dot products that
            // take whole vectors must still match exactly.
            return (word >> 8 & 15) == 13 && (word >> 25 & 1)
                && (starts(theirs, "vsdot") || starts(theirs, "vudot"));
        }};

const Difference mveForms
    = {"MVE: same-size loads are .8 to .32, vector-base stores .u32 and .u64, system registers "
       "by number and FPCXT_NS, same-size forms without index undefined; objdump writes .u8 to "
       ".u32, .32 and .64, no name, fpcxtns and an open operand, drops some vector bases and "
       "names system-register forms with T set and halfword gathers of size 0 by sizes that do "
       "not exist; byte gathers with the offset scale bit set are undefined to us, unscaled to "
       "objdump",
        [](uint32_t word, uint32_t, const std::string &ours, const std::string &theirs) {
            // First rewrites the spellings that can be converted, then compares; the conditions
            // after that accept forms where no rewriting would give objdump's text.
            std::string text = ours;
            // Index 6 is the "u" in both names: "vstrw.u32" becomes "vstrw.32".
            for (const char *suffix : {"vstrw.u32", "vstrd.u64"})
                if (starts(text, suffix))
                    text.erase(6, 1);
            if (has(text, "fpcxt_"))
                text.erase(text.find("fpcxt_") + 5, 1);
            // Same-size loads: ".8" where objdump writes ".u8".
            for (const char *load : {"vldrb.", "vldrh.", "vldrw."})
                if (starts(text, load) && std::isdigit(static_cast<unsigned char>(text[6])))
                    text.insert(6, "u");
            // The conditions are alternatives, and several look at objdump's text alone, so the
            // operands go unchecked for those. The test (word & 0x1D1) == 0x001 asks for bit 0 set
            // and bits 8, 7, 6 and 4 clear, the byte gathers with the offset scale bit. The last
            // alternative uses the rewritten text, so a word can differ in its suffix and in an
            // odd q register at once.
            return text == theirs
                || ((starts(ours, "vldr #") || starts(ours, "vstr #"))
                    && theirs.compare(mnemonicEnd(theirs), 3, ", [") == 0)
                || (has(ours, ", [q") && has(theirs, ", [,")) || starts(theirs, "vldrh.u64")
                || starts(theirs, "vldrh.u8") || starts(theirs, "vldrh.s8") || has(theirs, ", #-0]")
                || has(theirs, ", ]") || starts(theirs, "vstrh.8") || starts(theirs, "vldrb.u64")
                || (ours == "undefined opcode"
                    && (has(theirs, ",,") || theirs.compare(mnemonicEnd(theirs), 3, ", [") == 0
                        || (word & 0x1D1) == 0x001))
                || (ours == "undefined opcode" && !has(theirs, "]"))
                || (oddQuadRegisters.covers(0, 0, text, theirs));
        }};

const Difference unorderedFloat
    = {"floating-point comparisons with the cs and hi codes read ??, objdump names them",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            size_t at = ours.find(" ??,");
            return at != std::string::npos
                && (ours.substr(0, at) + " cs," + ours.substr(at + 4) == theirs
                    || ours.substr(0, at) + " hi," + ours.substr(at + 4) == theirs);
        }};


// Our "vmlaldav", "vmladav", "vrmlaldavh" are objdump's "vmlalv", "vmlav", "vrmlalvh".
const Difference multiplyAliases = {
    "the non-exchanging multiply-accumulate reductions keep their names, objdump writes the "
    "aliases; VRMLALDAVH without A reads no X",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // The last row is for the form without A, where the X bit is not read by us: "vrmlaldavh."
        // has to match objdump's "vrmlaldavhx.".
        static const char *const names[4][2] = {{"vmlaldav", "vmlalv"}, {"vmladav", "vmlav"},
            {"vrmlaldavh", "vrmlalvh"}, {"vrmlaldavh.", "vrmlaldavhx."}};
        // An exchanging form has no alias, so for the first two rows a following "x" rules the row
        // out. The rows for "vrmlaldavh" are told apart by the "l" at index 3 and skip that test.
        // Rows that fail to match do not end the loop, which lets the fourth be tried after the
        // third.
        for (const auto &name : names)
            if (starts(ours, name[0]) && (name[0][3] == 'l' || ours[std::strlen(name[0])] != 'x')) {
                // The tail is carried over, so an accumulating "vmladava.s32 r0, q1, q2" turns
                // into "vmlava.s32 r0, q1, q2".
                std::string text = name[1] + ours.substr(std::strlen(name[0]));
                if (text == theirs || oddQuadRegisters.covers(0, 0, text, theirs))
                    return true;
            }
        return false;
    }};

// objdump's saturating narrowing shifts are the low three bits of bits 20..16: "#0" for our 8.
const Difference saturatingShiftField
    = {"saturating narrowing shifts are 1 to 8 (or 16) as for the other narrowing shifts, "
       "objdump writes the field's low three bits",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            size_t hash = ours.rfind('#');
            if (!starts(ours, "vqshr") && !starts(ours, "vqrshr"))
                return false;
            // The source size is read from the type in front of the first q operand: "s32 q0"
            // gives 32, anything else 16. A shift of 8 from 16 bits is (16 - 8) & 7 = 0, and one
            // of 13 from 32 bits is (32 - 13) & 7 = 3.
            int size = has(ours, "32 q") ? 32 : 16;
            return hash != std::string::npos
                && ours.substr(0, hash + 1)
                       + std::to_string((size - std::stoi(ours.substr(hash + 1))) & 7)
                == theirs;
        }};

// Each word is ours alone; objdump carries a VPT block from the sampled word before.
const Difference carriedBlocks = {"objdump marks an instruction by the VPT block of the word before",
    [](uint32_t word, uint32_t, const std::string &ours, const std::string &theirs) {
        // The block letter is the last one of the mnemonic, before the dot if there is a type and
        // before the blank or comma otherwise. "vaddt.i32" is cut to "vadd.i32". Mnemonics of up
        // to four letters are refused, because the final "t" of "vpt" and "vpst" is their own.
        size_t dot = std::min(theirs.find('.'), mnemonicEnd(theirs));
        if (!starts(theirs, "v") || dot == std::string::npos || dot <= 4
            || (theirs[dot - 1] != 't' && theirs[dot - 1] != 'e'))
            return false;
        std::string unmarked = theirs.substr(0, dot - 1) + theirs.substr(dot);
        if (unmarked == ours)
            return true;
        // The mark can come on top of another difference, so these are tried again on the text
        // with the letter removed. A difference not named here is not recognised in a marked
        // instruction.
        for (const Difference *d :
            {&oddQuadRegisters, &unorderedFloat, &multiplyAliases, &saturatingShiftField})
            if (d->covers(word, 0, ours, unmarked))
                return true;
        return false;
    }};

const Difference narrowOverComplex = {"VMOVNB and VMOVNT win over VCMUL, objdump takes VCMUL",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // The two sides name different instructions with different operands, so only the mnemonics
        // can be compared.
        return starts(ours, "vmovn") && starts(theirs, "vcmul");
    }};

const Difference undefinedHighQuads
    = {"a bit the encoding wants clear that objdump reads as q8 to q15 makes the word undefined "
       "to us, objdump leaves the operand empty",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // Unlike the unchecked fields, this is the case where we refuse the word and objdump
            // reads it, but with a gap where a register should be.
            return ours == "undefined opcode" && emptyOperand(theirs);
        }};

const Difference highQuads = {
    "unpredictable register fields past q7 are written as they stand, objdump drops the high bit",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &) {
        // MVE has only q0 to q7. The two-digit names are spelled out because searching for "q1"
        // would also find the valid register 1. Objdump's text is ignored, so nothing else in
        // these words is checked.
        for (const char *q : {"q8", "q9", "q10", "q11", "q12", "q13", "q14", "q15"})
            if (has(ours, q))
                return true;
        return false;
    }};

// objdump's "{d3-d5}" is our "{d3, d4, d5}".
const Difference simdLists = {"register lists are written register by register, objdump as ranges",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // The normalisation expands ranges of core registers only and leaves "d3-d5" alone, since
        // registerNumber knows no d registers. The expansion is done here instead, and all of the
        // text outside the braces must be equal.
        size_t open = theirs.find('{'), close = theirs.find('}');
        if (open == std::string::npos || close == std::string::npos)
            return false;
        std::string list = theirs.substr(open + 1, close - open - 1), expanded;
        size_t dash = list.find('-');
        // Only a single range is expanded; a list with a comma in it, or one without a dash, is
        // some other difference.
        if (dash == std::string::npos || list.find(',') != std::string::npos)
            return false;
        // Skips the "d" at the start and the "-d" in the middle: "d3-d5" gives 3 and 5, and stoi
        // stops at the dash.
        int first = std::stoi(list.substr(1)), last = std::stoi(list.substr(dash + 2));
        for (int n = first; n <= last; ++n)
            expanded += (n == first ? "d" : ", d") + std::to_string(n);
        return theirs.substr(0, open + 1) + expanded + theirs.substr(close) == ours;
    }};

const Difference simdForms
    = {"all-lanes forms are loads, encodings without a size keep their bytes and lane alignments "
       "objdump calls illegal are written; objdump writes stores, an empty size and the mnemonic "
       "alone",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // A text without a blank is a mnemonic with no operands, and an empty one passes as
            // well. The other two cases compare only the marks that tell the form, not the
            // registers.
            return theirs.find(' ') == std::string::npos
                || (starts(ours, ".inst") && has(theirs, ". {"))
                || (starts(ours, "vld") && has(ours, "[]") && starts(theirs, "vst"));
        }};

const Difference sizesWithoutElement
    = {"element sizes an operation does not have are written from the size field, objdump writes "
       "the type letter alone (and .p32 for .p64)",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // Looks at the end of objdump's mnemonic: a lone type letter after the dot as in
            // "vadd.i", or the dot with nothing behind it. The operands are not compared, and a
            // text without operands is refused.
            size_t blank = mnemonicEnd(theirs);
            if (blank == theirs.size())
                return false;
            char last = theirs[blank - 1];
            return ((last == 's' || last == 'u' || last == 'i' || last == 'p' || last == 'f')
                       && theirs[blank - 2] == '.')
                || last == '.' || (has(ours, ".p64") && has(theirs, ".p32"));
        }};

const Difference otherLoopOperations = {
    "loop encodings with bits 22..20 from 5 to 7 are WLS and DLS to us, objdump takes them for BF",
    [](uint32_t word, uint32_t, const std::string &ours, const std::string &theirs) {
        // Both texts and the field have to agree with the description, so a WLS or DLS with a
        // smaller value in bits 22..20 must still match.
        return (word >> 20 & 7) > 4 && (starts(ours, "wls") || starts(ours, "dls"))
            && starts(theirs, "bf");
    }};

const Difference loopForms
    = {"LE without lr for bits 22..20 = 3, LCTP for every size and DLS with bit 11 set: objdump "
       "names other instructions",
        [](uint32_t word, uint32_t, const std::string &ours, const std::string &) {
            // Each case is told from our text, with a check of the word for two of them; what
            // objdump says is not looked at.
            uint32_t a = word >> 20 & 7;
            return (a == 3 && starts(ours, "le ")) || ours == "lctp"
                || (starts(ours, "dls") && (word >> 11 & 1));
        }};

const Difference selectConditions
    = {"select conditions 14 and 15 are ??, objdump writes al and nothing",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            if (ours.size() <= 3 || ours.compare(ours.size() - 3, 3, " ??") != 0)
                return false;
            std::string stem = ours.substr(0, ours.size() - 3);
            return stem + " al" == theirs || stem == theirs;
        }};

const Difference highShiftRegister
    = {"bit 15 with Rm 13 is a register shift by r8 to r15 to us, a select of sp to objdump",
        [](uint32_t word, uint32_t, const std::string &, const std::string &) {
            // Neither text is examined, so for these words any output of ours passes.
            return (word >> 15 & 1) && (word & 15) == 13;
        }};

const Difference unnamedShifts = {"register shifts of types 1 and 3 have no name and keep their "
                                  "bytes, objdump writes ORRS or MOVS",
    [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
        // The shift types are not tested in the word; that we fell back to raw bytes while objdump
        // gave one of these two names is enough.
        return starts(ours, ".inst.w") && (starts(theirs, "orrs.w") || starts(theirs, "movs.w"));
    }};

// Spellings of ours where objdump writes others: our text with a prefix of theirs in place of
// the prefix of ours is objdump's, odd q registers aside.
Difference spelling(const char *what, std::vector<std::pair<const char *, const char *>> prefixes)
{
    // The list is captured by value because the predicate outlives this call. The pairs share one
    // entry, so a single matching encoding counts as having seen them all.
    return {what, [prefixes](uint32_t, uint32_t, const std::string &ours,
                      const std::string &theirs) {
        for (const auto &[mine, peer] : prefixes) {
            // The new text is built before the prefix is tested, and substr throws for a start
            // past the end; the minimum keeps texts shorter than the prefix from doing that. For
            // "vshl.i32 q0, q1, #3" it gives "vshl.s32 q0, q1, #3".
            std::string spelt = peer + ours.substr(std::min(ours.size(), std::strlen(mine)));
            if (starts(ours, mine)
                && (spelt == theirs || oddQuadRegisters.covers(0, 0, spelt, theirs)))
                return true;
        }
        return false;
    }};
}

const Difference immediateLeftShift
    = spelling("VSHL by an immediate is .i, objdump .s", {{"vshl.i", "vshl.s"}});
const Difference countLeadingZeros = spelling("VCLZ is .s, objdump .i", {{"vclz.s", "vclz.i"}});
const Difference halfEstimates
    = spelling("the integer estimates of sz 1 are .f16, objdump .u16",
        {{"vrecpe.f16", "vrecpe.u16"}, {"vrsqrte.f16", "vrsqrte.u16"}});

const Difference unreadHalfConversions
    = {"half-precision conversions of other sizes or with Q are VCVT or undefined, objdump "
       "writes vrint?",
        [](uint32_t, uint32_t, const std::string &ours, const std::string &theirs) {
            // Only how each text starts is checked, since the operands belong to different
            // instructions.
            return (ours == "undefined opcode" || starts(ours, "vcvt")) && starts(theirs, "vrint?");
        }};

// objdump aborts on a widening shift by the element size whose size field is 10.
bool peerSurvives(uint32_t word)
{
    // The mask leaves out bits 28, 22, 15..12 and 5..1, so the words are dropped whatever those
    // hold. All words of a class share one objdump run, and an abort would cost the texts of other
    // words too.
    return (word & 0xEFBF0FC1) != 0xEE390E01;
}

// Loads and stores with P, U and W clear are the two-register moves, which have their own
// patterns with the fixed bits 7..6 and 4.
bool transferAccepted(uint32_t word)
{
    // Bits 27..25 equal to 110 mark the loads and stores, and 0x01A00000 covers P, U and W in bits
    // 24, 23 and 21. 0xEC000A00 has all three clear and is dropped, 0xED000A00 has P set and
    // stays, and 0xEE000A10 is outside the group and stays.
    return (word & 0x0E000000) != 0x0C000000 || (word & 0x01A00000) != 0
        || (word & 0x005000D0) == 0x00400010;
}

// The Advanced SIMD data processing as A32 words (U in bit 24): one pattern for each value of
// the four opcode bits from shift on.
std::vector<Pattern> perOpcode(uint32_t value, uint32_t free, int shift)
{
    // Giving each opcode its own pattern also gives it its own 3000 picks; with the opcode among
    // the free bits, sixteen operations would share them. The four bits must be clear in value:
    // for shift 8, opcode 5 turns 0xF2C02014 into 0xF2C02514.
    std::vector<Pattern> patterns;
    for (uint32_t opc = 0; opc < 16; ++opc)
        patterns.push_back({value | opc << shift, free});
    return patterns;
}

// Shifts by immediate: every imm6, L, Q and U for each opc, with odd and high registers.
const std::vector<Pattern> simdShifts = perOpcode(0xF2C02014, 0x013F00E1, 8);

bool simdShiftAccepted(uint32_t word)
{
    // With bits 21..19 and bit 7 all zero the word is a modified immediate, which has a class of
    // its own. Of the 2048 words for each opcode, 128 are dropped by this.
    return (word >> 19 & 7) != 0 || (word >> 7 & 1);
}

// Long, wide and narrow forms and multiplies by a scalar for each opc; then VEXT, the table
// lookups, VDUP from a scalar and the two-register operations for each opc1.
const std::vector<Pattern> simdOtherLengths = [] {
    // The first sixteen patterns have 11 free bits each and are enumerated in full. The two added
    // below have 14 and 13, so they are sampled by the walk.
    std::vector<Pattern> patterns = perOpcode(0xF2842006, 0x017310E1, 8);
    for (Pattern p : {Pattern {0xF2B02000, 0x004F1FE1}, Pattern {0xF3B02800, 0x004F17E1}})
        patterns.push_back(p);
    return patterns;
}();
// Nine free bits for each value of bits 19..16 make 512 words, all of them tested.
const std::vector<Pattern> simdTwoRegisters = perOpcode(0xF3B02004, 0x004017E1, 16);

const std::vector<Difference> simdShiftDifferences
    = {unchecked, oddQuadRegisters, immediateLeftShift};
const std::vector<Difference> simdTwoRegisterDifferences = {unchecked, oddQuadRegisters,
    sizesWithoutElement, countLeadingZeros, halfEstimates, unreadHalfConversions};
// These take in the two-register operations through their size 3 and the table lookups.
const std::vector<Difference> simdOtherLengthDifferences = [] {
    // The shared list is copied and then extended, because an entry for register lists would fail
    // as never seen in the classes of two-register operations alone.
    std::vector<Difference> differences = simdTwoRegisterDifferences;
    differences.push_back(simdLists);
    differences.push_back(invalidList);
    return differences;
}();

// The same encodings in T32: 0xEF or 0xFF by U in place of 0xF2 or 0xF3.
std::vector<Pattern> thumbSimd(const std::vector<Pattern> &patterns)
{
    // The lower 24 bits are the same in both sets and U moves from bit 24 to bit 28, in the value
    // and in the mask alike: 0xF3B02004 becomes 0xFFB02004. Filters that test only the lower bits,
    // such as simdShiftAccepted, therefore work for both.
    std::vector<Pattern> thumb;
    for (const Pattern &p : patterns)
        thumb.push_back({(p.value & 0x00FFFFFF) | 0xEF000000 | (p.value >> 24 & 1) << 28,
            (p.free & 0x00FFFFFF) | (p.free >> 24 & 1) << 28});
    return thumb;
}

// The differences and pattern lists are copied in here during static initialisation, which runs
// from top to bottom within a source file, so whatever a row uses must be defined above it. A new
// row needs the differences it really shows and no others, since unused ones fail the test.
const std::vector<EncodingClass> classes = {
    {"VfpDataProcessingA32", false, v8A, "armv8-a",
        {{0xEE000A00, 0x00FFF0EF}, {0xEE000B00, 0x00FFF0EF}, {0xEE000900, 0x00FFF0EF}}, nullptr,
        {unchecked, floatImmediate, compareWithZero, unpredictableFractionBits, halfWidening}},
    {"VfpDataProcessingT32", true, v8_1M_Mainline, "armv8.1-m.main",
        {{0xEE000A00, 0x00FFF0EF}, {0xEE000B00, 0x00FFF0EF}, {0xEE000900, 0x00FFF0EF}}, nullptr,
        {unchecked, floatImmediate, compareWithZero, unpredictableFractionBits, halfWidening}},
    {"VfpTransferA32", false, v8A, "armv8-a",
        {{0xEC000A00, 0x01FFF0FF}, {0xEC000B00, 0x01FFF0FF}, {0xEE000A10, 0x00FFF0EF},
            {0xEE000B10, 0x00FFF0EF}, {0xEE000910, 0x00FFF0EF}, {0xEC400A10, 0x001FF02F},
            {0xEC400B10, 0x001FF02F}},
        transferAccepted, {unchecked, invalidList, stackNames, genericVfpMoves, oddQuadDuplicate}},
    {"VfpTransferT32", true, v8_1M_Mainline, "armv8.1-m.main",
        {{0xEC000A00, 0x01FFF0FF}, {0xEC000B00, 0x01FFF0FF}, {0xEC000900, 0x01FFF0FF},
            {0xEE000A10, 0x00FFF0EF}, {0xEE000B10, 0x00FFF0EF}, {0xEE000910, 0x00FFF0EF},
            {0xEC400A10, 0x001FF02F}, {0xEC400B10, 0x001FF02F}},
        transferAccepted,
        {unchecked, invalidList, clearList, stackNames, halfSuffix, coprocessorSyntax, quadLanes,
            oddQuadDuplicate}},
    {"CoprocessorA32", false, v8A, "armv8-a",
        {{0xEE000000, 0x00FFF7EF}, {0xEE000010, 0x00FFF7EF}, {0xEC400000, 0x001FF7FF},
            {0xFE000000, 0x00FFF7EF}, {0xFE000010, 0x00FFF7EF}, {0xFC400000, 0x001FF7FF}},
        nullptr, {coprocessorSyntax, legacyCoprocessors, flagsTransfer}},
    {"FloatingPointExtensionA32", false, v8A, "arm",
        {{0xFE000900, 0x00FFF0EF}, {0xFE000A00, 0x00FFF0EF}, {0xFE000B00, 0x00FFF0EF}}, nullptr,
        {unchecked}},
    {"VectorExtensionA32", false, v8A, "arm",
        {{0xFC000800, 0x03FFF0FF}, {0xFC000C00, 0x03FFF0FF}, {0xFC000D00, 0x03FFF0FF}},
        [](uint32_t w) { return (w >> 24 & 3) != 3; },
        {oddQuadRegisters, coprocessor8Transfers, looseDotProducts}},
    {"MveLoadStore", true, v8_1M_Mainline, "armv8.1-m.main", {{0xEC000E00, 0x11FFF1FF}},
        [](uint32_t w) { return (w & 0x01A00000) != 0; },
        {unchecked, oddQuadRegisters, mveForms, highQuads}},
    {"MvePredication", true, v8_1M_Mainline, "armv8.1-m.main", {{0xEE010F00, 0x107EF0FF}},
        [](uint32_t w) { return (w >> 20 & 3) == 3 || (w >> 28 & 1); },
        {unchecked, oddQuadRegisters, carriedBlocks, unorderedFloat}},
    {"MveReductions", true, v8_1M_Mainline, "armv8.1-m.main", {{0xEE800E00, 0x107FF1BF}}, nullptr,
        {unchecked, oddQuadRegisters, multiplyAliases}},
    // Every opcode bit of the element-wise forms per U, bit 23 and coprocessor, the duplicates'
    // registers, then a walk over all fields.
    {"MveVectorOperations", true, v8_1M_Mainline, "armv8.1-m.main",
        {{0xEE000E00, 0x003F10E1}, {0xFE000E00, 0x003F10E1}, {0xEE000F00, 0x003F10E1},
            {0xFE000F00, 0x003F10E1}, {0xEE800E00, 0x003F10E1}, {0xFE800E00, 0x003F10E1},
            {0xEE800F00, 0x003F10E1}, {0xFE800F00, 0x003F10E1}, {0xEE010F60, 0x003E108F},
            {0xEE000E00, 0x10FFF1FF}},
        peerSurvives,
        {unchecked, oddQuadRegisters, highQuads, carriedBlocks, unorderedFloat, multiplyAliases,
            sizesWithoutElement, saturatingShiftField, narrowOverComplex, undefinedHighQuads}},
    {"SimdLoadStoreA32", false, v8A, "arm", {{0xF4000000, 0x00EFFFFF}}, nullptr,
        {unchecked, simdLists, simdForms}},
    {"SimdThreeRegistersA32", false, v8A, "arm", {{0xF2000000, 0x017FFFFF}}, nullptr,
        {unchecked, oddQuadRegisters, sizesWithoutElement}},
    {"SimdModifiedImmediateA32", false, v8A, "arm", {{0xF2800010, 0x01C7FF6F}}, nullptr,
        {unchecked, oddQuadRegisters, floatImmediate}},
    {"SimdShiftsA32", false, v8A, "arm", simdShifts, simdShiftAccepted, simdShiftDifferences},
    {"SimdShiftsT32", true, v8A, "arm", thumbSimd(simdShifts), simdShiftAccepted,
        simdShiftDifferences},
    {"SimdOtherLengthsA32", false, v8A, "arm", simdOtherLengths, nullptr,
        simdOtherLengthDifferences},
    {"SimdOtherLengthsT32", true, v8A, "arm", thumbSimd(simdOtherLengths), nullptr,
        simdOtherLengthDifferences},
    {"SimdTwoRegistersA32", false, v8A, "arm", simdTwoRegisters, nullptr,
        simdTwoRegisterDifferences},
    {"SimdTwoRegistersT32", true, v8A, "arm", thumbSimd(simdTwoRegisters), nullptr,
        simdTwoRegisterDifferences},
    // objdump takes the coprocessor instructions of the M profile for undefined.
    {"CoprocessorT32", true, v8M_Mainline, "arm",
        {{0xEE000000, 0x00FFF7EF}, {0xEE000010, 0x00FFF7EF}, {0xEC400000, 0x001FF7FF},
            {0xFE000000, 0x00FFF7EF}, {0xFE000010, 0x00FFF7EF}, {0xFC400000, 0x001FF7FF}},
        nullptr, {coprocessorSyntax, legacyCoprocessors, flagsTransfer}},
    {"LowOverheadLoops", true, v8_1M_Mainline, "armv8.1-m.main",
        {{0xF000C001, 0x007F0FFE}, {0xF000E001, 0x007F0800}}, nullptr,
        {otherLoopOperations, loopForms}},
    {"BranchFuture", true, v8_1M_Mainline, "armv8.1-m.main", {{0xF000C001, 0x07FF2FFE}},
        [](uint32_t w) { return (w >> 23 & 15) != 0; }, {unchecked, branchFutureOperands}},
    // The encodings the architecture defines: selects with no sp or pc, shifts of a pair
    // whose high register is odd or of one register.
    {"ScalarShiftSelect", true, v8_1M_Mainline, "armv8.1-m.main",
        {{0xEA508000, 0x000F3FFF}, {0xEA50000F, 0x000F7FF0}, {0xEA50000D, 0x000FFFF0}},
        [](uint32_t w) {
            uint32_t Rn = w >> 16 & 15, Rd = w >> 8 & 15, Rm = w & 15, type = w >> 4 & 3;
            // Bit 15 set means a select unless Rm is 13, which is left to the shift rules below.
            // Rn may be 15 here, but the destination may not.
            if (w >> 15 & 1 && Rm != 13)
                return Rn != 13 && Rd != 13 && Rd != 15 && Rm != 13;
            uint32_t Rs = w >> 12 & 15;
            // A destination field of 15 marks the shift of one register; any other odd value is
            // the high half of a pair.
            bool single = Rd == 15;
            // The shift count cannot come from sp or pc, and bit 6 must be clear. Bit 7 may be set
            // only for a pair with an odd Rn field.
            bool registerShift
                = Rs != 13 && Rs != 15 && !(w >> 6 & 1) && ((Rn & 1 && !single) || !(w >> 7 & 1));
            // Applies to both kinds of shift first: an odd Rd field other than 13, and no sp or pc
            // as the single register. Then Rm 13 selects the register rules, and an immediate
            // shift of type 3 needs an odd Rn, so Rd 3 with Rn 4 and type 3 is dropped.
            return (Rd & 1) && Rd != 13 && !(single && (Rn == 13 || Rn == 15))
                && (Rm == 13 ? registerShift : type != 3 || (Rn & 1));
        },
        {selectConditions, highShiftRegister, unnamedShifts}},
};

// Names each instance after its class instead of its index, so one class can be picked by a test
// filter and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Classes, VectorTextPeerTest, ::testing::ValuesIn(classes),
    [](const ::testing::TestParamInfo<EncodingClass> &info) {
        return std::string(info.param.name);
    });

} // namespace
