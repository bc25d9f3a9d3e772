// dorrin's debug runs on qemu's GDB stub against gdb-multiarch on the same board, at the same stops
// of small programs built with ccfront at -O0, -O1 and -O2: inlined calls and lexical blocks given
// by range lists, an inline member function, a leaf function without prologue, register writes;
// and a fault, which gdb does not catch on the stub.
// Values are compared as numbers: the loader prints in radix 10 here, gdb's pointers carry their
// type and symbol, its arrays are in braces where ours are in brackets.
#include "DorrinGdbPeer.h"

namespace {

// A fault with no handler of its own: the start-up code's one default handler serves every vector.
const char kFault[] = R"src(volatile int sink;
int main(void)
{
    sink = 1;
    __asm volatile("udf #0"); /* fault */
    return sink;
}
)src";

// A one-line function whose multiplication is a call of the run-time library (soft floating point).
const char kMultiply[] = R"src(volatile float fa = 1.5f, fb = 2.0f, fr;
float mul(float a, float b) { return a * b; }
int main(void)
{
    fr = mul(fa, fb); /* call mul */
    fr = fr + 1; /* after */
    return 0;
}
)src";

// Text with a quote and a backslash, a pointer to a text pointer and a null text pointer.
const char kTexts[] = R"src(char text[] = "a\"b\\c\254";
char *pointer = text;
char **texts = &pointer;
char *none;
int main(void)
{
    int first = texts[0][0];
    return first + (none != 0); /* show */
}
)src";

// A call of newlib's puts, whose library has line information but no sources on this machine.
const char kPuts[] = R"src(#include <stdio.h>
volatile int sink;
int main(void)
{
    puts("hello"); /* call puts */
    sink = 2; /* after */
    return 0;
}
)src";

// A program that never stops by itself.
const char kSpin[] = R"src(volatile int sink;
int main(void)
{
    sink = 1;
    for (;;)
        sink++; /* spin */
}
)src";

// A loop in a function of assembly, without line information, that calls no other function.
const char kSpinLoop[] = R"src(volatile int sink;
extern void spin(int n);
__asm__(".text\n.thumb\n.syntax unified\n.global spin\n.type spin, %function\n"
        "spin:\n1: subs r0, r0, #1\n bne 1b\n bx lr\n.size spin, .-spin\n");
int main(void)
{
    spin(200);
    sink = 1; /* after spin */
    return 0;
}
)src";

// A call of an assembly function that has neither line information nor a call-frame description.
const char kAsmCall[] = R"src(volatile int sink;
int asmfunc(int);
__asm__(".text\n.thumb\n.align 1\n.global asmfunc\n.type asmfunc, %function\n.thumb_func\n"
        "asmfunc:\n adds r0, r0, #1\n bx lr\n.size asmfunc, .-asmfunc\n");
int main(void)
{
    int r;
    r = asmfunc(4); /* call asmfunc */
    sink = r; /* after */
    return 0;
}
)src";

// A class whose key function lies in another unit: the unit of its other method holds only a
// declaration of it.
const char kCounterHeader[] = "struct Counter { int n = 0; virtual int key(); int bump(); };\n";
const char kCounterKey[] = R"src(#include "counter.h"
int Counter::key() { return 1; }
Counter g;
int main() { g.n = 5; return g.bump(); }
)src";
const char kCounterBump[] = R"src(#include "counter.h"
int Counter::bump()
{
    int r = n + 1; /* in bump */
    n = r;
    return r;
}
)src";

// At -O2 an out-of-line copy of a method defined in its class: its "this" says it is artificial
// only through its abstract instance.
const char kMethodCopy[] = R"src(struct Counter {
    int n;
    __attribute__((noinline)) int get(int k)
    {
        int r = n + k;
        return r; /* in get */
    }
};
Counter g;
volatile int sink;
int main()
{
    g.n = 5;
    sink = g.get(2);
    return 0;
}
)src";

// Texts and pointers at -O2: a global text, a table of texts ending in a null pointer, a null
// text pointer and a text on the stack just below the end of RAM.
const char kTable[] = R"src(char text[] = "abbabacab";
const char *regexes[] = {"(a)(b)", "x*", "[abc]", "d+", 0};
char *none;
const char *near;
volatile int sink;
int __attribute__((noinline)) count(const char **r)
{
    int n = 0;
    while (*r++)
        n++;
    sink = text[0] + n + near[0]; /* show */
    return n;
}
int main(void)
{
    char top[8] = "top";
    near = top;
    return count(regexes) + (none != 0);
}
)src";

// Typedef names, volatile objects and a local whose value does not exist yet at main's entry.
const char kTypedefs[] = R"src(typedef unsigned long DWORD;
typedef struct timer *TimerHandle_t;
struct timer { DWORD period; const char *name; };
volatile int sink;
struct timer timers[2] = {{100, "first"}, {200, "second"}};
TimerHandle_t current = &timers[1];
DWORD __attribute__((noinline)) period(TimerHandle_t t, volatile DWORD *scale)
{
    DWORD p = t->period * *scale;
    sink = (int)p; /* in period */
    return p;
}
int main(void)
{
    volatile DWORD scale = 3;
    int i;
    for (i = 0; i < 2; i++)
        sink += (int)period(&timers[i], &scale);
    return 0;
}
)src";

// A key schedule inlined two calls deep at its function's first instruction, as a cipher
// library's set-key function is.
const char kKeySchedule[] = R"src(#include <stdint.h>
#include <stddef.h>
struct aes128_ctx { uint32_t keys[44]; };
struct aes_ctx { unsigned key_size; union { struct aes128_ctx ctx128; } u; };
volatile uint32_t sink;
static const uint8_t rcon[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};
static inline void _aes_set_key(unsigned nr, unsigned nk, uint32_t *subkeys, const uint8_t *key)
{
    unsigned i, lastkey = 4 * (nr + 1);
    uint32_t t;
    for (i = 0; i < nk; i++)
        subkeys[i] = key[4 * i] | key[4 * i + 1] << 8 | key[4 * i + 2] << 16 | (uint32_t)key[4 * i + 3] << 24;
    for (i = nk; i < lastkey; i++) {
        t = subkeys[i - 1];
        if (i % nk == 0)
            t = (t >> 8 | t << 24) ^ rcon[i / nk - 1];
        subkeys[i] = subkeys[i - nk] ^ t;
    }
}
static inline void aes128_set_encrypt_key(struct aes128_ctx *ctx, const uint8_t *key)
{
    _aes_set_key(10, 4, ctx->keys, key);
}
void __attribute__((noinline)) aes_set_encrypt_key(struct aes_ctx *ctx, size_t length, const uint8_t *key)
{
    switch (length) {
    case 16:
        aes128_set_encrypt_key(&ctx->u.ctx128, key);
        ctx->key_size = 16;
        break;
    default:
        ctx->key_size = 0;
    }
}
struct aes_ctx context;
const uint8_t key[16] = "0123456789abcdef";
int main(void)
{
    aes_set_encrypt_key(&context, sizeof key, key);
    sink = context.u.ctx128.keys[43];
    return 0;
}
)src";

// A call of the library's printf, whose integer form is a weak alias at the same address, and of
// a function with a second global name.
const char kPrintf[] = R"src(#include <stdio.h>
volatile int sink;
int __attribute__((noinline)) real_work(int v)
{
    return v + sink;
}
int alias_work(int v) __attribute__((alias("real_work")));
int main(void)
{
    printf("%d\n", alias_work(sink)); /* call printf */
    return 0;
}
)src";


// An inlined call with a lexical block of its own, a parameter named as a global, and a block.
const QByteArray kInlined = dataProgram("inl.c");

// An inline member function and a leaf function whose first line starts at its entry.
const QByteArray kCounter = dataProgram("counter.cpp");

// At -O2 the caller's parameters are gone after its call: two come back through the call site's
// values, the third is passed nowhere.
const QByteArray kEntryValues = dataProgram("entry.c");

// At -O2 a static helper is inlined twice into one line, whose rows interleave with others that
// are no statements.
const QByteArray kCalls = dataProgram("calls.c");

// At -O2 a loop's lines interleave: rows that are no statements, several rows at one address.
const QByteArray kCrc = dataProgram("crc.c");

} // namespace

// At -O2 the inlined call and its loop block are given by range lists: inside the call its own
// parameter "key" is meant, not the global array of that name, and its block's "i" exists; one frame
// up the caller's variables are back.
TEST_F(DorrinGdbPeerTest, InlinedCallsAndBlocksOfRangeListsShowGdbsFramesAndVariables)
{
    build("inl.c", kInlined, "-O2");
    const QStringList inside{"key", "n", "sum", "i"}, caller{"key", "local", "a"}, block{"inner", "local"};
    const int callLine = lineOf(kInlined, "in set_key"), blockLine = lineOf(kInlined, "in block");
    QStringList gdbCommands{QStringLiteral("break inl.c:%1").arg(blockLine), QStringLiteral("break inl.c:%1").arg(callLine),
                            "continue", "echo @block\\n"};
    QByteArray script = "Debug.breakline(\"inl.c\", " + QByteArray::number(blockLine) + ");\nDebug.breakline(\"inl.c\", " +
                        QByteArray::number(callLine) + ");\nDebug.go();\nDebug.echo(\"@block\");\n";
    for (const QString &name : block)
        gdbCommands << "print " + name, script += "Debug.print(\"" + name.toUtf8() + "\");\n";
    gdbCommands << "continue" << "echo @bt\\n" << "bt" << "echo @inside\\n";
    script += "Debug.go();\nDebug.echo(\"@bt\");\nDebug.where();\nDebug.echo(\"@inside\");\n";
    for (const QString &name : inside)
        gdbCommands << "print " + name, script += "Debug.print(\"" + name.toUtf8() + "\");\n";
    gdbCommands << "up" << "echo @caller\\n";
    script += "Debug.locate(1);\nDebug.echo(\"@caller\");\n";
    for (const QString &name : caller)
        gdbCommands << "print " + name, script += "Debug.print(\"" + name.toUtf8() + "\");\n";
    const QString peer = gdb(gdbCommands);
    const QString ours = dorrin(script);

    const QStringList peerFrames = frames(peer, "bt");
    ASSERT_GE(peerFrames.size(), 3) << peer.toStdString();
    EXPECT_EQ(peerFrames.mid(0, 3), QStringList({QStringLiteral("set_key %1").arg(callLine), "use 17", "main 21"}));
    EXPECT_EQ(frames(ours, "bt").mid(0, 3), peerFrames.mid(0, 3)) << ours.toStdString();
    for (const auto &[marker, names] : {std::pair{"block", block}, {"inside", inside}, {"caller", caller}}) {
        const QStringList expected = normalisedAll(valuesAfter(peer, marker, names.size()));
        EXPECT_EQ(normalisedAll(valuesAfter(ours, marker, names.size())), expected)
            << marker << "\n" << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
    EXPECT_EQ(normalised(valuesAfter(peer, "caller", 1).value(0)), "[1, 2, 3, 4]") << "the global, one frame up";
}

// At -O1 the member function inlined by low and high pc is a frame of its own: its class's name,
// its own line, "this" and the members through it; a step out of it stops where its code ends, as gdb's finish.
TEST_F(DorrinGdbPeerTest, AnInlineMemberFrameIsNamedAndLeftAsGdbDoes)
{
    build("counter.cpp", kCounter, "-O1");
    // The second instruction of the inlined call, which starts run's third.
    const QString inside = QStringLiteral("0x%1").arg(symbolAddress("_Z3runP7Counter") + 8, 0, 16);
    const QString peer = gdb({"break *" + inside, "continue", "echo @bt\\n", "bt", "echo @values\\n", "print this",
                              "print count", "print step", "finish", "echo @out\\n", "print/x $pc"});
    const QString ours = dorrin("Debug.breakexpr(\"" + inside.toUtf8() +
                                "\");\nDebug.go();\nDebug.echo(\"@bt\");\nDebug.where();\nDebug.echo(\"@values\");\n"
                                "Debug.print(\"this\");\nDebug.print(\"count\");\nDebug.print(\"step\");\n"
                                "Debug.stepout();\nDebug.echo(\"@out\");\nDebug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n");
    const QStringList peerFrames = frames(peer, "bt"), ourFrames = frames(ours, "bt");
    ASSERT_GE(peerFrames.size(), 2) << peer.toStdString();
    ASSERT_GE(ourFrames.size(), 2) << ours.toStdString();
    EXPECT_EQ(peerFrames[0], QStringLiteral("Counter::next %1").arg(lineOf(kCounter, "in next")));
    EXPECT_EQ(ourFrames[0], peerFrames[0]) << "the inline's own line, not the call's";
    EXPECT_EQ(ourFrames[1], peerFrames[1]) << "the caller at the call's line";
    EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", 3)), normalisedAll(valuesAfter(peer, "values", 3)))
        << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    EXPECT_EQ(normalised(valuesAfter(ours, "out", 1).value(0)), normalised(valuesAfter(peer, "out", 1).value(0)))
        << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
}

// A step into a function whose first line starts at its entry (no prologue at -O1 and -O2) stops in
// it, as one with a prologue (-O0) does.
TEST_F(DorrinGdbPeerTest, AStepIntoALeafFunctionStopsInItAsGdbDoes)
{
    const int callLine = lineOf(kCounter, "call twice");
    for (const char *optimisation : {"-O0", "-O1", "-O2"}) {
        SCOPED_TRACE(optimisation);
        build("counter.cpp", kCounter, optimisation);
        const QString peer = gdb({QStringLiteral("break counter.cpp:%1").arg(callLine), "continue", "step",
                                  "echo @bt\\n", "bt 1"});
        const QString ours = dorrin(QByteArray("var b = Debug.breakline(\"counter.cpp\", ") + QByteArray::number(callLine) +
                                    ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepinto();\nDebug.echo(\"@bt\");\n"
                                    "Debug.where();\n");
        const QStringList peerFrames = frames(peer, "bt");
        ASSERT_FALSE(peerFrames.isEmpty()) << peer.toStdString();
        EXPECT_EQ(peerFrames[0], QStringLiteral("twice %1").arg(lineOf(kCounter, "leaf")));
        EXPECT_EQ(frames(ours, "bt").value(0), peerFrames[0]) << ours.toStdString();
    }
}

// A register written at a stop is the target's: the next instruction step keeps it, a written pc
// moves the frames at once and is where the program goes on.
TEST_F(DorrinGdbPeerTest, RegisterWritesReachTheTargetAsGdbsDo)
{
    build("counter.cpp", kCounter, "-O1");
    const int callLine = lineOf(kCounter, "call twice");
    const QString peer = gdb({QStringLiteral("break counter.cpp:%1").arg(callLine), "continue", "set $r5 = 77", "stepi",
                              "echo @r5\\n", "print $r5", "set $pc = $pc + 4", "echo @moved\\n", "bt 1", "stepi",
                              "echo @pc\\n", "print/x $pc"});
    const QString ours = dorrin(QByteArray("var b = Debug.breakline(\"counter.cpp\", ") + QByteArray::number(callLine) +
                                ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.disassembly(false, false);\n"
                                "Debug.print(\"@r5 = 77\");\n"
                                "Debug.stepinto();\nDebug.echo(\"@r5\");\nDebug.print(\"@r5\");\n"
                                "Debug.print(\"@pc = @pc + 4\");\nDebug.echo(\"@moved\");\nDebug.where();\n"
                                "Debug.stepinto();\n"
                                "Debug.echo(\"@pc\");\nDebug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n");
    ASSERT_EQ(normalised(valuesAfter(peer, "r5", 1).value(0)), "77") << peer.toStdString();
    const QStringList expected = normalisedAll(valuesAfter(peer, "r5", 1) + valuesAfter(peer, "pc", 1));
    const QStringList values = valuesAfter(ours, "r5", 1) + valuesAfter(ours, "pc", 1);
    EXPECT_EQ(normalisedAll(values), expected) << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    // The frames follow the written pc at once.
    EXPECT_EQ(frames(ours, "moved").value(0), frames(peer, "moved").value(0)) << ours.toStdString() << peer.toStdString();
    EXPECT_FALSE(frames(peer, "moved").isEmpty()) << peer.toStdString();
}

// The stub catches no exception, so gdb's continue runs on into the fault's handler, and so does
// the loader's run: it offers no vector catch on this target. Stopped there, the handler that every vector shares
// is named after the exception in IPSR, not after its first symbol.
TEST_F(DorrinGdbPeerTest, AFaultOnTheStubIsNotCaughtAndTheStopInItsHandlerIsNamedAfterIt)
{
    build("fault.c", kFault, "-O0");
    const QString ours = dorrin("Debug.echo(\"@exceptions\");\nDebug.showexceptions();\n"
                                "Debug.enableexception(\"HardFault\", true);\nDebug.echo(\"@run\");\nDebug.go();\n"
                                "Debug.wait(1500);\nDebug.echo(\"running \" + !Debug.stopped());\nDebug.breaknow();\n"
                                "Debug.wait(5000);\nDebug.echo(\"@stop\");\nDebug.where();\n"
                                "Debug.echo(\"exception \" + (Debug.evaluate(\"@xpsr\") & 0x1ff));\n");
    EXPECT_TRUE(ours.contains("\n@exceptions\n@run\n")) << "no catch is offered: " << ours.toStdString();
    EXPECT_TRUE(ours.contains("\nrunning true\n")) << ours.toStdString();
    EXPECT_TRUE(ours.contains(QRegularExpression("\n@stop\n(0x[0-9a-f]+ HardFault_Handler\n)?0\\) HardFault_Handler\\(\\)\n")))
        << ours.toStdString();
    EXPECT_TRUE(ours.contains("\nexception 3\n")) << ours.toStdString();
}

// Stepping into the one-line function stops in it; stepping on enters the library's multiplication,
// whose lines name a source that is not on this machine: the step stops there, as gdb's does.
TEST_F(DorrinGdbPeerTest, AStepIntoARunTimeHelperWithoutItsSourceStopsInItAsGdbDoes)
{
    build("fmul.c", kMultiply, "-O0");
    const QString peer = gdb({QStringLiteral("break fmul.c:%1").arg(lineOf(kMultiply, "call mul")), "continue", "step",
                              "echo @mul\\n", "bt 1", "step", "echo @helper\\n", "bt 1"});
    ASSERT_TRUE(frames(peer, "helper").value(0).startsWith("__")) << peer.toStdString();
    const QString ours = dorrin(QByteArray("var b = Debug.breakline(\"fmul.c\", ") +
                                QByteArray::number(lineOf(kMultiply, "call mul")) +
                                ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepinto();\nDebug.echo(\"@mul\");\n"
                                "Debug.where();\nDebug.stepinto();\nDebug.echo(\"@helper\");\nDebug.where();\n");
    EXPECT_EQ(frames(ours, "mul").value(0), QStringLiteral("mul %1").arg(lineOf(kMultiply, "float mul"))) << ours.toStdString();
    EXPECT_EQ(frames(ours, "mul").value(0), frames(peer, "mul").value(0)) << peer.toStdString();
    // Both names are the helper's; gdb takes the other one.
    const QString helper = frames(ours, "helper").value(0).replace("__aeabi_fmul ", "__mulsf3 ");
    EXPECT_EQ(helper, frames(peer, "helper").value(0)) << ours.toStdString();
}

// A text prints as C writes it, escapes and all, as gdb prints it; a pointer to a text pointer is
// an address (gdb adds the symbol there), never the pointer's bytes as characters; a null text
// pointer is no empty text but the null pointer itself.
TEST_F(DorrinGdbPeerTest, TextsAndPointersToThemPrintAsGdbPrintsThem)
{
    build("texts.c", kTexts, "-O0");
    const QString show = QString::number(lineOf(kTexts, "show"));
    const QString peer = gdb({"break texts.c:" + show, "continue", "echo @values\\n", "print text", "print texts"});
    const QString ours = dorrin("Debug.breakline(\"texts.c\", " + show.toUtf8() +
                                ");\nDebug.go();\nDebug.echo(\"@values\");\nDebug.print(\"text\");\n"
                                "Debug.print(\"texts\");\nDebug.echo(\"@none\");\nDebug.print(\"none\");\n");
    const QStringList expected = normalisedAll(valuesAfter(peer, "values", 2));
    ASSERT_EQ(expected.value(0), R"("a\"b\\c\254")") << peer.toStdString();
    EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", 2)), expected) << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    // The pointer to a pointer names what it points at, as gdb's does.
    ASSERT_TRUE(valuesAfter(peer, "values", 2).value(1).endsWith(" <pointer>")) << peer.toStdString();
    EXPECT_TRUE(valuesAfter(ours, "values", 2).value(1).endsWith(" <pointer>")) << ours.toStdString();
    EXPECT_EQ(valuesAfter(ours, "none", 1).value(0), "0") << ours.toStdString();
}

// At -O2 the inline member's scope is a range list and its "this" is gone: the frames are gdb's,
// and where gdb says "<optimized out>" so does the value, never taken from something else of that
// name, and the script goes on.
TEST_F(DorrinGdbPeerTest, AnOptimizedInlineMemberHasGdbsFramesAndNoInventedThis)
{
    build("counter.cpp", kCounter, "-O2");
    // The third instruction of the inlined call's second range.
    const QString inside = QStringLiteral("0x%1").arg(symbolAddress("_Z3runP7Counter") + 0xe, 0, 16);
    const QString peer = gdb({"break *" + inside, "continue", "echo @bt\\n", "bt", "echo @this\\n", "print this"});
    const QString ours = dorrin("Debug.breakexpr(\"" + inside.toUtf8() +
                                "\");\nDebug.go();\nDebug.echo(\"@bt\");\nDebug.where();\nDebug.echo(\"@this\");\n"
                                "Debug.print(\"this\");\nDebug.echo(\"@on\");\n");
    const QStringList peerFrames = frames(peer, "bt");
    ASSERT_GE(peerFrames.size(), 3) << peer.toStdString();
    EXPECT_EQ(frames(ours, "bt").mid(0, 3), peerFrames.mid(0, 3)) << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    ASSERT_EQ(valuesAfter(peer, "this", 1).value(0), "$1 = <optimized out>") << peer.toStdString();
    EXPECT_EQ(normalised(valuesAfter(ours, "this", 1).value(0)), "<optimized out>") << ours.toStdString();
    EXPECT_TRUE(ours.contains("\n@on\n")) << ours.toStdString();
}

// A step over passes over the inlined call as over a real one, at -O0 from the call's entry (where
// the stop is on the call's line) as at -O2 from the line before: the call's loop is never
// entered and the lines are gdb's.
TEST_F(DorrinGdbPeerTest, AStepOverPassesOverAnInlinedCallAsGdbDoes)
{
    const QString blockLine = QString::number(lineOf(kInlined, "in block"));
    const auto lines = [](const QString &output, const QString &pattern) {
        QStringList numbers;
        const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(output.section("@steps\n", 1)); match.hasNext();)
            numbers << match.next().captured(1);
        return numbers;
    };
    for (const char *optimisation : {"-O0", "-O2"}) {
        SCOPED_TRACE(optimisation);
        build("inl.c", kInlined, optimisation);
        const QString peer = gdb({"break inl.c:" + blockLine, "continue", "echo @steps\\n", "next", "next", "next"});
        const QString ours = dorrin("var b = Debug.breakline(\"inl.c\", " + blockLine.toUtf8() +
                                    ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.echo(\"@steps\");\n"
                                    "Debug.stepover();\nDebug.stepover();\nDebug.stepover();\n");
        const QStringList expected = lines(peer, "^(\\d+)\\t");
        ASSERT_EQ(expected.size(), 3) << peer.toStdString();
        EXPECT_EQ(expected.value(0), QString::number(lineOf(kInlined, "return set_key")));
        EXPECT_EQ(lines(ours, "^(\\d+):\\t"), expected) << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
}

// A step into newlib's _puts_r at its entry stops in strlen, as gdb's does, and every further
// step ends at a line of the library: none becomes a free run, on the board or the simulator.
TEST_F(DorrinGdbPeerTest, StepsIntoALibraryWithoutSourcesEndWhereGdbsDo)
{
    build("puts.c", kPuts, "-O0");
    QStringList commands{"break _puts_r", "continue"};
    QByteArray script = "var b = Debug.breakexpr(\"_puts_r\");\nDebug.go();\nDebug.deletebreak(b);\n";
    for (int i = 0; i < 4; ++i) {
        commands << "step" << QStringLiteral("echo @%1\\n").arg(i) << "bt 1";
        script += "Debug.stepinto();\nDebug.echo(\"@" + QByteArray::number(i) + "\");\nDebug.where();\n";
    }
    const QString peer = gdb(commands);
    ASSERT_TRUE(frames(peer, "0").value(0).startsWith("strlen ")) << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(frames(ours, QString::number(i)).value(0), frames(peer, QString::number(i)).value(0))
                << i << "\n" << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
}

// The type of a variable or an expression is gdb's whatis text. A mistyped method and help name
// themselves and list the methods; a frame that is not there changes nothing, and the script goes on.
TEST_F(DorrinGdbPeerTest, TypesMistypedMethodsAndMissingFramesAreAnswered)
{
    build("texts.c", kTexts, "-O0");
    const QString show = QString::number(lineOf(kTexts, "show"));
    const QStringList expressions{"first", "text", "pointer", "texts", "texts[0]", "first + 1.0"};
    QStringList commands{"break texts.c:" + show, "continue", "echo @types\\n"};
    QByteArray script = "Debug.breakline(\"texts.c\", " + show.toUtf8() + ");\nDebug.go();\nDebug.echo(\"@types\");\n";
    for (const QString &expression : expressions)
        commands << "whatis " + expression, script += "Debug.printtype(\"" + expression.toUtf8() + "\");\n";
    script += "Debug.locate(99);\nDebug.echo(\"@on\");\nDebug.stepintoo();\n";
    const QString peer = gdb(commands);
    const QString ours = dorrin(script, 1);
    const auto typeTexts = [](QStringList texts) {
        for (QString &text : texts)
            text = text.remove(QRegularExpression("^type = "));
        return texts;
    };
    const QStringList expected = typeTexts(valuesAfter(peer, "types", expressions.size()));
    ASSERT_EQ(expected.value(3), "char **") << peer.toStdString();
    EXPECT_EQ(typeTexts(valuesAfter(ours, "types", expressions.size())), expected) << ours.toStdString();
    const QString methods = QStringLiteral("is not a method of the \"Debug\" object; its methods are breakexpr, breakline, ");
    EXPECT_EQ(valuesAfter(ours, "types", expressions.size() + 1).value(expressions.size()), "@on")
        << "a missing frame prints nothing\n" << ours.toStdString();
    EXPECT_TRUE(ours.contains("commands.js:14: \"stepintoo\" " + methods)) << ours.toStdString();
    EXPECT_TRUE(dorrin("Debug.help();\n", 1).contains("commands.js:3: \"help\" " + methods));
}

// A caller's parameters at -O2 are those its call site passed, found through the entry values of
// their locations, and "<optimized out>" where nothing gives them back, as gdb shows them, never 0.
TEST_F(DorrinGdbPeerTest, CallerParametersAtO2ComeFromTheCallSiteAsGdbsDo)
{
    build("entry.c", kEntryValues, "-O2");
    const QString leafLine = QString::number(lineOf(kEntryValues, "in leaf"));
    const QStringList names{"p", "n", "unused"};
    QStringList commands{"break entry.c:" + leafLine, "continue", "up", "echo @values\\n"};
    QByteArray script = "Debug.breakline(\"entry.c\", " + leafLine.toUtf8() + ");\nDebug.go();\n"
                        "Debug.where();\nDebug.locate(1);\nDebug.echo(\"@values\");\n";
    for (const QString &name : names)
        commands << "print " + name, script += "Debug.print(\"" + name.toUtf8() + "\");\n";
    const QString peer = gdb(commands);
    const QStringList expected = normalisedAll(valuesAfter(peer, "values", names.size()));
    ASSERT_EQ(expected, QStringList({"536870912", "3", "<optimized out>"})) << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", names.size())), expected) << ours.toStdString();
        EXPECT_TRUE(ours.contains(QRegularExpression("\n1\\) int middle\\(p = 536870912, n = 3, unused = <optimized out>\\)\t")))
            << ours.toStdString();
    }
}

// The line of every address the line table names, statement row or not, is gdb's: the last row at
// the highest address up to it, a statement row at that address before the others.
TEST_F(DorrinGdbPeerTest, TheLineOfAnAddressFollowsGdbsRules)
{
    build("crc.c", kCrc, "-O2");
    const ToolResult rows = runTool("/usr/bin/arm-none-eabi-objdump", {"--dwarf=decodedline", work.filePath("program.elf")});
    QStringList addresses;
    const QRegularExpression row(R"(^crc\.c +\d+ +(0x[0-9a-f]+))", QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(QString::fromLatin1(rows.out)); match.hasNext();)
        addresses << match.next().captured(1);
    addresses.removeDuplicates();
    ASSERT_GE(addresses.size(), 10) << rows.out.constData();
    QStringList commands;
    QByteArray script;
    for (const QString &address : addresses) {
        commands << "info line *" + address;
        script += "Debug.locatepc(" + address.toUtf8() + ");\nDebug.echo(\"@line \" + Debug.getlinenumber());\n";
    }
    const auto lines = [](const QString &output, const QString &pattern) {
        QStringList numbers;
        for (auto match = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(output);
             match.hasNext();)
            numbers << match.next().captured(1);
        return numbers;
    };
    const QStringList expected = lines(gdb(commands), "^Line (\\d+) of");
    ASSERT_EQ(expected.size(), addresses.size());
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        EXPECT_EQ(lines(ours, "^@line (\\d+)$"), expected) << addresses.join(' ').toStdString() << "\n" << ours.toStdString();
    }
}

// gdb's inline frames at their first instruction: a breakpoint on the inlined member's line stops
// in its frame, with its own "this" (gone at -O2) and members; a step at a call's entry, where the
// stop is still the caller's, enters the call without moving the pc.
TEST_F(DorrinGdbPeerTest, InlineFramesAtTheirEntryAreGdbs)
{
    build("counter.cpp", kCounter, "-O2");
    const QString next = QString::number(lineOf(kCounter, "in next"));
    QString peer = gdb({"break counter.cpp:" + next, "continue", "echo @bt\\n", "bt 2", "echo @values\\n", "print this"});
    QString ours = dorrin("Debug.breakline(\"counter.cpp\", " + next.toUtf8() +
                          ");\nDebug.go();\nDebug.echo(\"@bt\");\nDebug.where();\nDebug.echo(\"@values\");\n"
                          "Debug.print(\"this\");\nDebug.echo(\"@member\");\nDebug.print(\"count\");\n");
    ASSERT_EQ(frames(peer, "bt").value(0), "Counter::next " + next) << peer.toStdString();
    EXPECT_EQ(frames(ours, "bt").mid(0, 2), frames(peer, "bt").mid(0, 2)) << ours.toStdString();
    // "this" is an artificial parameter, no argument.
    EXPECT_TRUE(ours.contains("0) Counter::next()\t")) << ours.toStdString();
    EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", 1)), normalisedAll(valuesAfter(peer, "values", 1)))
        << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    // A member of a "this" that is gone is gone too; gdb refuses it, the script goes on.
    EXPECT_EQ(valuesAfter(ours, "member", 1).value(0), "<optimized out>") << ours.toStdString();

    build("inl.c", kInlined, "-O2");
    const QString block = QString::number(lineOf(kInlined, "in block"));
    peer = gdb({"break inl.c:" + block, "continue", "next", "echo @caller\\n", "bt 1", "step", "echo @inside\\n", "bt 2",
                "echo @values\\n", "print n", "print/x $pc"});
    ours = dorrin("var b = Debug.breakline(\"inl.c\", " + block.toUtf8() +
                  ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepover();\nDebug.echo(\"@caller\");\nDebug.where();\n"
                  "var pc = Debug.evaluate(\"@pc\");\nDebug.stepinto();\nDebug.echo(\"@inside\");\nDebug.where();\n"
                  "Debug.echo(\"@values\");\nDebug.print(\"n\");\nDebug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n"
                  "Debug.echo(\"@moved \" + (pc != Debug.evaluate(\"@pc\")));\n");
    ASSERT_TRUE(frames(peer, "inside").value(0).startsWith("set_key ")) << peer.toStdString();
    EXPECT_EQ(frames(ours, "caller").value(0), frames(peer, "caller").value(0)) << ours.toStdString();
    EXPECT_EQ(frames(ours, "inside").mid(0, 2), frames(peer, "inside").mid(0, 2)) << ours.toStdString();
    EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", 2)), normalisedAll(valuesAfter(peer, "values", 2)))
        << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    EXPECT_TRUE(ours.contains("\n@moved false\n")) << ours.toStdString();
}

// Steps into and over -O2 code stop where gdb's do: rows that are no statements are passed, an
// inlined call reached from another line stops at the call, and a step there enters it.
TEST_F(DorrinGdbPeerTest, StepsThroughOptimizedCodeStopWhereGdbsDo)
{
    // Rows of other lines that are no statements, a block inside an inlined call at its entry,
    // inlined calls left in the middle of a line, and steps over and into a recursive call.
    const QByteArray tree = dataProgram("tree.c"), regex = dataProgram("regex.c");
    ASSERT_FALSE(tree.isEmpty() || regex.isEmpty());
    const struct {
        const char *name, *source, *function, *optimisation;
    } cases[] = {
        {"calls.c", kCalls.constData(), "distance", "-O2"},
        {"crc.c", kCrc, "crc32", "-Os"},
        {"tree.c", tree.constData(), "benchmark_body", "-Os"},
        {"regex.c", regex.constData(), "setup_branch_points", "-O2"},
        {"regex.c", regex.constData(), "bar", "-O0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.optimisation);
        build(c.name, c.source, c.optimisation);
        const QString placed = gdb({QStringLiteral("break ") + c.function});
        const QString address = QRegularExpression("Breakpoint 1 at (0x[0-9a-f]+)").match(placed).captured(1);
        ASSERT_FALSE(address.isEmpty()) << placed.toStdString();
        QStringList commands{"break *" + address, "continue", "delete"};
        QByteArray script = "var b = Debug.breakexpr(\"" + address.toUtf8() + "\");\nDebug.go();\nDebug.deletebreak(b);\n";
        const char *const gdbSteps[] = {"step", "next", "finish"}, *const ourSteps[] = {"stepinto", "stepover", "stepout"};
        for (int i = 0; i < 8; ++i) {
            const int kind = i < 4 ? 0 : i < 7 ? 1 : 2;
            commands << gdbSteps[kind] << QStringLiteral("echo @%1\\n").arg(i) << "bt 1";
            script += QByteArray("Debug.") + ourSteps[kind] + "();\nDebug.echo(\"@" + QByteArray::number(i) +
                      "\");\nDebug.where();\n";
        }
        const QString peer = gdb(commands);
        ASSERT_TRUE(frames(peer, "0").value(0).startsWith(c.function)) << peer.toStdString();
        // gdb refuses a step out of main (it runs nothing), which ours makes into the start-up code.
        const int compared = peer.contains("Run till exit") ? 8 : 7;
        for (const char *target : {"GDB Server", "sim"}) {
            SCOPED_TRACE(target);
            const QString ours = dorrin(script, 0, target);
            for (int i = 0; i < compared; ++i)
                EXPECT_EQ(frames(ours, QString::number(i)).value(0), frames(peer, QString::number(i)).value(0))
                    << i << "\n" << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        }
    }
}

// Past main's return the steps go through the start-up code, which has no line information, as
// gdb's do: through its function until it calls one with lines (the library's exit, whose source
// is not on this machine), never to the program's end; the steps over go on in exit's lines.
TEST_F(DorrinGdbPeerTest, StepsInAFunctionWithoutLinesGoThroughItAsGdbsDo)
{
    build("counter.cpp", kCounter, "-O2");
    const QString leaf = QString::number(lineOf(kCounter, "leaf"));
    QStringList commands{"break counter.cpp:" + leaf, "continue", "delete"};
    QByteArray script = "var b = Debug.breakline(\"counter.cpp\", " + leaf.toUtf8() + ");\nDebug.go();\nDebug.deletebreak(b);\n";
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        const bool into = i < 4;
        commands << (into ? "step" : "next") << QStringLiteral("echo @%1\\n").arg(i) << "bt 1";
        script += QByteArray("Debug.") + (into ? "stepinto" : "stepover") + "();\nDebug.echo(\"@" + QByteArray::number(i) +
                  "\");\nDebug.where();\n";
    }
    const QString peer = gdb(commands);
    ASSERT_TRUE(peer.contains("\n#0  0x")) << "a stop in the start-up code\n" << peer.toStdString();
    ASSERT_TRUE(frames(peer, "3").value(0).startsWith("exit ")) << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        for (int i = 0; i < steps; ++i)
            EXPECT_EQ(frames(ours, QString::number(i)).value(0), frames(peer, QString::number(i)).value(0))
                << i << "\n" << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        // The echo runs as the step does, before the stop's own display.
        EXPECT_TRUE(ours.contains(QRegularExpression("\n@2\n(0x[0-9a-f]+ __startup_c\n)?0\\) __startup_c\\(\\)\n")))
            << ours.toStdString();
    }
}

// At a function's entry its parameters are those of the location views before its first
// instruction, as gdb reads them (n, not n - 1 as the next entry gives), and a pointer to uint8_t,
// a character type by another name, prints its text as gdb's does.
TEST_F(DorrinGdbPeerTest, ParametersAtAFunctionsEntryAndByteTextsAreGdbs)
{
    build("crc.c", kCrc, "-O2");
    const QString entry = QStringLiteral("0x%1").arg(symbolAddress("crc32"), 0, 16);
    const QString peer = gdb({"break *" + entry, "continue", "echo @values\\n", "print p", "print n"});
    const QStringList expected = normalisedAll(valuesAfter(peer, "values", 2));
    ASSERT_EQ(expected, QStringList({"\"The quick brown fox\"", "19"})) << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin("Debug.breakexpr(\"" + entry.toUtf8() + "\");\nDebug.go();\nDebug.where();\n"
                                    "Debug.echo(\"@values\");\nDebug.print(\"p\");\nDebug.print(\"n\");\n",
                                    0, target);
        EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", 2)), expected) << ours.toStdString();
        EXPECT_TRUE(ours.contains("0) uint32_t crc32(p = \"The quick brown fox\", n = 19)\t")) << ours.toStdString();
    }
}

// A step out of main goes to the frame the call stack shows above it, the start-up code, and
// stops right after the call, where gdb's own step off main's end stops (gdb's finish refuses
// there, its backtrace ending at main by default).
TEST_F(DorrinGdbPeerTest, AStepOutOfMainStopsWhereAStepOffItsEndDoes)
{
    build("entry.c", kEntryValues, "-O0");
    const QString last = QString::number(lineOf(kEntryValues, "return 0"));
    const QString peer = gdb({"break entry.c:" + last, "continue", "next", "step", "echo @out\\n", "print/x $pc"});
    ASSERT_TRUE(peer.contains(" in __startup_c ()")) << peer.toStdString();
    ASSERT_TRUE(valuesAfter(peer, "out", 1).value(0).startsWith("$1 = 0x")) << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin("Debug.breakline(\"entry.c\", " + last.toUtf8() +
                                    ");\nDebug.go();\nDebug.stepout();\nDebug.echo(\"@out\");\n"
                                    "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\nDebug.where();\n",
                                    0, target);
        EXPECT_EQ(normalised(valuesAfter(ours, "out", 1).value(0)), normalised(valuesAfter(peer, "out", 1).value(0)))
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        EXPECT_TRUE(ours.contains("\n0) __startup_c()\n")) << ours.toStdString();
    }
}

// A step in a function without line information that calls no other (a loop) ends at its caller's
// next line, as gdb's does, in one run rather than one stop for each turn of the loop.
TEST_F(DorrinGdbPeerTest, AStepInALoopWithoutLinesEndsAtTheCallersNextLineAsGdbsDoes)
{
    build("loop.c", kSpinLoop, "-O0");
    const QString spin = QStringLiteral("0x%1").arg(symbolAddress("spin"), 0, 16);
    const QString peer = gdb({"break *" + spin, "continue", "delete", "step", "echo @out\\n", "bt 1"});
    ASSERT_EQ(frames(peer, "out").value(0), QStringLiteral("main %1").arg(lineOf(kSpinLoop, "after spin")))
        << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin("var b = Debug.breakexpr(\"" + spin.toUtf8() +
                                    "\");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepinto();\n"
                                    "Debug.echo(\"@out\");\nDebug.where();\n",
                                    0, target);
        EXPECT_EQ(frames(ours, "out").value(0), frames(peer, "out").value(0)) << ours.toStdString();
    }
}

// A step over a call passes over the callee whatever it describes of itself: over one of assembly
// without lines or call-frame rules it ends on the next line of the caller, the callee's result in hand.
TEST_F(DorrinGdbPeerTest, AStepOverACallOfAssemblyEndsOnTheCallersNextLine)
{
    build("asm.c", kAsmCall, "-O0");
    const QString ours = dorrin("var b = Debug.breakline(\"asm.c\", " + QByteArray::number(lineOf(kAsmCall, "call asmfunc")) +
                                    ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepover();\n"
                                    "Debug.echo(\"@over\");\nDebug.where();\n"
                                    "Debug.stepover();\nDebug.echo(\"@sink\");\nDebug.print(\"sink\");\n",
                                0, "sim");
    EXPECT_EQ(frames(ours, "over").value(0), QStringLiteral("main %1").arg(lineOf(kAsmCall, "after")))
        << ours.toStdString();
    EXPECT_EQ(valuesAfter(ours, "sink", 1).value(0), "5") << ours.toStdString();
}

// Inside a method a bare member name is the member of "this", also in a unit that holds only a
// declaration of the class.
TEST_F(DorrinGdbPeerTest, AMemberNameInAMethodOfAClassDeclaredElsewhereIsThisOnes)
{
    writeWholeFile(work.filePath("counter.h"), kCounterHeader);
    writeWholeFile(work.filePath("bump.cpp"), kCounterBump);
    writeWholeFile(work.filePath("key.cpp"), kCounterKey);
    const ToolResult built = buildForExampleBoard(work.path(), "key.cpp", "program.elf", {"-O0", "-debugio=bkpt", "bump.cpp"});
    ASSERT_EQ(built.status, 0) << built.err.constData() << built.out.constData();
    const QString ours = dorrin("Debug.breakline(\"bump.cpp\", " + QByteArray::number(lineOf(kCounterBump, "in bump")) +
                                    ");\nDebug.go();\nDebug.echo(\"@n\");\nDebug.print(\"n\");\nDebug.print(\"this->n\");\n",
                                0, "sim");
    EXPECT_EQ(valuesAfter(ours, "n", 2), (QStringList{"5", "5"})) << ours.toStdString();
}

// The arguments of a frame leave out "this" also where only the method's abstract instance marks
// it artificial.
TEST_F(DorrinGdbPeerTest, AnOptimisedMethodCopysArgumentsLeaveOutThis)
{
    build("get.cpp", kMethodCopy, "-O2");
    const QString ours = dorrin("Debug.breakline(\"get.cpp\", " + QByteArray::number(lineOf(kMethodCopy, "in get")) +
                                    ");\nDebug.go();\nDebug.echo(\"@bt\");\nDebug.where();\n",
                                0, "sim");
    EXPECT_EQ(arguments(ours, "bt").value(0), QStringList{"k 2"}) << ours.toStdString();
}

// A step out of a real function whose caller was inlined into its own caller returns to the
// unwound caller frame's return address, whatever inline frames stand over it, where gdb's finish
// stops: the inline frame of the caller, one line on.
TEST_F(DorrinGdbPeerTest, AStepOutFromUnderAnInlinedCallerStopsWhereGdbsFinishDoes)
{
    const QByteArray regex = dataProgram("regex.c");
    ASSERT_FALSE(regex.isEmpty());
    build("regex.c", regex.constData(), "-O2");
    const QString setup = QString::number(lineOf(regex.constData(), "in setup"));
    const QString peer = gdb({"break regex.c:" + setup, "continue", "delete", "finish", "echo @out\\n", "bt 2",
                              "echo @pc\\n", "print/x $pc"});
    ASSERT_EQ(frames(peer, "out").value(0), QStringLiteral("foo %1").arg(lineOf(regex.constData(), "call setup") + 1))
        << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin("var b = Debug.breakline(\"regex.c\", " + setup.toUtf8() +
                                        ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepout();\nDebug.echo(\"@out\");\n"
                                        "Debug.where();\nDebug.echo(\"@pc\");\n"
                                        "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n",
                                    0, target);
        EXPECT_EQ(frames(ours, "out").mid(0, 2), frames(peer, "out").mid(0, 2)) << ours.toStdString();
        EXPECT_EQ(normalised(valuesAfter(ours, "pc", 1).value(0)), normalised(valuesAfter(peer, "pc", 1).value(0)))
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
}

// In a script go starts the program and returns: the lines after it run while the program does,
// wait bounds the run and breaknow ends it; once the script watches the run itself, a method that
// needs a stop refuses the running program instead of waiting for it.
TEST_F(DorrinGdbPeerTest, AScriptGoesOnWhileTheProgramRunsAndWaitsWithATimeout)
{
    build("spin.c", kSpin, "-O2");
    const QByteArray script = "Debug.go();\nDebug.echo(\"@after go\");\nvar r = Debug.wait(300);\n"
                              "Debug.echo(\"@waited \" + r + \" \" + Debug.stopped());\nDebug.breaknow();\n"
                              "Debug.echo(\"@hit \" + Debug.wait(10000) + \" \" + Debug.stopped());\nDebug.where();\n"
                              "Debug.breakline(\"spin.c\", " + QByteArray::number(lineOf(kSpin, "spin")) +
                              ");\nDebug.go();\nDebug.wait(0);\nDebug.print(\"sink\");\n";
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 1, target);
        EXPECT_TRUE(ours.contains("\n@after go\n@waited 0 false\n")) << ours.toStdString();
        EXPECT_TRUE(ours.contains(QRegularExpression("\n@hit 0 true\n0\\) int main\\(\\)\t"))) << ours.toStdString();
        EXPECT_TRUE(ours.contains("commands.js:13: not stopped")) << ours.toStdString();
    }
}

// In a recursion under an inlined call at -O2 each caller frame reads its variables with its own
// unwound registers and canonical frame address at the last byte of its call, as gdb does: the
// recursion's depths and its first tree pointer, the inlined caller's parameter, the outer
// function's parameters and its locals on the stack and in callee-saved registers.
TEST_F(DorrinGdbPeerTest, CallerFramesOfARecursionReadTheirOwnVariablesAsGdbDoes)
{
    const QByteArray tree = dataProgram("tree.c");
    ASSERT_FALSE(tree.isEmpty());
    build("tree.c", tree.constData(), "-O2");
    const QStringList names{"lsf", "gsf", "j", "the_tree", "cnt"};
    QStringList commands{"break add_recursive"};
    QByteArray script = "Debug.breakexpr(\"add_recursive\");\n";
    for (int hit = 0; hit < 6; ++hit)
        commands << "continue", script += "Debug.go();\n";
    commands << "echo @bt\\n" << "bt" << "frame 4" << "echo @values\\n";
    script += "Debug.echo(\"@bt\");\nDebug.where();\nDebug.locate(4);\nDebug.echo(\"@values\");\n";
    for (const QString &name : names)
        commands << "print " + name, script += "Debug.print(\"" + name.toUtf8() + "\");\n";
    const QString peer = gdb(commands);
    const QList<QStringList> expected = arguments(peer, "bt");
    ASSERT_GE(expected.size(), 5) << peer.toStdString();
    ASSERT_EQ(expected[2].value(2), "depth 0") << peer.toStdString();
    const QStringList values = normalisedAll(valuesAfter(peer, "values", names.size()));
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        EXPECT_EQ(frames(ours, "bt").mid(0, 5), frames(peer, "bt").mid(0, 5)) << ours.toStdString();
        EXPECT_EQ(arguments(ours, "bt").mid(0, 5), expected.mid(0, 5)) << ours.toStdString() << "\ngdb:\n"
                                                                        << peer.toStdString();
        EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", names.size())), values)
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
}

// gdb's artificial arrays, first@count, of characters and of text pointers; a null text pointer
// shows its value and a text just below the end of RAM its text, as gdb's do; text after a
// complete expression is refused, never dropped.
TEST_F(DorrinGdbPeerTest, ArtificialArraysNullAndNearEndTextsAreGdbs)
{
    build("table.c", kTable, "-O2");
    const QString show = QString::number(lineOf(kTable, "show"));
    const QStringList expressions{"text[2]@5", "*regexes@4", "regexes[1]@2", "text[0]@2+1", "none", "near", "*near@3"};
    QStringList commands{"break table.c:" + show, "continue", "echo @values\\n"};
    QByteArray script = "Debug.breakline(\"table.c\", " + show.toUtf8() + ");\nDebug.go();\nDebug.echo(\"@values\");\n";
    for (const QString &expression : expressions)
        commands << "print " + expression, script += "Debug.print(\"" + expression.toUtf8() + "\");\n";
    const QString peer = gdb(commands);
    const QStringList expected = normalisedAll(valuesAfter(peer, "values", expressions.size()));
    ASSERT_EQ(expected.mid(0, 2), QStringList({"\"babac\"", "[\"(a)(b)\", \"x*\", \"[abc]\", \"d+\"]"}))
        << peer.toStdString();
    ASSERT_EQ(expected.value(4), "0") << peer.toStdString();
    script += "Debug.print(\"text[2] 5\");\n";
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 1, target);
        EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", expressions.size())), expected)
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        EXPECT_TRUE(ours.contains(QStringLiteral("commands.js:%1: unexpected token '5'").arg(expressions.size() + 6)))
            << ours.toStdString();
    }
}

// Types as gdb's whatis names them: typedef names kept, volatile shown, and a variable whose
// value does not exist at the pc still has its type.
TEST_F(DorrinGdbPeerTest, TypesKeepTheirTypedefNamesAndQualifiersAsGdbsWhatis)
{
    build("types.c", kTypedefs, "-O2");
    const QString entry = QStringLiteral("0x%1").arg(symbolAddress("main"), 0, 16);
    const QString inPeriod = QString::number(lineOf(kTypedefs, "in period"));
    const QStringList atEntry{"i"}, inside{"t", "scale", "p", "sink", "t->name", "*scale"};
    QStringList commands{"break *" + entry, "break types.c:" + inPeriod, "continue", "echo @entry\\n"};
    // Our run's first stop is the start-up's end, at main's entry.
    QByteArray script = "Debug.breakline(\"types.c\", " + inPeriod.toUtf8() + ");\nDebug.echo(\"@entry\");\n";
    for (const QString &name : atEntry)
        commands << "whatis " + name, script += "Debug.printtype(\"" + name.toUtf8() + "\");\n";
    commands << "continue" << "echo @inside\\n";
    script += "Debug.go();\nDebug.echo(\"@inside\");\n";
    for (const QString &name : inside)
        commands << "whatis " + name, script += "Debug.printtype(\"" + name.toUtf8() + "\");\n";
    const QString peer = gdb(commands);
    const auto typeTexts = [](QStringList texts) {
        for (QString &text : texts)
            text = text.remove(QRegularExpression("^type = "));
        return texts;
    };
    const QStringList expectedEntry = typeTexts(valuesAfter(peer, "entry", atEntry.size()));
    const QStringList expectedInside = typeTexts(valuesAfter(peer, "inside", inside.size()));
    ASSERT_EQ(expectedInside.mid(0, 2), QStringList({"TimerHandle_t", "volatile DWORD *"})) << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        EXPECT_EQ(typeTexts(valuesAfter(ours, "entry", atEntry.size())), expectedEntry) << ours.toStdString();
        EXPECT_EQ(typeTexts(valuesAfter(ours, "inside", inside.size())), expectedInside) << ours.toStdString();
    }
}

// A stop in printf, which the library's weak integer form shares its address with, is named
// printf as gdb names it: in the call stack and the function at its address (the library has no
// line information, so its frames are named by their symbols and the stop shows no line); of two
// global names at one address the function at it has the one its debug information gives.
TEST_F(DorrinGdbPeerTest, AStopInAFunctionWithAWeakAliasIsNamedAfterTheGlobalAsGdbDoes)
{
    build("hello.c", kPrintf, "-O2");
    const QString printf = QStringLiteral("0x%1").arg(symbolAddress("printf"), 0, 16);
    ASSERT_EQ(symbolAddress("iprintf"), symbolAddress("printf"));
    // Two global names at one place: the debug information's is the function's.
    const QString work = QStringLiteral("0x%1").arg(symbolAddress("real_work"), 0, 16);
    ASSERT_EQ(symbolAddress("alias_work"), symbolAddress("real_work"));
    const QString peer = gdb({"break *" + printf, "continue", "echo @bt\\n", "bt 1"});
    const QString peerName = QRegularExpression("\n#0 +(?:0x[0-9a-f]+ in )?(\\w+) \\(").match(peer).captured(1);
    ASSERT_EQ(peerName, "printf") << peer.toStdString();
    for (const char *target : {"GDB Server", "sim"}) {
        SCOPED_TRACE(target);
        const QString ours = dorrin("Debug.breakexpr(\"" + printf.toUtf8() + "\");\nDebug.go();\nDebug.echo(\"@bt\");\n"
                                    "Debug.where();\nDebug.echo(\"@name \" + Debug.getfunction(" + printf.toUtf8() + "));\n"
                                    "Debug.echo(\"@other \" + Debug.getfunction(" + work.toUtf8() + "));\n",
                                    0, target);
        EXPECT_EQ(QRegularExpression("\n0\\) (?:[^(\n]* )?(\\w+)\\(").match(ours).captured(1), peerName) << ours.toStdString();
        EXPECT_TRUE(ours.contains("\n@name printf\n@other real_work\n")) << ours.toStdString();
        EXPECT_FALSE(ours.contains("iprintf")) << ours.toStdString();
    }
}

// A breakpoint on a function whose first instruction starts calls inlined two deep, by its name
// or at the address gdb places one, stops in the function itself, as gdb's does, with its own
// parameters, whatever the optimisation.
TEST_F(DorrinGdbPeerTest, ABreakpointOnAFunctionThatStartsWithInlinedCallsStopsInItAsGdbsDoes)
{
    for (const char *optimisation : {"-O2", "-Os"}) {
        SCOPED_TRACE(optimisation);
        build("aes.c", kKeySchedule, optimisation);
        const QString placed = gdb({"break aes_set_encrypt_key"});
        const QString address = QRegularExpression("Breakpoint 1 at (0x[0-9a-f]+)").match(placed).captured(1);
        ASSERT_FALSE(address.isEmpty()) << placed.toStdString();
        const QStringList names{"ctx", "length", "key"};
        QStringList commands{"break aes_set_encrypt_key", "continue", "echo @bt\\n", "bt 2", "echo @values\\n"};
        QByteArray printed = "Debug.go();\nDebug.echo(\"@bt\");\nDebug.where();\nDebug.echo(\"@values\");\n";
        for (const QString &name : names)
            commands << "print " + name, printed += "Debug.print(\"" + name.toUtf8() + "\");\n";
        const QString peer = gdb(commands);
        ASSERT_EQ(frames(peer, "bt").value(0).section(' ', 0, 0), "aes_set_encrypt_key") << peer.toStdString();
        for (const QString &location : {address, QStringLiteral("aes_set_encrypt_key")})
            for (const char *target : {"GDB Server", "sim"}) {
                SCOPED_TRACE(location.toStdString() + " " + target);
                const QString ours = dorrin("Debug.breakexpr(\"" + location.toUtf8() + "\");\n" + printed, 0, target);
                EXPECT_EQ(frames(ours, "bt").mid(0, 2), frames(peer, "bt").mid(0, 2)) << ours.toStdString();
                EXPECT_EQ(normalisedAll(valuesAfter(ours, "values", names.size())),
                          normalisedAll(valuesAfter(peer, "values", names.size())))
                    << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
            }
    }
}

// A breakpoint on a function that was only inlined stops at each of its calls, in the call's frame,
// and a step out of it stops where gdb's finish does.
TEST_F(DorrinGdbPeerTest, ABreakpointOnAnOnlyInlinedFunctionStopsInEachCallAndStepsOutAsGdbs)
{
    const QByteArray sort = dataProgram("sort.c");
    ASSERT_FALSE(sort.isEmpty());
    for (const char *optimisation : {"-O2", "-Os"}) {
        SCOPED_TRACE(optimisation);
        build("sort.c", sort.constData(), optimisation);
        ASSERT_EQ(symbolAddress("sort_items"), 0u);
        const QString peer = gdb({"break sort_items", "continue", "echo @first\\n", "bt 3", "continue",
                                  "echo @second\\n", "bt 1", "delete", "finish", "echo @out\\n", "bt 2"});
        ASSERT_EQ(frames(peer, "second").value(0).section(' ', 0, 0), "sort_items") << peer.toStdString();
        for (const char *target : {"GDB Server", "sim"}) {
            SCOPED_TRACE(target);
            const QString ours = dorrin("var b = Debug.breakexpr(\"sort_items\");\nDebug.go();\nDebug.echo(\"@first\");\n"
                                        "Debug.where();\nDebug.go();\nDebug.echo(\"@second\");\nDebug.where();\n"
                                        "Debug.deletebreak(b);\nDebug.stepout();\nDebug.echo(\"@out\");\nDebug.where();\n",
                                        0, target);
            EXPECT_EQ(frames(ours, "first").mid(0, 3), frames(peer, "first")) << ours.toStdString();
            EXPECT_EQ(frames(ours, "second").mid(0, 1), frames(peer, "second")) << ours.toStdString();
            EXPECT_EQ(frames(ours, "out").mid(0, 2), frames(peer, "out"))
                << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        }
    }
}
