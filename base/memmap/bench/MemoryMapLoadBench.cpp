// Loads a large register-definition file (a device of 400 groups, 40 registers each, 8 fields to a
// register: 150,000 elements), which evaluates every start and size once.
#include "MemoryMap.h"
#include "QXMLDocument.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {
// Drops every report, so that the measured time holds no output.
class QuietMemoryMap : public MemoryMap
{
public:
    explicit QuietMemoryMap(SystemMacros *table) : MemoryMap(table) {}
    void reportError(const QString &) override {}
};

// Writes the definitions to a fixed name in the temporary folder and returns the path; an existing
// file of that name is replaced.
QString makeBenchFile()
{
    QByteArray text = "<!DOCTYPE Register_Definition_File>\n<Processor name=\"bench\">\n";
    for (int group = 0; group < 400; ++group) {
        // The start is a sum, so that loading has an expression to evaluate: group 2 gets
        // "0x40000000 + 8192".
        text += "<RegisterGroup name=\"G" + QByteArray::number(group) + "\" start=\"0x40000000 + "
                + QByteArray::number(group * 0x1000) + "\" size=\"0x1000\">\n";
        for (int reg = 0; reg < 40; ++reg) {
            // Register 3 gets "+0xc", an offset from its group.
            text += "<Register name=\"R" + QByteArray::number(reg) + "\" start=\"+0x" + QByteArray::number(reg * 4, 16)
                    + "\" size=\"4\" access=\"ReadOnly\">\n";
            // Eight fields of 4 bits fill a 32-bit register; the last starts at bit 28.
            for (int field = 0; field < 8; ++field)
                text += "<BitField name=\"F" + QByteArray::number(field) + "\" start=\"" + QByteArray::number(field * 4)
                        + "\" size=\"4\"/>\n";
            text += "</Register>\n";
        }
        text += "</RegisterGroup>\n";
    }
    text += "</Processor>\n";
    const QString path = QDir::tempPath() + "/quenmark_memmap_bench.xml";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

void loadRegisterDefinitions(benchmark::State &state)
{
    // Being static, the path is made on the first call only, and the writing stays outside the
    // timed loop.
    static const QString path = makeBenchFile();
    SystemMacros table;
    for (auto _ : state) {
        // A new map each time keeps one load from building on another; its destruction is timed as
        // well.
        QuietMemoryMap map(&table);
        benchmark::DoNotOptimize(map.loadFile(path, QString(), false));
    }
}
BENCHMARK(loadRegisterDefinitions)->Unit(benchmark::kMillisecond);

// The same file parsed into plain elements, for the share that evaluation adds.
void parseOnly(benchmark::State &state)
{
    // This function has its own static, so the file is written again with the same content.
    static const QString path = makeBenchFile();
    for (auto _ : state) {
        QXMLDocument document;
        benchmark::DoNotOptimize(document.load(path));
    }
}
BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);
}
