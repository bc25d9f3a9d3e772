#pragma once
// The whole state of one Forth interpreter: stacks, dictionary, data regions, the input source and
// the code being run. It owns every word, wordlist and region it creates until it is destroyed,
// because compiled code refers to them by pointer.
#include "ControlStack.h"
#include "ForthStack.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FileSource;
class FusedItem;
class ForthWordList;
class GrellanMessageInterface;
class PCFA;
class PLocalChild;
class PMemory;
class Source;
class pcode;

// One running DO loop.
struct LoopFrame {
    qint64 index;
    qint64 limit;
    // Where each further iteration begins.
    pcode *start;
};

class ForthInterpreter
{
public:
    static constexpr int maximumWordLists = 8;
    // Calls nest on the machine stack, so runaway recursion ends here, well inside the thread's stack.
    static constexpr int maximumNesting = 4000;
    // How many items run between two calls of `poll`.
    static constexpr qint64 pollInterval = 4096;

    ForthInterpreter();
    ~ForthInterpreter();
    ForthInterpreter(const ForthInterpreter &) = delete;
    ForthInterpreter &operator=(const ForthInterpreter &) = delete;

    // Creates a word (token, entry or region) that lives as long as the interpreter.
    template <typename Word, typename... Arguments> Word *make(Arguments &&...arguments)
    {
        auto word = std::make_unique<Word>(std::forward<Arguments>(arguments)...);
        Word *made = word.get();
        ownedWords.push_back(std::move(word));
        return made;
    }
    // A new wordlist in the next free slot; throws -49 when all are taken.
    ForthWordList *createWordList(PCFA *vocabulary);

    // Runs a code list from its first item; a word executes as a list of itself alone.
    void runCode(pcode *first);
    // Throws -14 unless compiling.
    void requireCompiling() const;
    bool isCompiling() const { return state != 0; }
    // Throws -256 without a definition and -270 naming it when it is sealed.
    void requireOpenDefinition() const;
    // Appends the item to the definition being compiled (-256 when there is none).
    void compileToken(pcode *item);
    void sealDefinition();
    // A new local of the definition being compiled (-256 when there is none), entered in its
    // locals wordlist, which the first local creates.
    PLocalChild *declareLocal(const QString &name);

    // The entry of that name, searching the search order from its top; null when none holds it.
    PCFA *findWord(const QString &name) const;
    void defineWord(PCFA *entry);
    PCFA *addPrimitive(pcode *primitive, const QString &name);
    PCFA *addImmediatePrimitive(pcode *primitive, const QString &name);
    PCFA *addPlainPrimitive(pcode *primitive, const QString &name);
    void defineConstant(const QString &name, const ForthCell &cell);

    // Makes an anonymous region current when there is no current data region.
    void ensureDataRegion();

    // Opens the file with the C mode and appends it to the open files: its id and 0, or 0 and the
    // C error number.
    std::pair<qint64, qint64> openFile(const QString &name, const char *mode);
    // Interprets the open file's lines, then closes it; the input is put back even when an
    // exception passes.
    void includeFile(qint64 fileId);
    // Opens and includes the file; a failed open is written to the console rather than thrown.
    void includePath(const QString &path);
    // The open file of that id whose handle is still open, or null.
    FileSource *openFileSource(qint64 fileId) const;
    void closeFile(qint64 fileId);

    // The current source, its id and the parse position, as an inclusion saves them.
    struct InputState {
        Source *source;
        qint64 sourceId;
        qint64 toIn;
        pcode *ip;
    };
    InputState saveInput() const { return {source, sourceId, toIn, ip}; }
    void restoreInput(const InputState &state);

    // Runs the outer loop over the current source until it is exhausted: an empty text, or the text
    // of the error that stopped it (also written through the message interface).
    QString interpret();
    // The current input source; -269 when none is installed.
    Source &input() const;

    // Asks the running line to stop with -28 at its next step; safe from another thread or a signal.
    void interrupt()
    {
        interruptRequested = true;
        nextCheck.store(0, std::memory_order_relaxed);
    }

    std::array<ForthWordList *, maximumWordLists> searchOrder{};
    qint32 searchOrderCount = 0;
    std::array<ForthWordList *, maximumWordLists> wordLists{};
    qint64 wordListCount = 0;
    ForthWordList *current = nullptr;
    ForthWordList *forthWordList = nullptr;
    bool variableBodies = true;
    PMemory *dataRegion = nullptr;
    ForthWordList *locals = nullptr;
    PCFA *definition = nullptr;
    pcode *ip = nullptr;
    qint64 toIn = 0;
    qint64 state = 0;
    Source *source = nullptr;
    qint64 sourceId = 0;
    qint32 lastPosition = 0;
    qint32 lastLine = 0;
    QString lastFile;
    ForthStack dataStack;
    ForthStack returnStack;
    ControlStack controlStack;
    // The control stack as the colon definition being compiled found it, from its ":" to its ";":
    // an error that ends the definition puts it back, so that nothing the definition left behind
    // fills the stack or passes for an open structure in later definitions.
    std::optional<std::vector<std::shared_ptr<CSEntry>>> controlStackBeforeDefinition;
    // The name a defining word took when its DOES> part began, with the word the name held before
    // (null for none): an error that ends the DOES> part puts that back, so that no word runs half
    // of a definition that failed. Cleared once the definition ends or another one begins.
    struct EnteredAtDoes {
        ForthWordList *wordList;
        QString name;
        PCFA *previous;
    };
    std::optional<EnteredAtDoes> enteredAtDoes;
    // Every file opened or included, by id; the first place stands for the console's own input, so
    // that id 0 is never a file. Closed files keep their place, so ids are never reused.
    std::vector<std::unique_ptr<FileSource>> openFiles;
    // The running DO loops, the innermost last; a vector, so iterations allocate nothing.
    std::vector<LoopFrame> loopStack;
    GrellanMessageInterface *messages = nullptr;

    // Called now and then while code runs, so the console can process its events (and with them a
    // Stop that calls `interrupt`) during a long line.
    std::function<void()> poll;

private:
    PCFA *addEntry(pcode *primitive, const QString &name, qint32 flags);
    // Joins the fused item just made for the pusher with the one made before, when they follow
    // each other.
    void joinFusion(pcode *pusher, FusedItem *fused);
    void interpretWord(const QString &word);
    // Polls now and then; throws -28 when an interrupt was asked for.
    // Inline, as every item run passes here: one comparison with the step of the next check.
    void countStep()
    {
        if (++steps >= nextCheck.load(std::memory_order_relaxed))
            checkStep();
    }
    // Polls at each multiple of the poll interval, throws as countStep says, and sets the next check
    // at the next multiple.
    void checkStep();

    std::vector<std::unique_ptr<pcode>> ownedWords;
    std::vector<std::unique_ptr<ForthWordList>> ownedWordLists;
    std::atomic<bool> interruptRequested{false};
    qint64 steps = 0;
    // 0 or 1 makes the next step check at once: `interrupt` sets it from any thread, and a fresh
    // line starts with it.
    std::atomic<qint64> nextCheck{1};
    struct Fusion {
        pcode *pusher = nullptr;
        FusedItem *fused = nullptr;
    } lastFusion;
    int nesting = 0;
    int interpretNesting = 0;
};
