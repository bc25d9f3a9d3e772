/*
 * Reads words from the current source and either runs them or compiles them into the open
 * definition. The outer loop parses a word, looks it up and, failing that, tries it as a number;
 * running goes through a list runner that shares one instruction pointer with the items it
 * performs. Compiling appends items and may fuse neighbours into one performer. Failures travel as
 * ForthException up to the outer loop, which reports them and undoes the half-made definition.
 * Inclusions re-enter that loop, so they save the input position and the instruction pointer first
 * and put them back afterwards.
 */
#include "ForthInterpreter.h"
#include "ForthException.h"
#include "GrellanMessageInterface.h"
#include "PCFA.h"
#include "PCall.h"
#include "PFusedOperation.h"
#include "PLiteralChild.h"
#include "PLocalChild.h"

#include <forth/dictionary/ForthWordList.h>
#include <forth/input/ForthNumber.h>
#include <forth/input/ForthParser.h>
#include <forth/input/Source.h>
#include <forth/memory/PMemory.h>

#include <cerrno>
#include <cstdio>

namespace {

// Counts a nesting level for as long as it is in scope, exceptions included.
class NestingGuard
{
public:
    // Here ++level means the parameter and yields the caller's own variable, so the reference
    // member counts there and not in a copy.
    explicit NestingGuard(int &level) : level(++level) {}
    ~NestingGuard() { --level; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    int &level;
};

} // namespace

ForthInterpreter::ForthInterpreter()
{
    // Adds a null place for id 0, so the first file opened gets id 1.
    openFiles.emplace_back();
}

ForthInterpreter::~ForthInterpreter()
{
    for (size_t id = 1; id < openFiles.size(); ++id)
        closeFile(qint64(id));
}

ForthWordList *ForthInterpreter::createWordList(PCFA *vocabulary)
{
    if (wordListCount >= maximumWordLists)
        throw ForthException(ForthException::SearchOrderOverflow);
    ownedWordLists.push_back(std::make_unique<ForthWordList>(*this, vocabulary));
    return ownedWordLists.back().get();
}

// Reached from countStep once steps gets to nextCheck. A fresh line starts with nextCheck at 1, so
// its first step comes here without polling and sets the next check to 4096; that step polls and
// sets 8192.
void ForthInterpreter::checkStep()
{
    // The mask works only while pollInterval is a power of two. Polling comes before the interrupt
    // test, so an interrupt requested inside poll stops this very step.
    if ((steps & (pollInterval - 1)) == 0 && poll)
        poll();
    // It stays in force until the next line, so a CATCH inside a loop cannot swallow it for good.
    if (interruptRequested.load(std::memory_order_relaxed))
        throw ForthException(ForthException::UserInterrupt);
    nextCheck.store((steps | (pollInterval - 1)) + 1, std::memory_order_relaxed);
    // An interrupt that came while the next check was being set is not lost.
    if (interruptRequested.load(std::memory_order_relaxed))
        nextCheck.store(0, std::memory_order_relaxed);
}

void ForthInterpreter::runCode(pcode *first)
{
    // Tested before the guard counts this call, so a refused call leaves the level as it was.
    if (nesting >= maximumNesting)
        throw ForthException(ForthException::ReturnStackOverflow);
    const NestingGuard guard(nesting);
    pcode *const saved = ip;
    ip = first;
    while (ip) {
        pcode *const item = ip;
        // Advanced before the item runs, so an item that sets ip itself chooses what runs next,
        // and a null ip ends this list.
        ip = item->next;
        countStep();
        item->performer->execute(*this);
    }
    // Skipped when an exception passes; whoever catches it has to set ip, as interpret does by
    // clearing it at its start.
    ip = saved;
}

void ForthInterpreter::requireCompiling() const
{
    if (state == 0)
        throw ForthException(ForthException::CompileOnly);
}

void ForthInterpreter::requireOpenDefinition() const
{
    if (!definition)
        throw ForthException(ForthException::NoCurrentDefinition);
    // A definition pointer alone is not enough, since sealDefinition leaves it set.
    if (definition->sealed)
        throw ForthException(ForthException::SealedDefinition, definition->name);
}

void ForthInterpreter::compileToken(pcode *item)
{
    if (!definition)
        throw ForthException(ForthException::NoCurrentDefinition);
    // Read before the append, which makes the new item the last one.
    pcode *const previous = definition->last;
    definition->append(item);
    // Only labels are jumped to, so nothing enters the list between the item that pushes and the word.
    if (const auto *fusible = dynamic_cast<const FusibleWord *>(item->performer); fusible && previous)
        if (FusedItem *fused = fusible->fusedAfter(*this, previous->performer, item)) {
            // Only the performer changes; both items stay in the list, so the next links that
            // joinFusion follows still hold.
            previous->performer = fused;
            joinFusion(previous, fused);
        }
}

// Take a list A B C D in which A was fused with B and now C with D. B's next is C, so if A still
// runs its fused item and the two agree to join, A gets the joined performer. C keeps its own, and
// is the pusher remembered for the next join.
void ForthInterpreter::joinFusion(pcode *pusher, FusedItem *fused)
{
    // The fused item made last takes the new one in when nothing stands between them and it still
    // runs for its pusher.
    if (lastFusion.fused && lastFusion.fused->word->next == pusher && lastFusion.pusher->performer == lastFusion.fused)
        if (pcode *joined = lastFusion.fused->joinedWith(*this, fused))
            lastFusion.pusher->performer = joined;
    lastFusion = {pusher, fused};
}

void ForthInterpreter::sealDefinition()
{
    // Locals outlive a definition dropped by an error, and must not shadow words in the next one.
    locals = nullptr;
    // The definition is complete, so a later error must not give its name back to the previous
    // word.
    enteredAtDoes.reset();
    if (definition)
        definition->seal();
}

// Numbers the locals of a definition from 0 in order of declaration. Each gets a companion word
// whose body stores into it, reached through storeWord; only the local itself is entered in the
// wordlist.
PLocalChild *ForthInterpreter::declareLocal(const QString &name)
{
    if (!definition)
        throw ForthException(ForthException::NoCurrentDefinition);
    auto *local = make<PLocalChild>(name, definition->localCount++);
    local->flags |= PLabel::Primitive;
    PCFA *store = make<PPrivateCFA>(name);
    store->flags |= PLabel::Primitive;
    store->append(make<PLocalStore>(local));
    store->seal();
    local->storeWord = store;
    if (!locals)
        locals = createWordList(nullptr);
    locals->add(*this, local);
    return local;
}

// Locals are not searched here; interpretWord looks through them first. With two lists in the
// order, slot 1 is searched before slot 0, so the later list wins for a name held by both.
PCFA *ForthInterpreter::findWord(const QString &name) const
{
    for (int i = searchOrderCount - 1; i >= 0; --i)
        if (PCFA *found = searchOrder[size_t(i)]->find(name))
            return found;
    return nullptr;
}

// Needs a current wordlist: the pointer starts out null and is not tested here.
void ForthInterpreter::defineWord(PCFA *entry)
{
    current->add(*this, entry);
}

PCFA *ForthInterpreter::addEntry(pcode *primitive, const QString &name, qint32 flags)
{
    PCFA *entry = make<PColonChild>(name);
    primitive->name = name;
    // Assigned rather than or-ed, so the entry carries exactly the flags passed in: an immediate
    // primitive does not also get the Primitive flag.
    entry->flags = flags;
    entry->append(primitive);
    entry->seal();
    defineWord(entry);
    return entry;
}

PCFA *ForthInterpreter::addPrimitive(pcode *primitive, const QString &name)
{
    return addEntry(primitive, name, PLabel::Primitive);
}

PCFA *ForthInterpreter::addImmediatePrimitive(pcode *primitive, const QString &name)
{
    return addEntry(primitive, name, PLabel::Immediate);
}

PCFA *ForthInterpreter::addPlainPrimitive(pcode *primitive, const QString &name)
{
    return addEntry(primitive, name, 0);
}

void ForthInterpreter::defineConstant(const QString &name, const ForthCell &cell)
{
    PCFA *entry = make<PPrivateCFA>(name);
    entry->flags |= PLabel::Primitive;
    entry->append(make<PLiteralChild>(cell));
    entry->seal();
    defineWord(entry);
}

void ForthInterpreter::ensureDataRegion()
{
    if (!dataRegion)
        dataRegion = make<PIMemory>(PMemory::anonymousName());
}

std::pair<qint64, qint64> ForthInterpreter::openFile(const QString &name, const char *mode)
{
    // Cleared first, so the number returned on failure cannot be left over from an earlier call.
    errno = 0;
    FILE *handle = std::fopen(name.toLatin1().constData(), mode);
    if (!handle)
        return {0, errno};
    auto entry = std::make_unique<FileSource>(handle);
    entry->name = name;
    openFiles.push_back(std::move(entry));
    return {qint64(openFiles.size() - 1), 0};
}

FileSource *ForthInterpreter::openFileSource(qint64 fileId) const
{
    if (fileId < 1 || fileId >= qint64(openFiles.size()) || !openFiles[size_t(fileId)]->file)
        return nullptr;
    return openFiles[size_t(fileId)].get();
}

void ForthInterpreter::closeFile(qint64 fileId)
{
    // An id that is out of range or already closed gives null, so closing a file twice does
    // nothing.
    if (FileSource *entry = openFileSource(fileId)) {
        std::fclose(entry->file);
        entry->file = nullptr;
    }
}

void ForthInterpreter::restoreInput(const InputState &state)
{
    source = state.source;
    sourceId = state.sourceId;
    toIn = state.toIn;
    ip = state.ip;
}

void ForthInterpreter::includeFile(qint64 fileId)
{
    // The entry is held through its own pointer, so it stays valid when a nested inclusion makes
    // the openFiles vector grow.
    FileSource *entry = openFileSource(fileId);
    if (!entry)
        return;
    // The interpreter's place in the code that runs the inclusion is kept too, so the words after
    // it in a definition still run.
    struct Restore {
        ForthInterpreter &forth;
        qint64 fileId;
        InputState saved;
        // Runs on a normal end and when an exception passes. The saved state was taken before
        // sourceId and source are replaced below.
        ~Restore()
        {
            forth.closeFile(fileId);
            forth.restoreInput(saved);
        }
    } restore{*this, fileId, saveInput()};
    sourceId = fileId;
    source = entry;
    // Loads the first line, as interpret begins by parsing and refills only when no word is left.
    entry->refill(*this);
    interpret();
}

void ForthInterpreter::includePath(const QString &path)
{
    const auto [fileId, error] = openFile(path, "r");
    if (error != 0) {
        if (messages)
            messages->writeLine(QStringLiteral("i/o error: %1").arg(error));
        return;
    }
    includeFile(fileId);
}

Source &ForthInterpreter::input() const
{
    if (!source)
        throw ForthException(ForthException::OutOfContext);
    return *source;
}

// Looks in the locals, then the search order, and only then tries a number, so a word named 10
// hides the number 10, and a local hides any word of the same name.
void ForthInterpreter::interpretWord(const QString &word)
{
    PCFA *found = locals ? locals->find(word) : nullptr;
    if (!found)
        found = findWord(word);
    if (found) {
        // Immediate words run even while compiling, which lets them act on the open definition.
        if (state == 0 || found->isImmediate())
            runCode(found);
        else
            compileToken(make<PCall>(found));
        return;
    }
    ForthCell number;
    if (!convertNumber(word, number))
        throw ForthException(ForthException::UndefinedWord, word);
    if (state == 0)
        dataStack.push(number);
    else
        compileToken(make<PLiteralChild>(number));
}

QString ForthInterpreter::interpret()
{
    // A line starts afresh, but an include inside it shares its step count and interrupt.
    if (interpretNesting == 0) {
        steps = 0;
        interruptRequested = false;
        nextCheck.store(1, std::memory_order_relaxed);
    }
    const NestingGuard guard(interpretNesting);
    toIn = 0;
    ip = nullptr;
    try {
        for (;;) {
            const QString word = parseWord(*this, ' ', true, false);
            // An empty word means the line is used up; the loop ends normally only when the source
            // has no further line.
            if (word.isEmpty()) {
                if (!input().refill(*this))
                    return QString();
                continue;
            }
            ip = nullptr;
            interpretWord(word);
        }
    } catch (const ForthException &e) {
        const QString text = e.text();
        if (messages)
            messages->writeLine(text);
        // Back to interpreting with no open definition, so the next line does not go on compiling
        // into the failed one.
        state = 0;
        definition = nullptr;
        locals = nullptr;
        // Set only if the error came inside a colon definition; otherwise the control stack is
        // left alone.
        if (controlStackBeforeDefinition) {
            controlStack.restore(*controlStackBeforeDefinition);
            controlStackBeforeDefinition.reset();
        }
        if (enteredAtDoes) {
            // Gives the name back to the word it had before the DOES> part began, or to none if
            // previous is null.
            enteredAtDoes->wordList->restore(enteredAtDoes->name, enteredAtDoes->previous);
            enteredAtDoes.reset();
        }
        return text;
    }
}
