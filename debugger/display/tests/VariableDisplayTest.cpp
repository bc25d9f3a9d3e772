// Displays over made-up types and a few bytes of memory: element names of arrays, pointers
// followed to their targets, depth limits of self-linked structures, member names and the builder's
// say in how much of an array is shown.
#include "OfflineDwarfTypeQueries.h"
#include "QtPrinters.h"
#include "MemorySnapshotEvaluator.h"
#include "TextVariableView.h"
#include "VariableListBuilder.h"

#include <gtest/gtest.h>

namespace {

// Rows in order; pointers are followed (mode 1) and arrays reduced to `arrayCount` when set.
class OrderedRowBuilder : public VariableListBuilder
{
public:
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                  const QString &location) override
    {
        names << name;
        locations << location;
        expressions << expression;
        values << value.toString();
        types << type;
        return nullptr;
    }
    int isStringType(const QString &, const QString &, uint64_t, int &) override { return pointerMode; }
    int isCharArrayType(const QString &, const QString &, int &, int &count) override
    {
        if (arrayCount >= 0)
            count = arrayCount;
        return arrayMode;
    }
    QStringList names, expressions, values, types, locations;
    int pointerMode = 0;
    int arrayMode = 2;
    int arrayCount = -1;
};

// Memory at 0x1000 holding the bytes 0, 1, 2, ... and a self-linked node at 0x2000.
class DisplayScratch : public MemorySnapshotEvaluator
{
public:
    using DwarfExpressionEvaluator::makeVariable;
    DisplayScratch()
    {
        QByteArray counting(256, 0);
        for (int i = 0; i < 256; ++i)
            counting[i] = char(i);
        QByteArray node(8, 0);
        node[0] = 0x00, node[1] = 0x20;
        QByteArray unreadable(4, 0);
        unreadable[2] = 0x09;
        regions = {{0x1000, counting}, {0x2000, node}, {0x3000, QByteArray(1500, 'a') + '\0'}, {0x4000, unreadable}};
    }
    // Beyond the first 64 KiB nothing is mapped.
    bool isReadableAddress(uint64_t address) override { return address < 0x10000; }
    DwarfDebuggingInformationEntry *make(uint32_t tag, const char *name = nullptr,
                                         DwarfDebuggingInformationEntry *type = nullptr,
                                         DwarfDebuggingInformationEntry *parent = nullptr)
    {
        return testTypeEntry(*this, tag, name, type, parent);
    }
    DwarfDebuggingInformationEntry *base(const char *name) { return types->baseTypeNamed(name); }
    void show(DwarfDebuggingInformationEntry *type, uint64_t address, OrderedRowBuilder &rows)
    {
        auto variable = makeVariable(DebugMarkerType::DataSpace, address, type, 0, int32_t(typeSize(type)));
        listVariable(QStringLiteral("v"), QStringLiteral("v"), variable.get(), &rows);
    }
    // The text the console's print command gives for a variable of the type at the address, with
    // its type before it.
    QString printed(DwarfDebuggingInformationEntry *type, uint64_t address)
    {
        TextVariableView view(16, 0, true, true, true, true, QStringLiteral("%g"), true, false, false);
        view.setTopLevelNames(false);
        view.setGdbPrintForms(true);
        auto variable = makeVariable(DebugMarkerType::DataSpace, address, type, 0, int32_t(typeSize(type)));
        listVariable(QStringLiteral("v"), QStringLiteral("v"), variable.get(), &view);
        view.end();
        return view.text();
    }
    // A null pointer held as a plain value.
    void showNull(DwarfDebuggingInformationEntry *pointer, OrderedRowBuilder &rows)
    {
        auto zero = makeVariable(DebugMarkerType::Computed, 0, pointer, 0, 4);
        listVariable(QStringLiteral("p"), QStringLiteral("p"), zero.get(), &rows);
    }
};

TEST(VariableDisplayTest, ArrayElementNames)
{
    DisplayScratch d;
    DwarfDebuggingInformationEntry *matrix = d.make(0x01, nullptr, d.base("unsigned char"));
    testEntryNumber(d.make(0x21, nullptr, nullptr, matrix), 0x2f, 1);
    testEntryNumber(d.make(0x21, nullptr, nullptr, matrix), 0x2f, 2);
    OrderedRowBuilder rows;
    d.show(matrix, 0x1000, rows);
    ASSERT_EQ(rows.names.size(), 7);
    EXPECT_EQ(rows.types[0], QStringLiteral("unsigned char[2][3]"));
    EXPECT_EQ(rows.names[5], QStringLiteral("[1][1]"));
    EXPECT_EQ(rows.expressions[5], QStringLiteral("v[1][1]"));
    EXPECT_EQ(rows.values[5], QStringLiteral("4"));

    DwarfDebuggingInformationEntry *fromOne = d.make(0x01, nullptr, d.base("short"));
    DwarfDebuggingInformationEntry *range = d.make(0x21, nullptr, nullptr, fromOne);
    testEntryNumber(range, 0x22, 1);
    testEntryNumber(range, 0x2f, 100);
    OrderedRowBuilder reduced;
    reduced.arrayCount = 10;
    DwarfDebuggingInformationEntry *holder = d.make(0x13, "Holder");
    testEntryNumber(holder, 0x0b, 204);
    d.make(0x0d, "a", fromOne, holder);
    DwarfDebuggingInformationEntry *after = d.make(0x0d, "after", d.base("unsigned char"), holder);
    testEntryNumber(after, 0x38, 200);
    d.show(holder, 0x1000, reduced);
    EXPECT_EQ(reduced.names[2], QStringLiteral("[1]"));
    EXPECT_EQ(reduced.expressions[2], QStringLiteral("v.a[1]"));
    EXPECT_EQ(reduced.names.size(), 2 + 10 + 1);
    EXPECT_EQ(reduced.values.last(), QStringLiteral("200"));
}

TEST(VariableDisplayTest, PointersStructuresAndDepth)
{
    DisplayScratch d;
    DwarfDebuggingInformationEntry *node = d.make(0x13, "Node");
    testEntryNumber(node, 0x0b, 8);
    DwarfDebuggingInformationEntry *link = d.make(0x0f, nullptr, node);
    d.make(0x0d, "next", link, node);
    DwarfDebuggingInformationEntry *hidden = d.make(0x0d, "_vptr.Node", d.base("int"), node);
    testEntryNumber(hidden, 0x38, 4);
    OrderedRowBuilder followed;
    followed.pointerMode = 1;
    d.show(link, 0x2000, followed);
    // Each step through the self-link nests deeper until the display stops.
    EXPECT_GT(followed.names.size(), 20);
    EXPECT_LT(followed.names.size(), 400);
    EXPECT_TRUE(followed.names.contains(QStringLiteral("_vptr$Node")));
    EXPECT_EQ(followed.expressions[1], QStringLiteral("v->next"));
    EXPECT_EQ(d.writes, 0);

    OrderedRowBuilder restricted;
    restricted.pointerMode = 1;
    d.showNull(link, restricted);
    EXPECT_EQ(restricted.values, QStringList{QStringLiteral("Restricted Memory Address 0x0")});
    EXPECT_EQ(restricted.types, QStringList{QStringLiteral("Node*")});
}

TEST(VariableDisplayTest, ClassesDerivingFromEachOtherEnd)
{
    DisplayScratch d;
    DwarfDebuggingInformationEntry *first = d.make(0x02, "First");
    DwarfDebuggingInformationEntry *second = d.make(0x02, "Second");
    testEntryNumber(first, 0x0b, 4);
    testEntryNumber(second, 0x0b, 4);
    d.make(0x1c, nullptr, second, first);
    d.make(0x1c, nullptr, first, second);
    OrderedRowBuilder rows;
    d.show(first, 0x1000, rows);
    // Each base opens one level deeper, until the depth bound ends the nesting.
    ASSERT_GT(rows.names.size(), 2);
    EXPECT_EQ(rows.names.mid(0, 3), (QStringList{"v", "Second", "First"}));
    EXPECT_LE(rows.names.size(), 100);
}

TEST(VariableDisplayTest, TextsOfArraysAndPointers)
{
    DisplayScratch d;
    DwarfDebuggingInformationEntry *line = d.make(0x01, nullptr, d.base("char"));
    testEntryNumber(d.make(0x21, nullptr, nullptr, line), 0x2f, 1499);
    OrderedRowBuilder array;
    array.arrayMode = 3;
    d.show(line, 0x3000, array);
    // The whole array is its text, not only its first kilobyte.
    EXPECT_EQ(array.values, QStringList{QLatin1Char('"') + QString(1500, QLatin1Char('a')) + QLatin1Char('"')});

    DwarfDebuggingInformationEntry *text = d.make(0x0f, nullptr, d.base("char"));
    OrderedRowBuilder unmapped;
    unmapped.pointerMode = 3;
    d.show(text, 0x4000, unmapped);
    EXPECT_EQ(unmapped.values, QStringList{QStringLiteral("Memory read failure")});
    EXPECT_EQ(unmapped.types, QStringList{QStringLiteral("char *")});

    OrderedRowBuilder null;
    null.pointerMode = 3;
    d.showNull(text, null);
    EXPECT_EQ(null.values, QStringList{QStringLiteral("0")});
    EXPECT_EQ(null.types, QStringList{QStringLiteral("char*")});
}

// An array of a typedef of char is an array of that type, element by element; an array of char
// itself is its text.
TEST(VariableDisplayTest, OnlyAnArrayOfACharacterTypeIsItsText)
{
    DisplayScratch d;
    DwarfDebuggingInformationEntry *alias = d.make(0x16, "CHAR", d.base("char"));
    for (const auto &[element, text] : {std::pair{d.base("char"), "char * \"abcd\""},
                                        {alias, "CHAR[4] [char 0x61, char 0x62, char 0x63, char 0x64]"}}) {
        DwarfDebuggingInformationEntry *array = d.make(0x01, nullptr, element);
        testEntryNumber(d.make(0x21, nullptr, nullptr, array), 0x2f, 3);
        EXPECT_EQ(d.printed(array, 0x1061), QLatin1String(text));
    }
}

// A reference prints as a pointer to what it refers to: its address, with the pointer's type.
TEST(VariableDisplayTest, AReferencePrintsAsAPointer)
{
    DisplayScratch d;
    for (uint32_t tag : {0x10u, 0x42u})
        EXPECT_EQ(d.printed(d.make(tag, nullptr, d.base("int")), 0x2000), QLatin1String("int* 0x00002000")) << tag;
}

TEST(VariableDisplayTest, FunctionShowsItsAddressAsLocation)
{
    DisplayScratch d;
    DwarfDebuggingInformationEntry *function = d.make(0x2e, "tick", d.base("int"));
    auto value = d.makeVariable(DebugMarkerType::Computed, 0x1000, function, 0, 4);
    OrderedRowBuilder rows;
    d.listVariable(QStringLiteral("tick"), QStringLiteral("tick"), value.get(), &rows);
    ASSERT_EQ(rows.names.size(), 1);
    EXPECT_EQ(rows.types[0], QStringLiteral("int()"));
    EXPECT_EQ(rows.locations[0], QStringLiteral("0x00001000"));
}

} // namespace
