// A sum of 200 variables of one ARM program, evaluated by our expression engine and by
// gdb-multiarch's "set $r = ..." over the same ELF file in one run: time per evaluation, the ratio,
// and the memory one parsed expression takes.
#include "DebugMarkerType.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "Endian.h"
#include "Expression.h"
#include "ParserException.h"
#include "SimpleExpressionParser.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Switches the byte count in the replaced operator new on and off. Both variables are atomic
// because the replacement serves allocations from every thread of the process.
std::atomic<bool> counting{false};
std::atomic<size_t> countedBytes{0};

} // namespace

// Adds up requested sizes while counting is on; the deletes subtract nothing, so the total is
// bytes asked for, not bytes still held. A size of 0 asks for 1 byte, since malloc(0) may return
// null and would then be taken for exhausted memory.
void *operator new(size_t size)
{
    if (counting)
        countedBytes += size;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Has to use free because the replaced operator new gets its memory from malloc.
void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, size_t) noexcept
{
    std::free(p);
}

namespace {

// Must stay a multiple of termsPerChunk: the chunk count is an integer division, here 200 / 10 =
// 20, and a remainder would be left out of the sum.
const int variableCount = 200;
// The parser admits ten unary-level terms per text, so the sum is parsed in chunks of ten.
const int termsPerChunk = 10;

// A 4-byte global of the program, read from the ELF file's initialised data.
class ElfVariable : public DebugMarkerType
{
public:
    ElfVariable(const ElfFile *elf, uint64_t location) : elf(elf) { address = location, size = 4; }
    // Reads the bytes anew at each call and decodes them in the byte order of the ELF file. The
    // cast to int32_t keeps negative initial values, such as the -300 of v0.
    ExpressionValue value() override
    {
        uint8_t bytes[4] = {};
        elf->peekBytes(address, 4, true, bytes, 0, true);
        return ExpressionValue::makeSigned(int32_t(Endian::unpackUINT32(bytes, 0, elf->byteOrder())), 4);
    }
    void setLocation(const QString &text) override { address = text.toULongLong(); }
    QString registerText(int32_t) override { return QString(); }

private:
    // Not owned; the ELF file must outlive the variable.
    const ElfFile *elf;
};

// Names are looked up in the ELF symbol table at every evaluation, as a debugger does.
class ElfSymbolParser : public SimpleExpressionParser
{
public:
    explicit ElfSymbolParser(const ElfFile *elf) : elf(elf) {}
    // A symbol of the ELF file wins over whatever the base parser knows by that name; the base is
    // asked only when the symbol table has no match.
    MarkerReference lookupIdentifier(const QString &name) override
    {
        const ElfSymbol *symbol = elf->findSymbol(name);
        if (!symbol)
            return SimpleExpressionParser::lookupIdentifier(name);
        return std::make_shared<ElfVariable>(elf, symbol->address());
    }
    ExpressionValue valueOf(MarkerType *marker) override { return marker->value(); }

private:
    const ElfFile *elf;
};

// Chunk 3, for example, gives "v30+v31+...+v39".
QString chunkText(int chunk)
{
    QStringList names;
    for (int i = 0; i < termsPerChunk; ++i)
        names << QStringLiteral("v%1").arg(chunk * termsPerChunk + i);
    return names.join('+');
}

// Waits up to 600000 ms, ten minutes. A program that does not start, runs out of time or exits
// with a nonzero code gives false, and output is then left untouched.
bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// Seconds gdb takes to evaluate the expression `count` times after loading the file.
double gdbSeconds(const QString &gdb, const QString &folder, const QString &elf, const QString &expression,
                  int count, QByteArray *result)
{
    QFile commands(folder + "/evaluate.gdb");
    if (!commands.open(QIODevice::WriteOnly))
        return -1;
    // With a count of 0 the loop body never runs, so the time is that of starting gdb, loading the
    // file and reading the script.
    commands.write(QStringLiteral("set $i = 0\nwhile $i < %1\nset $r = %2\nset $i = $i + 1\nend\nprint $r\n")
                       .arg(count)
                       .arg(expression)
                       .toLatin1());
    commands.close();
    QElapsedTimer timer;
    timer.start();
    // The option -nx keeps the user's gdb init files out of the measurement, and -batch makes gdb
    // exit after the script.
    if (!run(gdb, {"-batch", "-nx", "-x", commands.fileName(), elf}, result))
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    const int ourCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int gdbCount = argc > 2 ? std::atoi(argv[2]) : 2000;
    const QString gcc = QStandardPaths::findExecutable("arm-none-eabi-gcc");
    const QString gdb = QStandardPaths::findExecutable("gdb-multiarch");
    if (gcc.isEmpty() || gdb.isEmpty()) {
        std::fprintf(stderr, "arm-none-eabi-gcc and gdb-multiarch are needed\n");
        return 1;
    }
    QTemporaryDir folder;
    QString source;
    // Variable i starts as 7 * i - 300, from -300 for v0 to 1093 for v199, so the whole sum is 7 *
    // 19900 - 200 * 300 = 79300.
    for (int i = 0; i < variableCount; ++i)
        source += QStringLiteral("int v%1 = %2;\n").arg(i).arg(i * 7 - 300);
    // With -nostdlib there is no start-up code, so the program supplies the linker's default entry
    // symbol itself.
    source += "void _start(void) {}\n";
    QFile file(folder.path() + "/variables.c");
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(source.toLatin1());
    file.close();
    const QString elfPath = folder.path() + "/variables.elf";
    if (!run(gcc, {"-mcpu=cortex-m3", "-mthumb", "-g", "-nostdlib", "-o", elfPath, file.fileName()}))
        return 1;

    ElfFile elf(false, 0, 0);
    elf.load(Path(elfPath));
    ElfSymbolParser parser(&elf);

    // One tree over all 200 terms: the parsed chunks joined by additions.
    counting = true;
    ExpressionPtr chunk = parseExpression(&parser, chunkText(0));
    counting = false;
    // Read after counting is switched off, so it covers the first chunk alone and not the joined
    // tree.
    const size_t bytesPerChunk = countedBytes;
    QStringList chunkTexts{chunkText(0)};
    ExpressionPtr tree = std::move(chunk);
    for (int c = 1; c < variableCount / termsPerChunk; ++c) {
        chunkTexts << chunkText(c);
        // The tree grows to the left, ((c0 + c1) + c2) and so on, and each new node takes
        // ownership of the tree so far.
        tree = std::make_unique<PlusExpression>(&parser, std::move(tree), parseExpression(&parser, chunkTexts.last()));
    }
    // gdb gets the same terms in the same order as one flat text, v0 to v199.
    const QString expression = chunkTexts.join('+');

    int64_t value = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ourCount; ++i)
        value = tree->evaluate().toSigned();
    const double oursPerEvaluation = timer.nsecsElapsed() / 1e9 / ourCount;

    QByteArray gdbResult;
    // The run without iterations measures the fixed cost, which is then taken off the run with the
    // loop: 3 s against 1 s over 2000 iterations would give 1 ms each.
    const double startup = gdbSeconds(gdb, folder.path(), elfPath, expression, 0, nullptr);
    const double loop = gdbSeconds(gdb, folder.path(), elfPath, expression, gdbCount, &gdbResult);
    if (startup < 0 || loop < 0)
        return 1;
    // Timing noise can make the loop run the shorter one when the count is small, so the
    // difference is held at 0 or above.
    const double gdbPerEvaluation = std::max(loop - startup, 0.0) / gdbCount;
    // The script prints once, so the result is gdb's first history value, "$1 = 79300". Comparing
    // the end of the output allows for other text before it.
    const QByteArray expected = "$1 = " + QByteArray::number(qlonglong(value));
    if (!gdbResult.trimmed().endsWith(expected)) {
        std::fprintf(stderr, "gdb gave %s, we gave %lld\n", gdbResult.constData(), (long long)value);
        return 1;
    }
    std::printf("200-term sum over ELF variables, value %lld\n", (long long)value);
    std::printf("ours: %.2f us per evaluation (%d evaluations)\n", oursPerEvaluation * 1e6, ourCount);
    std::printf("gdb-multiarch: %.2f us per evaluation (%d evaluations, %.2f s start-up taken off)\n",
                gdbPerEvaluation * 1e6, gdbCount, startup);
    // Above 1 means our engine took less time per evaluation than gdb.
    std::printf("ratio gdb/ours: %.1f\n", gdbPerEvaluation / oursPerEvaluation);
    std::printf("memory per parsed expression: %zu bytes for %d terms (%.0f bytes per term)\n", bytesPerChunk,
                termsPerChunk, double(bytesPerChunk) / termsPerChunk);
    return 0;
}
