// Damaged DWARF never crashes or hangs the reader: a few thousand programs with bytes of their
// debugging sections changed are loaded, walked, queried and dumped.
#include "DwarfTestSupport.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds one small C program under three DWARF settings, changes bytes inside its debugging
// sections, and drives the reader over each damaged image. buildProgram returns the bytes of a
// good file, the test takes the section positions from an undamaged load, and exercise makes the
// calls. The results of those calls are ignored, because the check is that the process gets
// through them. A last loop hands short random byte strings straight to the two exception-handling
// dumps. The random engine has a fixed seed, so the same draws come back in each run.
const char *const source = R"(
#define LIMIT 4
struct Node { struct Node *next; int value; };
static struct Node nodes[LIMIT];
int total;
static int walk(struct Node *n) { int s = 0; while (n) { s += n->value; n = n->next; } return s; }
int main(void) { for (int i = 0; i < LIMIT; ++i) { nodes[i].value = i; nodes[i].next = i ? &nodes[i - 1] : 0; }
                 total = walk(&nodes[LIMIT - 1]); return total; }
)";

// The first element of flags is the compiler to run and the rest are put before the common
// options, so flags must not be empty. A failed build gives an empty array, which the test asserts
// against.
QByteArray buildProgram(const QString &name, const QStringList &flags)
{
    const QString path = scratchPath(name);
    const ToolResult r = runTool(flags.first(), flags.mid(1) + QStringList{"-mcpu=cortex-m3", "-mthumb", "-O2", "-g3", "-nostdlib",
                                              "-Wl,--entry=main", scratchFile(name + ".c", source), "-o", path});
    if (r.status != 0)
        return QByteArray();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Everything a debugger or the dump asks of a file.
void exercise(LoadedDwarf &l)
{
    DwarfFile &dwarf = *l.dwarf;
    FILE *null = std::fopen("/dev/null", "w");
    for (const auto &unit : dwarf.compileUnits) {
        if (DwarfDebuggingInformationEntry *first = unit->entries())
            first->dumpSiblings(null, 0);
        for (DwarfDebuggingInformationEntry *e : unit->variables) {
            DwarfAttributeValue location;
            uint32_t length = 0;
            // Only a location stored as a reference leads to a list, so other kinds of value are
            // not looked up.
            if (e->ownAttribute(0x02, &location) && location.valueClass == DwarfReferenceClass)
                dwarf.locationLists.find(location.value, 0x8000, &length, unit.get());
            DwarfAttributeValue type;
            if (e->ownAttribute(0x49, &type))
                dwarf.stripTypedefs(dwarf.resolveTypeReference(type, 0), 0);
            e->enclosingClass();
            e->qualifiedName();
        }
        if (DwarfDebuggingInformationEntry *top = unit->topEntry()) {
            DwarfAttributeValue macros;
            if (top->ownAttribute(0x79, &macros) || top->ownAttribute(0x2119, &macros))
                dwarf.macros.findDefinition(macros.value, "LIMIT");
        }
    }
    dwarf.macros.dump(null);
    dwarf.macinfo.dump(null);
    // Steps of 6 give 22 addresses, 0x8000 to 0x807e.
    for (uint64_t address = 0x8000; address < 0x8080; address += 6) {
        dwarf.frameTable.findRules(address);
        dwarf.frameTable.frameSize(address);
        dwarf.entryAtAddress(address);
    }
    dwarf.findType(QStringLiteral("Node"), 0);
    std::fclose(null);
}

TEST(DwarfMutationTest, DamagedSectionsNeverCrashOrHang)
{
    const QByteArray programs[] = {
        buildProgram(QStringLiteral("m5"), {"arm-none-eabi-gcc", "-gdwarf-5"}),
        buildProgram(QStringLiteral("m2"), {"arm-none-eabi-gcc", "-gdwarf-2"}),
        buildProgram(QStringLiteral("m4"), {"arm-none-eabi-gcc", "-gdwarf-4", "-gstrict-dwarf"}),
    };
    std::mt19937 random(27);
    int runs = 0;
    for (const QByteArray &original : programs) {
        ASSERT_FALSE(original.isEmpty());
        LoadedDwarf clean = loadDwarfImage(original);
        ASSERT_FALSE(clean.dwarf->compileUnits.empty());
        std::vector<std::pair<uint64_t, uint64_t>> spans;
        for (const auto &section : clean.elf->sections)
            if (section->name().startsWith(QLatin1String(".debug_")) && section->sh_size)
                spans.emplace_back(section->sh_offset, section->sh_size);
        ASSERT_GE(spans.size(), 5u);
        for (int i = 0; i < 1000; ++i) {
            QByteArray image = original;
            const auto &[offset, size] = spans[random() % spans.size()];
            const int changes = 1 + int(random() % 8);
            for (int c = 0; c < changes; ++c) {
                // size is never 0 here, since empty sections were left out of spans. One draw in
                // four stores 0xff; the others flip a single bit, so 0x05 with bit 3 becomes 0x0d.
                const uint64_t at = offset + random() % size;
                // Mostly small changes, sometimes all bits, which turns lengths and offsets huge.
                image[int(at)] = char(random() % 4 ? uint8_t(image[int(at)]) ^ (1u << (random() % 8)) : 0xff);
            }
            // Each value of the second argument gets 500 of the 1000 images.
            LoadedDwarf damaged = loadDwarfImage(image, i % 2 == 0);
            exercise(damaged);
            ++runs;
        }
    }
    EXPECT_EQ(runs, 3000);
    // The two dumps of exception-handling sections over random bytes.
    RecordingDwarfFile file(Endian::LittleEndian, true);
    FILE *null = std::fopen("/dev/null", "w");
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 63, so the empty input is covered. About two bytes in three stay
        // below 8, which keeps many of the values small.
        QByteArray bytes(int(random() % 64), 0);
        for (char &c : bytes)
            c = char(random() % 3 ? random() % 8 : random());
        const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
        dumpEhFrameHeader(null, &file, data, bytes.size());
        dumpExceptionTable(null, &file, data, bytes.size());
    }
    std::fclose(null);
}

} // namespace
