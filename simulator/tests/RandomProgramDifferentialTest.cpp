// Random Thumb-2 programs with loops, run whole by unicorn and by the simulator interpreted,
// translated from the first pass and translated once hot: all four must end in the same
// registers, flags and memory, and the simulator's three runs count the same executions. The loops make blocks hot; forward CBZ, CBNZ, conditional branches
// and TBB skip flag writers, so the flags a taken branch leaves are those the code after it sees.
#include "UnicornPair.h"

#include "ARMArchitecture.h"
#include "BlockTranslator.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One program: r0 holds the window's address, r9 an index into it, r13 the stack in it and r7
// the loop count; the body writes only r1-r6, r8, r10-r12 and LR.
class ProgramWriter
{
public:
    explicit ProgramWriter(uint32_t seed) : random(seed) {}

    std::string program()
    {
        // The end is a branch to itself at the code's third byte.
        source = "b .Lstart\n.Lend: b .Lend\n.Lstart: movs r7, #" + std::to_string(2 + pick(30)) + "\n.Lloop:\n";
        const uint32_t length = 6 + pick(24);
        for (uint32_t n = 0; n < length; ++n)
            item();
        while (!pending.empty())
            land();
        source += "subs r7, #1\nbne .Lloop\nb .Lend\n"
                  ".Lcall: push {r4, lr}\nadds r4, r1, #3\neors r2, r4\npop {r4, pc}\n.ltorg\n"
                  ".Lleaf: sub sp, #8\nstr r1, [sp, #4]\nldr r2, [sp]\nadd sp, #8\nbx lr\n"
                  ".Lloaded: str lr, [sp, #-4]!\neors r1, r2\nldr pc, [sp], #4\n"
                  ".Lhalf: .short 0x8123, 0x7e45\n";
        return source;
    }

private:
    uint32_t pick(uint32_t n) { return uint32_t(random() % n); }
    std::string low() { return "r" + std::to_string(1 + pick(6)); }
    std::string any()
    {
        static const char *const registers[] = {"r1", "r2", "r3", "r4", "r5", "r6", "r8", "r10", "r11", "r12"};
        return registers[pick(10)];
    }
    std::string label() { return ".L" + std::to_string(labels++); }

    // The forms: <l> a low register, <r> any the body may write, <w> and <h> word and halfword
    // offsets, <3>, <8>, <m> and <k> numbers of 3, 8, 16 and 32 bits.
    std::string form()
    {
        static const char *const forms[] = {
            "adds <l>, <l>, #<3>", "subs <l>, #<8>", "movs <l>, #<8>", "cmp <l>, #<8>", "cmp <l>, <l>",
            "cmn <l>, <l>", "tst <l>, <l>", "lsls <l>, <l>, #<3>", "lsrs <l>, <l>", "asrs <l>, <l>, #<3>",
            "ands <l>, <l>", "eors <l>, <l>", "orrs <l>, <l>", "bics <l>, <l>", "mvns <l>, <l>", "muls <l>, <l>",
            "adcs <l>, <l>", "sbcs <l>, <l>", "rsbs <l>, <l>, #0", "add <r>, <r>", "mov <r>, <r>",
            "adds.w <r>, <r>, #<8>", "subs.w <r>, <r>, <r>, lsl #<3>", "and <r>, <r>, #0xFF00",
            "orr.w <r>, <r>, <r>, ror #<3>", "rsb <r>, <r>, #<8>", "adc.w <r>, <r>, <r>", "sbcs.w <r>, <r>, #<8>",
            "movw <r>, #<m>", "movt <r>, #<m>", "ubfx <r>, <r>, #<3>, #<3>", "sbfx <r>, <r>, #1, #<3>",
            "bfi <r>, <r>, #4, #<3>", "mla <r>, <r>, <r>, <r>", "umull <r>, <l>, <r>, <r>", "udiv <r>, <r>, <r>",
            "sdiv <r>, <r>, <r>", "clz <r>, <r>", "rev <l>, <l>", "uxtb <l>, <l>", "sxth <l>, <l>",
            "usat <r>, #8, <r>", "mrs r12, apsr", "lsl.w <r>, <r>, <r>",
            "ldr <l>, [r0, #<w>]", "str <l>, [r0, #<w>]", "ldrb <l>, [r0, r9]", "strh <l>, [r0, #<h>]",
            "ldrsh.w <r>, [r0, #<h>]", "str.w <r>, [r0, #<w>]", "ldr.w <r>, [r0, r9, lsl #2]",
            "ldrd <r>, <r>, [r0, #<w>]", "strd <r>, <r>, [r0, #<w>]", "ldr <l>, =<k>",
            "push {r1, r2}", "pop {r3, r4}", "push {r5, r6, lr}", "pop {r1, r5, r6}",
            "ldm r0, {r1, r2, r3}", "stm r0, {r4, r5, r6}", "ldmdb r13, {r2, r4}", "bl .Lcall",
            "mov r5, r0\nldmia r5!, {r1, r2, r6}", "mov r5, r0\nstmia r5!, {r2, r3}", "mov r3, r0\nldmia r3, {r1, r3}",
            "add.w r10, r0, #<w>\nldmia r10!, {r1, r4, r8, lr}", "add.w r10, r0, #64\nstmdb r10!, {r2, r6, r11}",
            "add.w r10, r0, #64\nldmdb r10, {r3, r12}", "ldr.w <r>, =<k>", "ldrh.w <r>, .Lhalf", "ldrsb.w <r>, .Lhalf", "bl .Lleaf",
            "bl .Lloaded"};
        return filled(forms[pick(sizeof forms / sizeof *forms)]);
    }
    // The form with its placeholders filled in, as a line.
    std::string filled(std::string text)
    {
        for (size_t at; (at = text.find('<')) != std::string::npos;) {
            std::string value;
            switch (text[at + 1]) {
            case 'l': value = low(); break;
            case 'r': value = any(); break;
            case 'w': value = std::to_string(4 * pick(30)); break;
            case 'h': value = std::to_string(2 * pick(60)); break;
            case '3': value = std::to_string(1 + pick(7)); break;
            case 'm': value = std::to_string(pick(65536)); break;
            case 'k': value = std::to_string(uint32_t(random())); break;
            default: value = std::to_string(pick(256)); break;
            }
            text.replace(at, text.find('>', at) - at + 1, value);
        }
        // LDRD, UMULL and the like name two registers that must differ.
        if (text.rfind("ldrd", 0) == 0 || text.rfind("umull", 0) == 0) {
            const size_t first = text.find(' ') + 1, comma = text.find(',');
            const std::string a = text.substr(first, comma - first);
            const size_t second = comma + 2, next = text.find(',', second);
            if (text.substr(second, next - second) == a)
                text.replace(second, next - second, a == "r1" ? "r2" : "r1");
        }
        return text + "\n";
    }

    // One instruction, a forward branch over some, a table branch into fall-through cases or an
    // IT block; pending branch targets land after their count of instructions.
    void item()
    {
        const uint32_t kind = pick(12);
        static const char *const conditions[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                                                 "hi", "ls", "ge", "lt", "gt", "le"};
        if (kind == 0 || kind == 1) {
            const std::string target = label();
            source += (kind ? std::string("cb") + (pick(2) ? "n" : "") + "z " + low() + ", "
                            : std::string("b") + conditions[pick(14)] + " ") + target + "\n";
            // CBZ and CBNZ reach 126 bytes: two items at most.
            pending.push_back({target, 1 + pick(kind ? 2 : 4)});
        } else if (kind == 2) {
            const std::string table = label();
            source += "and r11, " + low() + ", #3\ntbb [pc, r11]\n" + table + ":\n";
            std::vector<std::string> cases;
            for (int c = 0; c < 4; ++c)
                cases.push_back(label());
            source += ".byte (" + cases[0] + "-" + table + ")/2, (" + cases[1] + "-" + table + ")/2, (" + cases[2] +
                      "-" + table + ")/2, (" + cases[3] + "-" + table + ")/2\n";
            for (const std::string &c : cases)
                source += c + ":\n" + form();
        } else if (kind == 4) {
            // Flags set, an access, then the branch that reads them.
            static const char *const setters[] = {"cmp <l>, <l>", "adds <l>, <l>, #<3>", "subs.w <r>, <r>, <r>",
                                                  "ands <l>, <l>", "lsls <l>, <l>, #<3>"};
            static const char *const accesses[] = {"ldr <l>, [r0, #<w>]", "strb <l>, [r0, r9]", "push {r1, r2}\npop {r1, r2}"};
            const std::string target = label();
            source += filled(setters[pick(5)]) + filled(accesses[pick(3)]);
            source += std::string("b") + conditions[pick(14)] + " " + target + "\n";
            pending.push_back({target, 1 + pick(4)});
        } else if (kind == 3) {
            source += "ite " + std::string(pick(2) ? "eq" : "gt") + "\n";
            const std::string condition = source.substr(source.size() - 3, 2);
            source += "mov" + condition + " " + low() + ", " + low() + "\n";
            source += "add" + std::string(condition == "eq" ? "ne" : "le") + " " + low() + ", #" +
                      std::to_string(pick(8)) + "\n";
        } else {
            source += form();
        }
        for (size_t k = pending.size(); k-- > 0;)
            if (--pending[k].second == 0)
                land(k);
    }
    void land(size_t k = 0)
    {
        source += pending[k].first + ":\n";
        pending.erase(pending.begin() + long(k));
    }

    std::mt19937 random;
    std::string source;
    std::vector<std::pair<std::string, uint32_t>> pending;
    uint32_t labels = 0;
};

} // namespace

TEST(RandomProgramDifferential, InterpretedAndTranslatedRunsEndWhereUnicornDoes)
{
    const OracleCase core{"T32_v7M", v7M, Cortex_M3, UC_CPU_ARM_CORTEX_M3, true};
    // Interpreted, translated on the first pass, and once a block has run a few times.
    UnicornPair pair(core), first(core), hot(core);
    pair.engine->translationThreshold = -1;
    first.engine->translationThreshold = 0;
    hot.engine->translationThreshold = 3;
    // Each counts its executions: translated code must count as the interpreter does.
    for (UnicornPair *twin : {&pair, &first, &hot})
        twin->engine->keepExecutionCounts(true);
    std::mt19937 random(20261230);
    uint64_t translated = 0;
    for (int program = 0; program < 300; ++program) {
        const std::string source = ProgramWriter(uint32_t(random())).program();
        const std::vector<uint8_t> code = SimulatorTestBench::assemble(source, "armv7-m", true);
        ASSERT_LE(code.size(), size_t(UnicornPair::codeMapping)) << source;
        std::vector<uint8_t> window(UnicornPair::windowSize);
        for (uint8_t &byte : window)
            byte = uint8_t(random());
        uint32_t registers[15] = {UnicornPair::windowBase};
        for (int i = 1; i < 15; ++i)
            registers[i] = i == 9 ? 0x40u : i == 13 ? UnicornPair::windowBase + 0x8000 : uint32_t(random());
        const uint32_t flags = uint32_t(random()) & 0xF8000000u;
        const uint32_t endAddress = UnicornPair::codeBase + 2;
        for (UnicornPair *twin : {&pair, &first, &hot}) {
            twin->loadCode(code);
            twin->loadWindow(window);
            twin->setState(registers, flags);
        }
        ASSERT_EQ(uc_emu_start(pair.uc, UnicornPair::codeBase | 1, endAddress, 0, 100000), UC_ERR_OK) << source;
        for (UnicornPair *twin : {&pair, &first, &hot}) {
            twin->engine->running = true;
            const uint64_t before = twin->engine->translatedInstructions;
            for (int round = 0; round < 100 && (twin->simulator->registerFile.registerValue(15) & ~1u) != endAddress;
                 ++round)
                twin->engine->run(1000);
            if (twin != &pair)
                translated += twin->engine->translatedInstructions - before;
            // unicorn's state is the one all three compare with.
            if (twin != &pair)
                std::swap(twin->uc, pair.uc);
            const std::string difference = twin->difference(endAddress);
            if (twin != &pair)
                std::swap(twin->uc, pair.uc);
            ASSERT_EQ(difference, "") << (twin == &pair ? "interpreted" : twin == &first ? "translated" : "hot")
                                      << ", program " << program << ":\n"
                                      << source;
            twin->engine->settleExecutionCounts();
        }
        for (UnicornPair *twin : {&first, &hot})
            ASSERT_EQ(twin->engine->executionCounts, pair.engine->executionCounts) << "program " << program << ":\n"
                                                                                   << source;
        for (UnicornPair *twin : {&pair, &first, &hot})
            twin->engine->executionCounts.clear();
    }
    EXPECT_EQ(pair.engine->translatedInstructions, 0u);
    if (BlockTranslator::available()) {
        EXPECT_GT(translated, 100000u);
    }
}
