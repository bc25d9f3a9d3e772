// Values shown through a type interpretation document: lists (bounded, circular ones ended), a
// red-black tree walked in order, a chunked queue, strings through a data pointer, tuples with
// their field numbers, expressions and one type shown as another, over a program built at test
// time whose initialised data is the target's memory.
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "Expression.h"
#include "MemorySnapshotEvaluator.h"
#include "VariableListBuilder.h"
#include "XMLDocument.h"
#include "XMLElement.h"

#include <QStandardPaths>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The counts disagree with the data on purpose of the cases below: longList claims 99 nodes for a
// chain of three, ring claims 50 for a loop of two, and whole claims 5000 characters for eleven.
// Alias has the same layout as List, so expressions that cast to List fit it too. The root t2 has
// parent 0, which ends the tree walk.
const char *const containerProgram = R"(struct Node { int value; struct Node *next; };
struct Node n3 = {3, 0}, n2 = {2, &n3}, n1 = {1, &n2};
extern struct Node ring1;
struct Node ring2 = {20, &ring1}, ring1 = {10, &ring2};
struct List { struct Node *first; int count; };
struct List list = {&n1, 3}, ring = {&ring1, 50}, longList = {&n1, 99};
struct Alias { struct Node *first; int count; };
struct Alias alias = {&n1, 2};
struct Text { const char *data; int length; };
struct Text hello = {"hello world", 5}, empty = {"unseen", 0}, whole = {"hello world", 5000};
struct Pair { int first; int second; };
struct Pair pair = {4, 9};
struct Wrapper { struct Pair inner; };
struct Wrapper wrapper = {{7, 8}};
struct Tree { struct Tree *left, *right, *parent; int key; };
struct Tree t1, t2, t3;
struct Tree t2 = {&t1, &t3, 0, 2}, t1 = {0, 0, &t2, 1}, t3 = {0, 0, &t2, 3};
struct Set { struct Tree *leftmost; };
struct Set set = {&t1};
int c0[2] = {1, 2}, c1[2] = {3, 4};
int *chunks[2] = {c0, c1};
struct Deque { int *start; int **map; int count; };
struct Deque deque = {c0, chunks, 4};
int main(void) { return list.count + alias.count + hello.length + pair.first + set.leftmost->key + deque.count; }
)";

// The steps of 4 in Deque are the target's int and pointer sizes, and ChunkSize is two ints in
// bytes. Pair names second before first, while the expected rows come in name order.
const char *const interpretations = R"xml(<Types>
<List Name="List" Head="((struct List *)HEAD)->first" Data="((struct Node *)CURRENT)->value"
      Next="((struct Node *)CURRENT)->next" Length="((struct List *)HEAD)->count"/>
<Type Name="Alias" Type="List"/>
<String Name="Text" Data="*((struct Text *)HEAD)->data" Length="((struct Text *)HEAD)->length"/>
<Tuple Name="Pair" second="((struct Pair *)HEAD)->second" first="((struct Pair *)HEAD)->first" index="$(N)"/>
<Expr Name="Wrapper" Expr="((struct Wrapper *)HEAD)->inner"/>
<RBTree Name="Set" Head="((struct Set *)HEAD)->leftmost" Data="((struct Tree *)CURRENT)->key"
        Left="((struct Tree *)CURRENT)->left" Right="((struct Tree *)CURRENT)->right"
        Parent="((struct Tree *)CURRENT)->parent"/>
<Deque Name="Deque" Head="((struct Deque *)HEAD)->start" Data="*(int *)CURRENT" Next="CURRENT + 4"
       ChunkSize="8" ChunkMap="((struct Deque *)HEAD)->map" ChunkData="*(unsigned *)CURRENT"
       ChunkNext="CURRENT + 4" Length="((struct Deque *)HEAD)->count"/>
</Types>)xml";

// Rows as "name=value", groups opened with "[" and closed with "]".
class InterpretedRows : public VariableListBuilder
{
public:
    void *addValue(const QString &name, const QString &, const ExpressionValue &value, const QString &,
                  const QString &) override
    {
        rows << name + QLatin1Char('=') + value.toString();
        return nullptr;
    }
    int beginArray(const QString &name, const QString &, const ExpressionValue &value, const QString &,
                   const QString &, uint64_t) override
    {
        rows << QLatin1Char('[') + name + QLatin1Char('=') + value.toString();
        // The handle carries nothing: the end calls ignore it, and the nesting can be read from
        // the order of the rows.
        return 0;
    }
    int beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &, const QString &,
                    uint32_t) override
    {
        // The structure's own value is left out, so an interpreted list opens as "[list=<List>"
        // and a plain structure as "[list".
        rows << QLatin1Char('[') + name;
        return 0;
    }
    void endArray(int) override { rows << QStringLiteral("]"); }
    void endStruct(int) override { rows << QStringLiteral("]"); }
    QStringList rows;
};

// Evaluates over the image of the built program, with a replaceable interpretation document,
// collected messages and one address that can be made unreadable. It works on pointers into the
// ElfDwarfFile, which therefore has to outlive it.
class InterpretingSnapshot : public MemorySnapshotEvaluator
{
public:
    InterpretingSnapshot(ElfDwarfFile &file) : MemorySnapshotEvaluator(file.dwarf.get())
    {
        addProgramImage(file.elf.get());
    }
    // Reads through document, so useDocument has to come before the first listing.
    XMLElement *visualiserDocument() override { return document->root; }
    bool useDocument(const char *text)
    {
        // The previous document is destroyed here, while expressions already parsed stay in the
        // evaluator's cache.
        document = std::make_unique<XMLDocument>();
        return document->parse(text);
    }
    void outputMessage(const QString &text) override { messages << text; }
    // With the initial 0 every address except null is readable.
    bool isReadableAddress(uint64_t address) override { return address != restricted; }

    QStringList rowsOf(const char *global)
    {
        InterpretedRows rows;
        // The reference returned by lookupSymbol is a temporary that lives until the call ends, so
        // the pointer taken from it is valid throughout.
        listVariable(global, global, lookupSymbol(global).get(), &rows);
        return rows.rows;
    }

    std::unique_ptr<XMLDocument> document;
    QStringList messages;
    uint64_t restricted = 0;
};

class TypeInterpreterTest : public ::testing::Test
{
protected:
    // The program is built once for the whole suite. Without the compiler elf stays null, and
    // SetUp skips each test.
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
            return;
        elf = new QString(buildArmProgram("containers", containerProgram, {"-g", "-O0"}));
    }
    static void TearDownTestSuite()
    {
        delete elf;
        elf = nullptr;
    }
    void SetUp() override
    {
        if (!elf)
            GTEST_SKIP() << "arm-none-eabi-gcc is needed";
        // The compiler was found, so an empty path is a failure and not a reason to skip.
        ASSERT_FALSE(elf->isEmpty());
        file = std::make_unique<ElfDwarfFile>(Path(*elf));
        file->open(true, 0, false, false, false, 0);
        ASSERT_TRUE(file->dwarf);
        // A new evaluator for each test, so messages, the restricted address and the write count
        // start afresh.
        snapshot = std::make_unique<InterpretingSnapshot>(*file);
        ASSERT_TRUE(snapshot->useDocument(interpretations));
    }

    static QString *elf;
    std::unique_ptr<ElfDwarfFile> file;
    // Declared after file, so it is destroyed first, while the data it points to still exists.
    std::unique_ptr<InterpretingSnapshot> snapshot;
};

QString *TypeInterpreterTest::elf = nullptr;

} // namespace

TEST_F(TypeInterpreterTest, EveryKindListsItsRows)
{
    const struct { const char *global; QStringList rows; } cases[] = {
        {"list", {"[list=<List>", "0=1", "1=2", "2=3", "]"}},
        // The chain is followed only as far as it goes.
        {"longList", {"[longList=<List>", "0=1", "1=2", "2=3", "]"}},
        {"alias", {"[alias=<List>", "0=1", "1=2", "]"}},
        {"hello", {"hello=\"hello\""}},
        {"empty", {"empty=\"\""}},
        {"whole", {"whole=\"hello world\""}},
        // Fields in the order of their names, numbered from -1 with "Name" counted.
        {"pair", {"[pair", "first=4", "index=1", "second=9", "]"}},
        // The inner pair is a tuple itself.
        {"wrapper", {"[wrapper", "first=7", "index=1", "second=8", "]"}},
        {"set", {"[set=<Set>", "0=1", "1=2", "2=3", "]"}},
        {"deque", {"[deque=<Deque>", "0=1", "1=2", "2=3", "3=4", "]"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(snapshot->rowsOf(c.global), c.rows) << c.global;
    // No expression of the document may have failed to parse on the way, even where the rows came
    // out right.
    EXPECT_TRUE(snapshot->messages.isEmpty()) << snapshot->messages.join('\n').toStdString();
    EXPECT_EQ(snapshot->writes, 0);
}

// The object claims 50 nodes, so the set of visited nodes ends this walk and not the length.
TEST_F(TypeInterpreterTest, CircularListEndsAtTheFirstNodeMetAgain)
{
    EXPECT_EQ(snapshot->rowsOf("ring"), QStringList({"[ring=<List>", "0=10", "1=20", "]"}));
}

TEST_F(TypeInterpreterTest, RestrictedNodeEndsTheWalk)
{
    // The third node is refused before its value is read: the list ends quietly after two rows
    // instead of failing.
    snapshot->restricted = snapshot->lookupSymbol("n3")->address;
    EXPECT_EQ(snapshot->rowsOf("list"), QStringList({"[list=<List>", "0=1", "1=2", "]"}));
}

// Without Head the walk starts at the list object itself, and each step adds 1 to the address.
TEST_F(TypeInterpreterTest, WalkWithoutLengthStopsAtTheDefaultLimit)
{
    // A "Next" that never repeats a node and never reaches 0.
    ASSERT_TRUE(snapshot->useDocument("<Types><List Name=\"List\" Data=\"CURRENT\" Next=\"CURRENT + 1\"/></Types>"));
    const QStringList rows = snapshot->rowsOf("list");
    // The 256 rows plus the opening and the closing one make 258.
    EXPECT_EQ(rows.size(), DwarfExpressionEvaluator::defaultWalkLimit + 2);
    // The row before the closing bracket has index 255, and its value is the start address after
    // 255 steps.
    EXPECT_EQ(rows.value(rows.size() - 2), QStringLiteral("255=%1").arg(
                                                 snapshot->lookupSymbol("list")->address + 255));
}

TEST_F(TypeInterpreterTest, InterpretationsOnlyRead)
{
    // A store through an interpretation fails and nothing reaches the target.
    ASSERT_TRUE(snapshot->useDocument("<Types><List Name=\"List\" Data=\"((struct Node *)CURRENT)->value = 5\""
                                      " Next=\"((struct Node *)CURRENT)->next\"/></Types>"));
    try {
        // The store is attempted at the first node, and the exception passes through the listing
        // to the caller.
        snapshot->rowsOf("list");
        ADD_FAILURE() << "the store was evaluated";
    } catch (const ParserException &error) {
        EXPECT_EQ(error.text(), QStringLiteral("a type interpretation cannot change the target"));
    }
    EXPECT_EQ(snapshot->writes, 0);
    // The parsed texts in the cache keep their names, not the last node's address.
    ASSERT_TRUE(snapshot->useDocument(interpretations));
    // Listing once evaluates the data expression with CURRENT set to real node addresses, which is
    // what the check needs to have happened.
    snapshot->rowsOf("list");
    // The text is the same as the Data attribute of List, so the cache returns the very expression
    // the walk has just used.
    Expression *data = snapshot->parseCached("((struct Node *)CURRENT)->value", nullptr, true);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->toString().contains("CURRENT")) << data->toString().toStdString();
}

// Covers two different outcomes: an attribute that does not parse makes the element decline with a
// message, while a tuple field that names its own object throws.
TEST_F(TypeInterpreterTest, UnparsableExpressionsDeclineAndReport)
{
    ASSERT_TRUE(snapshot->useDocument("<Types><List Name=\"List\" Data=\"((\" Next=\"0\"/>"
                                         "<Tuple Name=\"Pair\" self=\"$(E)\"/></Types>"));
    // The list declines, so the structure is shown by its type.
    EXPECT_EQ(snapshot->rowsOf("list").value(0), QStringLiteral("[list"));
    // One message, from Data alone: the Next of this list parses.
    ASSERT_EQ(snapshot->messages.size(), 1);
    EXPECT_TRUE(snapshot->messages[0].startsWith("parsing (( caused exception ")) << snapshot->messages[0].toStdString();
    InterpretedRows rows;
    try {
        // The attribute self expands to "pair", the same text as the expression being listed.
        snapshot->listVariable("pair", "pair", snapshot->lookupSymbol("pair").get(), &rows);
        ADD_FAILURE() << "a tuple field naming the object itself was expanded";
    } catch (const ParserException &error) {
        EXPECT_EQ(error.text(), QStringLiteral("tuple expression for self same as pair"));
    }
}
