// Word slots, code lists and the code runner: sealing, nesting, the bound on nesting and the two
// ways a running line is stopped.
#include "ForthTestLines.h"

#include <forth/core/PCall.h>
#include <forth/core/PLiteralChild.h>
#include <forth/memory/PMemory.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// A compiled item that jumps back to the start of its own list: a loop that never ends by itself.
struct JumpTo : pcode {
    pcode *target = nullptr;
    void execute(ForthInterpreter &forth) override { forth.ip = target; }
};

// An endless loop entered as the word SPIN.
void defineSpin(ForthInterpreter &forth)
{
    PCFA *spin = forth.make<PColonChild>(QStringLiteral("SPIN"));
    PLabel *start = forth.make<PLabel>();
    JumpTo *back = forth.make<JumpTo>();
    back->target = start;
    spin->append(start);
    spin->append(back);
    spin->seal();
    forth.defineWord(spin);
}

} // namespace

TEST(ForthWords, SlotsAnswerOrThrowTheirCodes)
{
    ForthTestLines lines;
    PCFA *dup = lines.forth().findWord(QStringLiteral("DUP"));
    ASSERT_NE(dup, nullptr);
    PIMemory region(QStringLiteral("R"));
    pcode plain(QStringLiteral("PLAIN"));
    PCFA entry(QStringLiteral("X"));
    entry.setPfa(&region);
    entry.storeWord = dup;
    EXPECT_EQ(entry.pfa(), &region);
    EXPECT_EQ(entry.storeTarget(), dup);
    EXPECT_EQ(dup->cfa().word, dup) << "the entry, not its primitive, is the execution token";

    const ForthThrowCase cases[] = {
        {"a primitive's parameter field", [&] { dup->pfa(); }, -1, "DUP does not have a PFA"},
        {"the token of a non-entry", [&] { plain.cfa(); }, -1, "no CFA"},
        {"the store word of a primitive", [&] { dup->storeTarget(); }, -268, "no store method defined: DUP"},
        {"running a word without behaviour", [&] { plain.execute(lines.forth()); }, -265,
         "host execution of this word not supported: PLAIN"},
        {"appending to a sealed entry", [&] { dup->append(lines.forth().make<PLabel>()); }, -270, "sealed definition: DUP"},
        {"compiling while interpreting", [&] { lines.forth().requireCompiling(); }, -14, "interpreting a compile-only word"},
        {"compiling without a definition", [&] { lines.forth().compileToken(lines.forth().make<PLabel>()); }, -256,
         "no current definition"},
        {"requiring a sealed definition",
         [&] {
             lines.forth().definition = dup;
             lines.forth().requireOpenDefinition();
         },
         -270, "sealed definition: DUP"},
        {"reading input with no source", [&] { lines.forth().input(); }, -269, "out of context"},
    };
    expectThrows(cases);
}

TEST(ForthWords, SealingAppendsTheFinalWordOnceAndCallsNestWithTheirOwnPlace)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    PCFA *inner = forth.make<PColonChild>(QStringLiteral("INNER"));
    inner->append(forth.make<PLiteralChild>(ForthCell(1)));
    inner->finalWord = forth.make<PLabel>();
    inner->seal();
    inner->seal();
    EXPECT_EQ(inner->last, inner->finalWord);
    EXPECT_EQ(inner->code->next, inner->finalWord);
    EXPECT_EQ(inner->finalWord->next, nullptr) << "sealing twice appends nothing more";

    PCFA *outer = forth.make<PColonChild>(QStringLiteral("OUTER"));
    outer->append(forth.make<PCall>(inner));
    outer->append(forth.make<PLiteralChild>(ForthCell(2)));
    outer->append(forth.make<PCall>(inner));
    outer->seal();
    forth.ip = inner;
    forth.runCode(outer);
    EXPECT_EQ(lines.stack(), QStringLiteral("<3> 1 2 1"));
    EXPECT_EQ(forth.ip, inner) << "the run puts back the place it was called from";

    forth.sealDefinition();
    forth.definition = forth.make<PColonChild>(QStringLiteral("OPEN"));
    forth.sealDefinition();
    EXPECT_TRUE(forth.definition->sealed);
}

TEST(ForthWords, RunawayRecursionEndsAsAReturnStackOverflowAndTheLineStaysUsable)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    PCFA *self = forth.make<PColonChild>(QStringLiteral("SELF"));
    self->append(forth.make<PCall>(self));
    self->seal();
    forth.defineWord(self);
    EXPECT_EQ(lines.run("1 SELF"), QStringLiteral("return stack overflow"));
    EXPECT_EQ(lines.run("2 ' SELF CATCH"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<3> 1 2 -5"));
}

TEST(ForthWords, AnEndlessLoopStopsAtAnInterruptEvenInsideCatch)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    defineSpin(forth);
    lines.stopAfterPolls(10);
    EXPECT_EQ(lines.run("SPIN"), QStringLiteral("user interrupt")) << "a Stop handled while polling ends the line";
    EXPECT_EQ(lines.polls, 10);
    EXPECT_EQ(lines.run("' SPIN CATCH ' SPIN CATCH 7"), QStringLiteral("user interrupt"))
        << "once asked for, the stop holds for the rest of the line";
    EXPECT_EQ(lines.run("1 2 +"), QString()) << "the next line starts afresh";
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> -28 3"));

    forth.poll = nullptr;
    std::atomic<bool> running{true};
    std::thread stopper([&] {
        while (running) {
            forth.interrupt();
            std::this_thread::yield();
        }
    });
    const QString error = lines.run("SPIN");
    running = false;
    stopper.join();
    EXPECT_EQ(error, QStringLiteral("user interrupt"));
    EXPECT_EQ(lines.output.text.count(QStringLiteral("user interrupt")), 3) << "each stop is reported once";
}
