// The engine behind the console: native words defined and run by name, redefined, typed stack
// slots, and lines interpreted with the built-in words.
#include <forth/console/engine/ForthEngine.h>
#include <forth/core/tests/ForthTestLines.h>

#include <base/core/MethodWrapper.h>

#include <functional>
#include <stdexcept>

namespace {

// A word that runs the function given; it tells the flag when it is freed.
struct FunctionWord : MethodWrapper {
    std::function<void(ScriptEngine &)> body;
    // Set by the destructor, so the flag has to outlive the word.
    bool *freed = nullptr;
    explicit FunctionWord(std::function<void(ScriptEngine &)> body, bool *freed = nullptr)
        : body(std::move(body)), freed(freed)
    {
    }
    ~FunctionWord() override
    {
        if (freed)
            *freed = true;
    }
    void execute(ScriptEngine &engine) override { body(engine); }
};

// An engine whose output is kept.
struct EngineLines {
    ForthEngine engine;
    ForthOutput output;
    // From here on, what words write and the interpreter's warnings are collected in output
    // instead of being dropped.
    EngineLines() { engine.interpreter.messages = &output; }
    QString run(const char *line) { return engine.interpretLine(QString::fromLatin1(line)); }
    QString stack() const { return stackText(engine.interpreter.dataStack); }
};

} // namespace

TEST(ForthEngine, NativeWordsRunByNameInAnyCaseAndALaterDefinitionWinsForLaterLines)
{
    EngineLines lines;
    // Pops 21 and pushes 42, to which the line then adds 1.
    lines.engine.addWord(QStringLiteral("TWICE"), new FunctionWord([](ScriptEngine &e) {
                             const qint64 n = e.popInteger();
                             e.pushInteger(int(n * 2));
                         }));
    EXPECT_EQ(lines.run("21 twice 1 +"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 43"));

    // Declared outside the block, because the word's destructor writes it when owner goes at the
    // closing brace.
    bool firstFreed = false;
    {
        EngineLines owner;
        owner.engine.addWord(QStringLiteral("GREET"), new FunctionWord([](ScriptEngine &e) { e.write("old"); }, &firstFreed));
        // Taken before the redefinition, as a search by name finds the newer entry from then on.
        PCFA *first = owner.engine.interpreter.findWord(QStringLiteral("GREET"));
        owner.engine.addWord(QStringLiteral("GREET"), new FunctionWord([](ScriptEngine &e) { e.write("new"); }));
        EXPECT_EQ(owner.output.warnings, QStringList{"redefining built-in GREET in vocabulary FORTH"});
        EXPECT_EQ(owner.run("greet"), QString());
        EXPECT_EQ(owner.output.text, QStringLiteral("new"));
        EXPECT_FALSE(firstFreed) << "code compiled against the first word may still call it";
        // Running the replaced entry directly appends "old" to the output: the entry and its
        // wrapper are still whole.
        owner.engine.interpreter.runCode(first);
        EXPECT_EQ(owner.output.text, QStringLiteral("newold"));
        // GREET runs without output and the line goes on to NOPE; the error comes back as the
        // line's result, not through the interface.
        owner.engine.interpreter.messages = nullptr;
        EXPECT_EQ(owner.run("GREET nope"), QStringLiteral("undefined word: NOPE"));
        EXPECT_EQ(owner.output.text, QStringLiteral("newold")) << "without a message interface output is dropped";
    }
    EXPECT_TRUE(firstFreed) << "the words go with the engine";
}

TEST(ForthEngine, AWordThatRedefinesItselfFinishesItsRun)
{
    EngineLines lines;
    bool ran = false;
    // The first ONCE replaces its own word while its body runs, and then writes ran through a
    // captured reference, so its wrapper must outlive the redefinition. The second ONCE on the
    // same line already finds the new word, which pushes 2.
    lines.engine.addWord(QStringLiteral("ONCE"), new FunctionWord([&](ScriptEngine &e) {
                             e.addWord(QStringLiteral("ONCE"), new FunctionWord([](ScriptEngine &e) { e.pushInteger(2); }));
                             ran = true;
                         }));
    EXPECT_EQ(lines.run("ONCE ONCE"), QString());
    EXPECT_TRUE(ran);
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 2"));
}

TEST(ForthEngine, TypedPopsConsumeTheCellAndNameTheKindTheyWanted)
{
    const struct {
        const char *name;
        std::function<void(ForthEngine &)> push;
        std::function<void(ForthEngine &)> pop;
        qint64 code;
        const char *text;
    } cases[] = {
        {"string from an integer", [](ForthEngine &e) { e.pushInteger(3); }, [](ForthEngine &e) { e.popString(); }, -24,
         "invalid argument: string required"},
        {"integer from a string", [](ForthEngine &e) { e.pushString("3"); }, [](ForthEngine &e) { e.popInteger(); }, -24,
         "invalid argument: unrelocated literal required"},
        {"string from nothing", [](ForthEngine &) {}, [](ForthEngine &e) { e.popString(); }, -3, "stack underflow"},
        {"integer from nothing", [](ForthEngine &) {}, [](ForthEngine &e) { e.popInteger(); }, -3, "stack underflow"},
    };
    for (const auto &c : cases) {
        // A new engine per case, so that depth 0 afterwards shows the wrong cell was consumed.
        ForthEngine engine;
        c.push(engine);
        EXPECT_EQ(thrownBy([&] { c.pop(engine); }), std::make_pair(c.code, QString::fromLatin1(c.text))) << c.name;
        EXPECT_EQ(engine.interpreter.dataStack.depth(), 0) << c.name;
    }
    ForthEngine engine;
    engine.pushString(QStringLiteral("hello"));
    EXPECT_EQ(engine.popString(), QStringLiteral("hello"));
}

TEST(ForthEngine, ANativeWordsOwnExceptionPassesThroughAndLeavesNoSourceBehind)
{
    EngineLines lines;
    lines.engine.addWord(QStringLiteral("FAIL"), new FunctionWord([](ScriptEngine &) { throw std::runtime_error("x"); }));
    // A C++ exception that is not a Forth error is not turned into the line's error text but
    // reaches the caller. The 1 pushed before it stays on the stack.
    EXPECT_THROW(lines.run("1 FAIL"), std::runtime_error);
    EXPECT_EQ(lines.engine.interpreter.source, nullptr);
    EXPECT_EQ(lines.run("2"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> 1 2"));
}

TEST(ForthEngine, ADefinitionEndedByAnErrorLeavesTheControlStackAsItFoundIt)
{
    EngineLines lines;
    // One more IF than the control stack holds.
    QByteArray deep = ": DEEP";
    // The open definition occupies a slot as well, so this many IFs overflow at the last one.
    for (int i = 0; i < ControlStack::capacity; ++i)
        deep += " IF";
    EXPECT_EQ(lines.run(deep.constData()), QStringLiteral("control structure mismatch: control stack overflow"));
    EXPECT_EQ(lines.run(": ONE 1 ; ONE"), QString()) << "the next definition has room";
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 1"));

    // A loop left open by an error gives no later word a loop to read.
    EXPECT_EQ(lines.run(": T 10 0 DO NOPE LOOP ;"), QStringLiteral("undefined word: NOPE"));
    EXPECT_EQ(lines.run(": Y I ;"), QStringLiteral("control structure mismatch: I not in DO-LOOP"));
    EXPECT_EQ(lines.engine.interpreter.findWord(QStringLiteral("Y")), nullptr);

    // What an earlier definition left without an error stays, also when the failing word took it.
    EXPECT_EQ(lines.run(": A 1 [ : B 2 ;"), QString());
    // The [ left A while it was being compiled, so its entry was still there when B was defined
    // and ended; B took only its own.
    ASSERT_EQ(lines.engine.interpreter.controlStack.top, 1);
    // The pointer is kept to check that the very same entry is back, not merely one at the same
    // depth.
    CSEntry *left = lines.engine.interpreter.controlStack.pick(0);
    EXPECT_EQ(lines.run(": C ENDOF"), QStringLiteral("control structure mismatch: ENDOF not matched with OF"));
    ASSERT_EQ(lines.engine.interpreter.controlStack.top, 1);
    EXPECT_EQ(lines.engine.interpreter.controlStack.pick(0), left);
    // A definition that spans lines is put back the same way when a later line fails.
    EXPECT_EQ(lines.run(": D BEGIN"), QString());
    EXPECT_EQ(lines.run("NOPE"), QStringLiteral("undefined word: NOPE"));
    // Both the colon's and BEGIN's entries are gone, though they came from the line before: the
    // stack goes back to where the definition started, not to where the line did.
    EXPECT_EQ(lines.engine.interpreter.controlStack.top, 1);
    EXPECT_FALSE(lines.engine.interpreter.isCompiling());
}


TEST(ForthEngine, ADefiningWordWhoseDoesPartFailsLeavesTheDictionary)
{
    EngineLines lines;
    // The error comes after DOES>, when the first half of MAKER is already complete; the whole
    // word goes all the same.
    EXPECT_EQ(lines.run(": MAKER CREATE , DOES> @ NOPE 7 ;"), QStringLiteral("undefined word: NOPE"));
    EXPECT_EQ(lines.run("MAKER X"), QStringLiteral("undefined word: MAKER")) << "no word runs half its code";
    // A name that held a word before holds it again.
    EXPECT_EQ(lines.run(": MAKER CREATE , DOES> @ 1+ ; : MAKER CREATE , DOES> @ NOPE ; 5 MAKER X X"),
              QStringLiteral("undefined word: NOPE"));
    // The stored 5 comes back as 6, so the 1+ of the first MAKER ran and the failed second one
    // left no trace.
    EXPECT_EQ(lines.run("5 MAKER Y Y"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 6"));
}
