/*
 * Evaluates a table of constant C expressions twice, once with the expression parser and once with
 * arm-none-eabi-gcc, and compares the results. The gcc side writes the rows into three static
 * arrays, compiles them to an object file and reads the folded numbers back from named sections.
 * The two sides are matched by position alone, so result i belongs to row i and the order of the
 * table must stay the same on both. How strictly a pair is compared depends on the row's Compare
 * value. Where the compiler is not installed, the test is skipped.
 */
#include "ElfFile.h"
#include "ElfSection.h"
#include "Endian.h"
#include "ParserException.h"
#include "SimpleExpressionParser.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Casts and sizeof with the types of the ARM EABI (plain char unsigned, long of 4 bytes), so typed
// C expressions can be compared with the cross compiler's own folding.
class ArmTypesParser : public SimpleExpressionParser
{
public:
    // The kind itself is the index, so the table must follow the order of SimpleType's kinds and
    // have an entry for each kind that can reach it.
    static int sizeOfSimple(const SimpleType &type)
    {
        static const int sizes[] = {1, 2, 4, 4, 8, 4, 8};
        return sizes[type.kind];
    }
    // Simple types are converted here with the target's sizes; other types fall through to the
    // base class.
    ExpressionValue cast(BaseType *type, const ExpressionValue &operand) override
    {
        auto *simple = dynamic_cast<SimpleType *>(type);
        if (!simple)
            return SimpleExpressionParser::cast(type, operand);
        const int size = sizeOfSimple(*simple);
        // Relies on the floating kinds coming last in the enum. A 4-byte result goes through float
        // first, so it is rounded to single precision as on the target.
        if (simple->kind >= SimpleType::Float)
            return ExpressionValue::makeFloating(size, size == 4 ? float(operand.toDouble()) : operand.toDouble());
        const uint64_t bits = operand.kind() == ExpressionValue::Floating ? uint64_t(operand.toSigned())
                                                                          : uint64_t(operand.toSigned());
        const bool isUnsigned = simple->isUnsigned || simple->kind == SimpleType::Char;
        // Cutting to the size comes before the sign is applied. (short)-70000 keeps the low 16
        // bits, 61072 or 0xEE90, which read as signed 2 bytes is -4464.
        const ExpressionValue cut = ExpressionValue::makeUnsigned(bits, size);
        return isUnsigned ? cut : ExpressionValue::makeSigned(cut.toSigned(), size);
    }
    ExpressionValue sizeOfType(BaseType *type) override
    {
        auto *simple = dynamic_cast<SimpleType *>(type);
        if (!simple)
            return SimpleExpressionParser::sizeOfType(type);
        // The result is itself a 4-byte unsigned number, like size_t on this target; the byte size
        // is compared too, so a wider one would fail.
        return ExpressionValue::makeUnsigned(uint64_t(sizeOfSimple(*simple)), 4);
    }
};

// Selects the check made for a row. SameType is handled by the default branch of the test's
// switch, and Refused must end in a ParserException before the switch is reached.
enum Compare {
    SameType,  // value and byte size as gcc has them
    Truth,     // gcc's int 0 or 1 from a comparison or logical operator
    LeftWidth, // gcc promotes; we keep the left operand's width, so the value is compared at it
    Refused,   // "?:" and ",": the expression language does not support them
};

struct Row
{
    // Used unchanged as C source and as parser input, so it has to be valid Latin-1 text for both,
    // except in refused rows, where gcc gets 0 instead.
    const char *text;
    Compare compare;
};

// Signed division truncates toward zero, so -7LL/2LL is -3 and -7LL%2LL is -1. In the mixed
// comparisons the 4-byte unsigned operand is widened to signed 8 bytes: (unsigned)-1LL<0LL
// compares 4294967295 with 0 and is false. A new row needs nothing else, since both sides walk
// this array.
const Row rows[] = {
    {"1LL+2LL*3LL", SameType},
    {"100LL/7LL*7LL+100LL%7LL", SameType},
    {"-7LL/2LL", SameType},
    {"-7LL%2LL", SameType},
    {"7LL%-2LL", SameType},
    {"-7LL/-2LL", SameType},
    {"-7LL%-2LL", SameType},
    {"(-9LL)>>1", SameType},
    {"-16LL>>2", SameType},
    {"1LL<<62", SameType},
    {"0x7fffffffffffffffLL+1LL", SameType},
    {"~5LL", SameType},
    {"-(5LL)", SameType},
    {"5LL&3LL", SameType},
    {"5LL|10LL", SameType},
    {"5LL^1LL", SameType},
    {"0x10LL+010LL+0b11LL", SameType},
    {"(unsigned char)300LL", SameType},
    {"(char)200LL", SameType},
    {"(short)-70000LL", SameType},
    {"(unsigned short)-1LL", SameType},
    {"(unsigned)-1LL", SameType},
    {"(int)4294967297LL", SameType},
    {"(long)-1LL", SameType},
    {"(unsigned long long)-1LL", SameType},
    {"(unsigned)0x80000000LL>>31", SameType},
    {"(int)2.75", SameType},
    {"(int)-2.75", SameType},
    {"(double)7LL/2LL", SameType},
    {"(float)1.5", SameType},
    {"1.5+1.25", SameType},
    {"sizeof(int)", SameType},
    {"sizeof(char)", SameType},
    {"sizeof(short)", SameType},
    {"sizeof(long)", SameType},
    {"sizeof(long long)", SameType},
    {"sizeof(float)", SameType},
    {"sizeof(double)", SameType},
    {"3LL>2LL", Truth},
    {"2LL==2LL", Truth},
    {"2LL!=2LL", Truth},
    {"!0LL", Truth},
    {"!7LL", Truth},
    {"0LL&&1LL", Truth},
    {"1LL||0LL", Truth},
    {"(1LL<2LL)&&(2LL<3LL)", Truth},
    {"(unsigned)-1LL<0LL", Truth},
    {"-1LL<(unsigned)1LL", Truth},
    {"(unsigned long long)-1LL>0LL", Truth},
    {"(unsigned char)200LL+(unsigned char)100LL", LeftWidth},
    {"(unsigned char)255LL+1LL", LeftWidth},
    {"(short)-1LL*(short)-1LL", LeftWidth},
    {"(unsigned)1LL-2LL", LeftWidth},
    {"(char)100LL*3LL", LeftWidth},
    {"1LL?2LL:3LL", Refused},
    {"(1LL,2LL)", Refused},
};

// The same expression in three forms; which of them count is decided by the row's Compare value
// and the kind of the parser's result.
struct GccResult
{
    // Converted to long long, so a floating row is truncated here and (unsigned long long)-1LL
    // appears as -1.
    int64_t value;
    double floating;
    uint32_t size;
};

// Each row folded by the cross compiler into static initialisers, read back from the object.
std::vector<GccResult> foldWithGcc(const QString &gcc, const QString &folder)
{
    // A comma is no constant expression in an initialiser; refused rows are not compared anyway.
    auto cText = [](const Row &row) { return QString::fromLatin1(row.compare == Refused ? "0" : row.text); };
    // A section of its own for each array lets the reader find it by section name, without going
    // through the symbol table.
    QString source = "__attribute__((section(\".peer_values\"))) const long long values[] = {\n";
    for (const Row &row : rows)
        source += QStringLiteral("(long long)(%1),\n").arg(cText(row));
    source += "};\n__attribute__((section(\".peer_floats\"))) const double floats[] = {\n";
    for (const Row &row : rows)
        source += QStringLiteral("(double)(%1),\n").arg(cText(row));
    source += "};\n__attribute__((section(\".peer_sizes\"))) const unsigned sizes[] = {\n";
    for (const Row &row : rows)
        source += QStringLiteral("sizeof(%1),\n").arg(cText(row));
    source += "};\n";
    QFile file(folder + "/peer.c");
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(source.toLatin1());
    file.close();
    QProcess compile;
    // With -fwrapv signed overflow is defined, so 0x7fffffffffffffffLL+1LL folds to the most
    // negative value. The gnu11 dialect accepts binary literals such as 0b11LL, and -c stops at
    // the object file, so no startup code or linker script is needed.
    compile.start(gcc, {"-mcpu=cortex-m3", "-mthumb", "-std=gnu11", "-fwrapv", "-w", "-c", "-o",
                        folder + "/peer.o", file.fileName()});
    // A compiler error or a run longer than 60 seconds is recorded as a failure with gcc's own
    // messages; the empty result then stops the caller at its size check.
    if (!compile.waitForFinished(60000) || compile.exitCode() != 0) {
        ADD_FAILURE() << compile.readAllStandardError().toStdString();
        return {};
    }
    ElfFile elf(false, 0, 0);
    elf.load(Path(folder + "/peer.o"));
    // The section's file offset is used, not an address, because the object has not been linked.
    const uint8_t *values = elf.imageAt(elf.findSection(".peer_values")->sh_offset);
    const uint8_t *floats = elf.imageAt(elf.findSection(".peer_floats")->sh_offset);
    const uint8_t *sizes = elf.imageAt(elf.findSection(".peer_sizes")->sh_offset);
    std::vector<GccResult> results;
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The bits are taken as a little-endian integer and then copied into the double, so the
        // host's byte order does not matter. Values and floats are 8 bytes apart and sizes 4: row
        // 3 starts at byte 24 in the first two arrays and at byte 12 in the third.
        const uint64_t bits = Endian::unpackUINT64(floats, int(8 * i), Endian::LittleEndian);
        double floating;
        memcpy(&floating, &bits, sizeof floating);
        results.push_back({int64_t(Endian::unpackUINT64(values, int(8 * i), Endian::LittleEndian)), floating,
                           Endian::unpackUINT32(sizes, int(4 * i), Endian::LittleEndian)});
    }
    return results;
}

TEST(ExpressionPeer, AgreesWithTheCrossCompilersFolding)
{
    const QString gcc = QStandardPaths::findExecutable("arm-none-eabi-gcc");
    if (gcc.isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<GccResult> gccResults = foldWithGcc(gcc, folder.path());
    // Must stop the test here, as the loop indexes both arrays with the same i.
    ASSERT_EQ(gccResults.size(), std::size(rows));
    ArmTypesParser parser;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row &row = rows[i];
        const GccResult &peer = gccResults[i];
        SCOPED_TRACE(row.text);
        ExpressionValue ours;
        try {
            ours = evaluateText(&parser, QString::fromLatin1(row.text));
        } catch (const ParserException &e) {
            // An exception in a row that should evaluate fails the test but does not end it, so
            // the remaining rows are still checked.
            EXPECT_EQ(row.compare, Refused) << e.message;
            EXPECT_EQ(e.message, "operator not supported");
            continue;
        }
        ASSERT_NE(row.compare, Refused);
        switch (row.compare) {
        case Truth:
            EXPECT_EQ(peer.size, 4u);
            // The parser may answer with its own Bool kind or with an integer; both are brought to
            // a number before the comparison with gcc's int.
            EXPECT_EQ(ours.kind() == ExpressionValue::Bool ? int64_t(ours.boolValue() != 0) : ours.toSigned(), peer.value);
            break;
        // For (unsigned char)200LL+(unsigned char)100LL gcc has the int 300, while the parser
        // stays at 1 byte. The mask is then 0xFF, and 300 & 0xFF gives the expected 44.
        case LeftWidth: {
            ASSERT_TRUE(ours.isInteger());
            EXPECT_GT(peer.size, uint32_t(ours.byteSize()));
            // Needs a width below 8 bytes, since a shift by 64 would be undefined; gcc's size is
            // at most 8 in these rows and is expected to be the larger one.
            const uint64_t mask = (uint64_t(1) << (8 * ours.byteSize())) - 1;
            EXPECT_EQ(ours.toUnsigned(), uint64_t(peer.value) & mask);
            break;
        }
        default:
            // The size is checked apart from the value, because a number can be right at the wrong
            // width. An unsigned result is compared as int64_t, matching how gcc's value was
            // stored. The floating results, such as 3.5 and 2.75, are exact in binary, so plain
            // equality is enough.
            EXPECT_EQ(uint32_t(ours.byteSize()), peer.size);
            if (ours.kind() == ExpressionValue::Floating)
                EXPECT_EQ(ours.floatingValue(), peer.floating);
            else if (ours.kind() == ExpressionValue::Signed)
                EXPECT_EQ(ours.toSigned(), peer.value);
            else
                EXPECT_EQ(int64_t(ours.toUnsigned()), peer.value);
            break;
        }
    }
}

} // namespace
