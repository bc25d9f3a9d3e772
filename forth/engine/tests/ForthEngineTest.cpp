// The engine's native words: defined and run by name, redefined, and the typed stack slots.
#include <forth/core/ForthException.h>
#include <forth/engine/ForthEngine.h>
#include <forth/engine/GrellanMessageInterface.h>

#include <base/core/MethodWrapper.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A word that runs the function given; it tells the flag when it is freed.
struct FunctionWord : MethodWrapper {
    std::function<void(ScriptEngine &)> body;
    // Null when nobody watches. Otherwise the destructor writes through it, so the flag has to be
    // alive when the word dies.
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

struct Output : GrellanMessageInterface {
    QString text;
    void write(const QString &written) override { text += written; }
};

// Gives 0 when nothing is thrown, so a missing throw shows up as a wrong code; the text is then
// left untouched. Exceptions of other types pass through.
qint64 thrownCode(const std::function<void()> &call, QString *text = nullptr)
{
    try {
        call();
    } catch (const ForthException &e) {
        if (text)
            *text = e.text();
        return e.code;
    }
    return 0;
}

} // namespace

TEST(ForthEngine, WordsRunByNameInAnyCaseAndALaterDefinitionWins)
{
    ForthEngine engine;
    // Stored as TWICE, since addWord() upper-cases the name. popInteger() gives 64 bits but
    // pushInteger() takes an int, hence the cast.
    engine.addWord(QStringLiteral("Twice"), new FunctionWord([](ScriptEngine &e) {
                       const qint64 n = e.popInteger();
                       e.pushInteger(int(n * 2));
                   }));
    engine.pushInteger(21);
    engine.run(QStringLiteral("TWICE"));
    EXPECT_EQ(engine.popInteger(), 42);

    bool firstFreed = false;
    engine.addWord(QStringLiteral("GREET"), new FunctionWord([](ScriptEngine &e) { e.write("old"); }, &firstFreed));
    // Both spellings become the key GREET, so this replaces the first word.
    engine.addWord(QStringLiteral("greet"), new FunctionWord([](ScriptEngine &e) { e.write("new"); }));
    // No run() is holding the first word, so the map had the last reference and the replacement
    // frees it at once.
    EXPECT_TRUE(firstFreed) << "the replaced word is owned by the engine";
    Output output;
    engine.messages = &output;
    engine.run(QStringLiteral("greet"));
    EXPECT_EQ(output.text, QStringLiteral("new"));
    engine.messages = nullptr;
    engine.run(QStringLiteral("GREET"));
    EXPECT_EQ(output.text, QStringLiteral("new")) << "without a message interface output is dropped";

    QString text;
    // The lookup uses NOPE, but the error text keeps the lower-case spelling given to run().
    EXPECT_EQ(thrownCode([&] { engine.run(QStringLiteral("nope")); }, &text), -13);
    EXPECT_EQ(text, QStringLiteral("undefined word: nope"));
}

TEST(ForthEngine, AWordThatRedefinesItselfFinishesBeforeItIsFreed)
{
    ForthEngine engine;
    // freedWhileRunning starts out true so that the check below also fails if the body never runs.
    bool freed = false, freedWhileRunning = true;
    engine.addWord(QStringLiteral("ONCE"), new FunctionWord(
                                               [&](ScriptEngine &e) {
                                                   // Replaces the map's reference to the word whose
                                                   // body is running. The reference held by run() is
                                                   // then the last one; without it this very function
                                                   // object would be destroyed during its own call.
                                                   e.addWord(QStringLiteral("ONCE"), new FunctionWord([](ScriptEngine &) {}));
                                                   // Read after the replacement, while the body is
                                                   // still active.
                                                   freedWhileRunning = freed;
                                               },
                                               &freed));
    engine.run(QStringLiteral("ONCE"));
    EXPECT_FALSE(freedWhileRunning);
    // The old word goes when run() returns and its local pointer is released.
    EXPECT_TRUE(freed);
}

TEST(ForthEngine, TypedPopsConsumeTheCellAndNameTheKindTheyWanted)
{
    // Each case pairs what is put on the stack with the pop that must fail. The string "3" is not
    // converted to an integer although it looks like one.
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
        // A new engine for each case, so the depth checked at the end belongs to that case alone.
        ForthEngine engine;
        c.push(engine);
        QString text;
        EXPECT_EQ(thrownCode([&] { c.pop(engine); }, &text), c.code) << c.name;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.name;
        // Zero for the wrong kinds too: the cell is popped before its kind is checked, so a failed
        // pop still consumes it.
        EXPECT_EQ(engine.dataStack.depth(), 0) << c.name;
    }
    ForthEngine engine;
    engine.pushString(QStringLiteral("hello"));
    EXPECT_EQ(engine.popString(), QStringLiteral("hello"));
}
