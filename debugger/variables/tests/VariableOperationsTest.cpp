// Pointer arithmetic, slices, artificial arrays, bit-field members, stores and uncovered location lists over
// made-up entries and a few bytes of memory.
#include "OfflineDwarfTypeQueries.h"
#include "QtPrinters.h"
#include "MemorySnapshotEvaluator.h"
#include "VariableListBuilder.h"
#include "debugger/expressions/OptimizedOutException.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Memory at 0x1000: 64 bytes counting up from 0; a pointer to 0x2000 at 0x1000.
class ScratchVariables : public MemorySnapshotEvaluator
{
public:
    ScratchVariables()
    {
        QByteArray bytes(64, 0);
        for (int i = 0; i < 64; ++i)
            bytes[i] = char(i);
        // Little-endian 0x2000. It replaces the first four counting bytes, so byte 1 reads 0x20
        // and byte 2 reads 0; the counting pattern holds from byte 4 on.
        bytes[0] = 0x00, bytes[1] = 0x20, bytes[2] = 0, bytes[3] = 0;
        regions = {{0x1000, bytes}, {0x2000, QByteArray(64, 0)}};
    }
    DwarfDebuggingInformationEntry *make(uint32_t tag, const char *name = nullptr,
                                         DwarfDebuggingInformationEntry *type = nullptr,
                                         DwarfDebuggingInformationEntry *parent = nullptr)
    {
        return testTypeEntry(*this, tag, name, type, parent);
    }
    // The DWARF upper bound is inclusive, so an array of 8 stores 7. The subrange must be a child
    // of the array entry, and each further subrange added to it makes another dimension.
    DwarfDebuggingInformationEntry *array(DwarfDebuggingInformationEntry *element, uint64_t count)
    {
        DwarfDebuggingInformationEntry *a = make(0x01, nullptr, element);
        testEntryNumber(make(0x21, nullptr, nullptr, a), 0x2f, count - 1);
        return a;
    }
    // The object's size is taken from its type. Tests whose type entry has no byte size set the
    // size themselves afterwards.
    std::shared_ptr<VarInfo> at(uint64_t address, DwarfDebuggingInformationEntry *type)
    {
        return makeVariable(DebugMarkerType::DataSpace, address, type, 0, int32_t(typeSize(type)));
    }
    // The cast is valid only for values whose marker object is a VarInfo, as the operations tested
    // here return.
    VarInfo *result(const ExpressionValue &value) { return static_cast<VarInfo *>(value.markerObject()); }
    DwarfDebuggingInformationEntry *base(const char *name) { return types->baseTypeNamed(name); }
};

TEST(VariableOperationsTest, PointerArithmeticAndSlices)
{
    ScratchVariables v;
    auto chars = v.at(0x1000, v.array(v.base("char"), 8));
    // An array operand steps from its own address by element size: 3 chars give 0x1003, while 3
    // ints below give 0x100c.
    EXPECT_EQ(v.result(v.pointerAdd(chars.get(), 3))->address, 0x1003u);
    auto ints = v.at(0x1000, v.array(v.base("int"), 4));
    EXPECT_EQ(v.result(v.pointerAdd(ints.get(), 3))->address, 0x100cu);
    DwarfDebuggingInformationEntry *twelve = v.make(0x13, "Twelve");
    testEntryNumber(twelve, 0x0b, 12);
    // A pointer operand is read first: the word at 0x1000 holds 0x2000, and two steps of the
    // 12-byte structure add 24.
    auto pointer = v.at(0x1000, v.make(0x0f, nullptr, twelve));
    VarInfo *advanced = v.result(v.pointerAdd(pointer.get(), 2));
    // Since the operand is changed in place, it no longer describes the pointer stored at 0x1000
    // after this call.
    EXPECT_EQ(advanced, pointer.get()) << "the operand itself becomes the advanced pointer";
    EXPECT_EQ(advanced->address, 0x2000u + 24);
    EXPECT_EQ(advanced->kind, DebugMarkerType::Computed);
    auto word = v.at(0x1000, v.base("int"));

    auto ten = v.at(0x1000, v.array(v.base("short"), 10));
    // Both bounds are inclusive: 2 to 4 is three shorts, so the slice starts 4 bytes in and is 6
    // bytes long. The address stays that of the whole array and only the offset moves.
    VarInfo *slice = v.result(v.arraySlice(ten.get(), 2, 4));
    EXPECT_EQ(slice->offset, 4);
    EXPECT_EQ(slice->size, 6);
    EXPECT_EQ(v.typeName(slice->entry), QStringLiteral("short[]"));
    // Records just the values the listing reports, as expression=number, so that indexes and
    // contents are checked together.
    struct : VariableListBuilder
    {
        void *addValue(const QString &, const QString &expression, const ExpressionValue &value, const QString &,
                      const QString &) override
        {
            rows << expression + QLatin1Char('=') + QString::number(value.toUnsigned());
            return nullptr;
        }
        QStringList rows;
    } elements;
    v.listVariable(QStringLiteral("s"), QStringLiteral("s"), slice, &elements);
    // Bytes 4..9 of the counting memory: the elements keep their indexes in the whole array.
    EXPECT_EQ(elements.rows.mid(1), (QStringList{"s[2]=1284", "s[3]=1798", "s[4]=2312"}));

    // first@count: elements of the object's own type from its address on, indexed from 0.
    auto second = v.at(0x1000, v.base("short"));
    // Places the short at 0x1002. The extended array folds this offset into its address, so its
    // first element reads the zero bytes 2 and 3 and the next one bytes 4 and 5, 0x0504 or 1284.
    second->offset = 2;
    VarInfo *extended = v.result(v.artificialArray(second.get(), 3));
    EXPECT_EQ(extended->address, 0x1002u);
    EXPECT_EQ(extended->size, 6);
    EXPECT_EQ(v.typeName(extended->entry), QStringLiteral("short[]"));
    elements.rows.clear();
    v.listVariable(QStringLiteral("e"), QStringLiteral("e"), extended, &elements);
    EXPECT_EQ(elements.rows.mid(1), (QStringList{"e[0]=0", "e[1]=1284", "e[2]=1798"}));
    // Once the kind is changed to Register, this object no longer lies in data memory, which is
    // what extending it with @ requires.
    auto held = v.at(3, v.base("int"));
    held->kind = DebugMarkerType::Register;

    DwarfDebuggingInformationEntry *matrix = v.array(v.base("int"), 2);
    // The second dimension gives an element count instead of an upper bound, which DWARF also
    // allows.
    testEntryNumber(v.make(0x21, nullptr, nullptr, matrix), 0x37, 3);
    auto twoDimensions = v.at(0x1000, matrix);
    auto untyped = v.at(0x1000, v.make(0x01));
    // Each operation must throw with exactly this text. The last one asks for 0x40000000 ints,
    // which would take 2^32 bytes, more than an int32_t size can express.
    const struct { std::function<void()> operation; const char *error; } failures[] = {
        {[&] { v.arraySlice(ten.get(), 2, 1); }, "bad array slice"},
        {[&] { v.arraySlice(twoDimensions.get(), 0, 1); }, "array slice not supported on multi-dimensional arrays"},
        {[&] { v.arraySlice(word.get(), 0, 1); }, "not an array type"},
        {[&] { v.arraySlice(untyped.get(), 0, 1); }, "array untyped"},
        {[&] { v.pointerAdd(word.get(), 1); }, "not a pointer/array type"},
        {[&] { v.artificialArray(held.get(), 2); }, "only an object in memory can be extended with @"},
        {[&] { v.artificialArray(word.get(), 0x40000000); }, "an array of 1073741824 such elements is too large"},
    };
    for (const auto &f : failures) {
        try {
            f.operation();
            // Reached only when the operation returned without throwing; the message tells which
            // case it was.
            ADD_FAILURE() << f.error;
        } catch (const ParserException &e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(f.error));
        }
    }
}

TEST(VariableOperationsTest, MembersBitFieldsAndStores)
{
    ScratchVariables v;
    DwarfDebuggingInformationEntry *record = v.make(0x13, "Record");
    testEntryNumber(record, 0x0b, 8);
    DwarfDebuggingInformationEntry *field = v.make(0x0d, "field", v.base("unsigned short"), record);
    testEntryNumber(field, 0x0d, 3);
    // The position is counted in bits from the start of the record: 13 is one whole byte and 5
    // bits, which is why the located member has offset 1 and bit offset 5.
    testEntryNumber(field, 0x6b, 13);
    DwarfDebuggingInformationEntry *second = v.make(0x0d, "second", v.base("int"), record);
    testEntryNumber(second, 0x38, 4);
    auto object = v.at(0x1000, record);
    // The search starts at the record's first child and, on success, moves the object itself onto
    // the member.
    ASSERT_TRUE(v.locateMember(object.get(), record->firstChild, QStringLiteral("field"), nullptr, 0));
    EXPECT_EQ(object->bitOffset, 5);
    EXPECT_EQ(object->offset, 1);
    EXPECT_TRUE(object->dataBitOffset);
    // Byte 1 (0x20) shifted right by 5, three bits.
    EXPECT_EQ(v.valueOf(object.get()).toUnsigned(), 1u);
    // A fresh object is needed because the first one now stands for the bit-field.
    auto other = v.at(0x1000, record);
    ASSERT_TRUE(v.locateMember(other.get(), record->firstChild, QStringLiteral("second"), nullptr, 0));
    EXPECT_EQ(v.valueOf(other.get()).toUnsigned(), 0x07060504u);
    // The assignment hands back the stored value, and the write counter shows that it reached
    // memory exactly once.
    EXPECT_EQ(v.assign(other.get(), ExpressionValue::makeSigned(-2, 4)).toSigned(), -2);
    EXPECT_EQ(v.writes, 1);
    // An unknown name is reported by the return value, not by an exception; member() is the call
    // that throws.
    EXPECT_FALSE(v.locateMember(v.at(0x1000, record).get(), record->firstChild, QStringLiteral("none"), nullptr, 0));

    DwarfDebuggingInformationEntry *either = v.make(0x17, "Either");
    testEntryNumber(either, 0x0b, 4);
    auto united = v.at(0x1010, either);
    v.assign(united.get(), ExpressionValue::makeUnsigned(7, 4));
    EXPECT_EQ(v.writes, 1) << "storing into a union writes nothing";

    // The table pointer of an object whose first base has none sits in a later base.
    DwarfDebuggingInformationEntry *plainBase = v.make(0x13, "Plain");
    v.make(0x0d, "value", v.base("int"), plainBase);
    DwarfDebuggingInformationEntry *polymorphic = v.make(0x13, "Polymorphic");
    DwarfDebuggingInformationEntry *table = v.make(0x0d, "_vptr", v.base("unsigned int"), polymorphic);
    // The artificial flag marks this member as made by the compiler, and it sits 8 bytes into its
    // structure.
    testEntryNumber(table, 0x34, 1);
    testEntryNumber(table, 0x38, 8);
    DwarfDebuggingInformationEntry *derived = v.make(0x13, "Derived");
    // Neither base entry has a location, so both count as lying at the start of the object and the
    // table pointer is read at 0x1008.
    v.make(0x1c, nullptr, plainBase, derived);
    v.make(0x1c, nullptr, polymorphic, derived);
    auto instance = v.at(0x1000, derived);
    // The derived type has no byte size, so the object's extent is given by hand.
    instance->size = 16;
    // artificialMemberValue takes no object argument; it works on the variable pushed here, so
    // this guard must stay in scope for both calls.
    PushedVariable pushed(&v, instance.get());
    EXPECT_EQ(v.artificialMemberValue(0, derived), 0x0b0a0908u);
    // A type without an artificial member gives 0 and does not throw.
    EXPECT_EQ(v.artificialMemberValue(0, plainBase), 0u);
}

TEST(VariableOperationsTest, IndexesMembersAndAddresses)
{
    ScratchVariables v;
    DwarfDebuggingInformationEntry *matrix = v.array(v.base("int"), 2);
    // An upper bound of 2 makes three columns, so the matrix has 2 rows of 3 ints.
    testEntryNumber(v.make(0x21, nullptr, nullptr, matrix), 0x2f, 2);
    auto a = v.at(0x1000, matrix);
    // One index on a matrix leaves a row of 12 bytes; indexing that row adds 2 * 4, so the cell
    // lies at 12 + 8 = 20.
    VarInfo *row = v.result(v.index(a.get(), 1));
    EXPECT_EQ(v.typeSize(row->entry), 12u);
    VarInfo *cell = v.result(v.index(row, 2));
    EXPECT_EQ(cell->offset, 20);
    EXPECT_EQ(v.typeName(cell->entry), QStringLiteral("int"));
    EXPECT_EQ(a->offset, 0) << "indexing leaves the array itself alone";

    DwarfDebuggingInformationEntry *fromOne = v.make(0x01, nullptr, v.base("short"));
    DwarfDebuggingInformationEntry *range = v.make(0x21, nullptr, nullptr, fromOne);
    // With a lower bound of 1 the first element has index 1, so the bound must be subtracted
    // before scaling or the offset would be 2.
    testEntryNumber(range, 0x22, 1);
    testEntryNumber(range, 0x2f, 4);
    EXPECT_EQ(v.result(v.index(v.at(0x1000, fromOne).get(), 1))->offset, 0);

    DwarfDebuggingInformationEntry *point = v.make(0x13, "Point");
    testEntryNumber(point, 0x0b, 8);
    v.make(0x0d, "x", v.base("int"), point);
    testEntryNumber(v.make(0x0d, "y", v.base("int"), point), 0x38, 4);
    auto p = v.at(0x1000, v.make(0x0f, nullptr, point));
    // Member access on a pointer follows it: the word at 0x1000 leads to 0x2000 and y adds 4.
    // Address and offset are summed because the location is split between them.
    VarInfo *y = v.result(v.member(p.get(), QStringLiteral("y")));
    EXPECT_EQ(y->address + uint64_t(y->offset), 0x2004u);
    try {
        v.member(p.get(), QStringLiteral("z"));
        ADD_FAILURE();
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), QStringLiteral("unknown field z in type Point"));
    }
    // A structure known by its typedef is named by it, as its variables are declared.
    DwarfDebuggingInformationEntry *anonymous = v.make(0x13);
    v.make(0x0d, "x", v.base("int"), anonymous);
    try {
        v.member(v.at(0x1000, v.make(0x16, "point_t", anonymous)).get(), QStringLiteral("z"));
        ADD_FAILURE();
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), QStringLiteral("unknown field z in type point_t"));
    }
    // The cell is a plain int and has no members; y, on the next line, is an int too and cannot be
    // indexed.
    EXPECT_THROW(v.member(cell, QStringLiteral("x")), ParserException);
    EXPECT_THROW(v.index(y, 0), ParserException);
    // Taking the address folds the offset in, so the new pointer value is 0x2004 with nothing left
    // over.
    VarInfo *address = v.result(v.addressOf(y));
    EXPECT_EQ(address->address, 0x2004u);
    EXPECT_EQ(v.typeName(address->entry), QStringLiteral("int*"));
    VarInfo reg(&v, 5, 1, false, 4);
    EXPECT_THROW(v.addressOf(&reg), ParserException);
    // The result is the 12 bytes of the row, itself carried in a 4-byte value whatever the
    // operand's size.
    EXPECT_EQ(v.sizeOf(row).toUnsigned(), 12u);
    EXPECT_EQ(v.sizeOf(row).byteSize(), 4);
}

TEST(VariableOperationsTest, LocationsOutsideTheirRange)
{
    ScratchVariables v;
    DwarfDebuggingInformationEntry *variable = v.make(0x34, "gone", v.base("long long"));
    // A location given as a section offset refers to a location list rather than an inline
    // expression, so the attribute is filled in field by field with the reference class.
    DwarfAttributeValue list;
    list.attribute = 0x02;
    list.form = 0x17;
    list.valueClass = DwarfReferenceClass;
    variable->addAttribute(list);
    // A list without an entry for the pc: the value is nowhere, never a made-up 0.
    EXPECT_THROW(v.variableInfo(variable), OptimizedOutException);
    static const uint8_t constant[] = {1, 2, 3};
    DwarfDebuggingInformationEntry *bytes = v.make(0x34, "bytes", v.array(v.base("char"), 3));
    // A constant value held in the debugging information has no place in target memory.
    testEntryBlock(bytes, 0x1c, constant, sizeof constant);
    auto held = v.variableInfo(bytes);
    // The negative size marks a value whose bytes are kept in hostBytes: 3 bytes give -3.
    EXPECT_EQ(held->size, -3);
    EXPECT_EQ(held->hostBytes, QByteArray("\x01\x02\x03", 3));
}

} // namespace

// Builds a base type from the two properties that reading and storing depend on. The encoding
// comes before the size in the arguments.
DwarfDebuggingInformationEntry *baseEntry(ScratchVariables &v, uint64_t encoding, uint64_t size)
{
    DwarfDebuggingInformationEntry *type = v.make(0x24, "scalar");
    testEntryNumber(type, 0x0b, size);
    testEntryNumber(type, 0x3e, encoding);
    return type;
}

TEST(VariableOperationsTest, BaseValuesByEncoding)
{
    ScratchVariables v;
    // Byte 8 would otherwise hold 8. It is set to 1 to give the bool cases a true value, while
    // byte 9 keeps 9 to show that nonzero is not enough.
    v.regions[0].second[8] = 1;
    const ExpressionValue address = v.valueOf(v.at(0x1004, baseEntry(v, 0x01, 4)).get());
    EXPECT_EQ(address.kind(), ExpressionValue::Unsigned) << "an address-encoded type reads unsigned";
    EXPECT_EQ(address.toUnsigned(), 0x07060504u);
    struct Case { uint64_t address; bool expected; } bools[] = {{0x1008, true}, {0x1002, false}, {0x1009, false}};
    for (const Case &c : bools) {
        const ExpressionValue value = v.valueOf(v.at(c.address, baseEntry(v, 0x02, 1)).get());
        EXPECT_EQ(value.kind(), ExpressionValue::Bool);
        EXPECT_EQ(value.toUnsigned() != 0, c.expected) << "a bool is true only when its byte is 1: " << c.address;
    }
    // Decimal floating point is not turned into a number: the read returns a value of kind None
    // without throwing.
    EXPECT_EQ(v.valueOf(v.at(0x1004, baseEntry(v, 0x0f, 4)).get()).kind(), ExpressionValue::None);

    // A store needs both the size and the encoding of its type; without either nothing is written.
    DwarfDebuggingInformationEntry *sizeOnly = v.make(0x24, "sized");
    testEntryNumber(sizeOnly, 0x0b, 4);
    DwarfDebuggingInformationEntry *encodingOnly = v.make(0x24, "encoded");
    testEntryNumber(encodingOnly, 0x3e, 0x07);
    for (DwarfDebuggingInformationEntry *type : {sizeOnly, encodingOnly}) {
        auto object = v.at(0x1020, type);
        // The type with only an encoding cannot supply a size, so it is set here; the store must
        // then be refused because of the type and not because the object is empty.
        object->size = 4;
        v.assign(object.get(), ExpressionValue::makeUnsigned(0xffffffffu, 4));
    }
    // Both the counter and the bytes are checked. The store that follows, with a complete type at
    // the same address, shows that this memory can be written.
    EXPECT_EQ(v.writes, 0);
    EXPECT_EQ(v.regions[0].second.mid(0x20, 4), QByteArray("\x20\x21\x22\x23", 4));
    v.assign(v.at(0x1020, baseEntry(v, 0x07, 4)).get(), ExpressionValue::makeUnsigned(0xffffffffu, 4));
    EXPECT_EQ(v.regions[0].second.mid(0x20, 4), QByteArray(4, char(0xff)));
}

TEST(VariableOperationsTest, EnumeratorsByNameAndNumber)
{
    ScratchVariables v;
    DwarfDebuggingInformationEntry *colour = v.make(0x04, "Colour");
    testEntryNumber(colour, 0x0b, 1);
    // This nameless enumerator comes before Five with the same value, so a lookup that stopped at
    // the first matching number would find no name.
    testEntryNumber(v.make(0x28, nullptr, nullptr, colour), 0x1c, 5);
    testEntryNumber(v.make(0x28, "Five", nullptr, colour), 0x1c, 5);
    testEntryNumber(v.make(0x28, "Seven", nullptr, colour), 0x1c, 7);
    testEntryNumber(v.make(0x28, "One", nullptr, colour), 0x1c, 1);
    DwarfAttributeValue minusTwo;
    minusTwo.attribute = 0x1c;
    minusTwo.form = 0x0d;
    minusTwo.valueClass = DwarfSignedClass;
    // The enumerator is stored as a 64-bit -2 but compared at the size of the enumeration: in one
    // byte it is 0xfe, shown as 254.
    minusTwo.value = uint64_t(-2);
    v.make(0x28, "MinusTwo", nullptr, colour)->addAttribute(minusTwo);
    // An enumeration without its own size reads an int and names nothing.
    DwarfDebuggingInformationEntry *unsized = v.make(0x04, "Unsized");
    testEntryNumber(v.make(0x28, "One", nullptr, unsized), 0x1c, 1);

    // A null text means no enumerator matches, and the value then stays a plain unsigned number.
    const struct { DwarfDebuggingInformationEntry *type; char stored; const char *text; uint64_t number; int size; } reads[] = {
        {colour, 1, "One (1)", 1, 1},
        {colour, 5, "Five (5)", 5, 1}, // a nameless enumerator is passed over
        {colour, char(0xfe), "MinusTwo (254)", 0xfe, 1},
        {colour, 2, nullptr, 2, 1},
        // A negative enumerator makes no other number signed.
        {colour, char(0xff), nullptr, 0xff, 1},
        {unsized, 1, nullptr, 1, 4},
    };
    // The enumeration without a size reads four bytes, so the three after the stored one are
    // cleared; otherwise 1 would read as 0x33323101.
    v.regions[0].second.replace(0x31, 3, QByteArray(3, 0));
    for (const auto &r : reads) {
        v.regions[0].second[0x30] = r.stored;
        const ExpressionValue value = v.valueOf(v.at(0x1030, r.type).get());
        SCOPED_TRACE(int(uint8_t(r.stored)));
        // A match changes the kind to String, but the number stays available as the payload.
        EXPECT_EQ(value.kind(), r.text ? ExpressionValue::String : ExpressionValue::Unsigned);
        if (r.text) {
            EXPECT_EQ(value.text(), QLatin1String(r.text));
        }
        EXPECT_EQ(value.payload(), r.number);
        EXPECT_EQ(value.byteSize(), r.size);
    }

    // A store accepts a bare name or the displayed form with its number. The name decides: "Seven
    // (9)" stores 7, not 9.
    struct Case { QString text; char stored; } writes[] = {
        {QStringLiteral("Seven"), 7}, {QStringLiteral("Five (5)"), 5}, {QStringLiteral("Seven (9)"), 7}};
    for (const Case &c : writes) {
        v.assign(v.at(0x1010, colour).get(), ExpressionValue::makeString(c.text, 1, 0));
        EXPECT_EQ(v.regions[0].second[0x10], c.stored) << c.text.toStdString();
        EXPECT_EQ(v.regions[0].second[0x11], 0x11) << "only the enumeration's own byte is written";
    }
}

TEST(VariableOperationsTest, VariableTextIsItsLocationAtTheOffset)
{
    ScratchVariables v;
    auto word = v.at(0x1000, v.base("int"));
    // The offset passed in is added to the object's address, so 0x1000 and 4 end in 1004. A null
    // object gives empty text.
    EXPECT_TRUE(v.variableText(word.get(), 4).endsWith(QStringLiteral("1004")));
    EXPECT_TRUE(v.variableText(nullptr, 0).isEmpty());
}
