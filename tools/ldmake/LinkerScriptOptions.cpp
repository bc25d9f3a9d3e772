/*
 * Reads the words of one command line into a LinkerScriptOptions value and into the LayoutSettings
 * passed along with it. The words go into an argument queue shared through QTx, from which the
 * parse loop takes an option and then, from the same place, its value. layoutSettings holds the
 * one settings object that the layout code reads without having it passed down. A segment list
 * given on the command line stays plain text during parsing; segmentListMemoryMapText later turns
 * it into the XML form of a memory map.
 */
#include "LinkerScriptOptions.h"

#include "ArgumentWords.h"
#include "HException.h"
#include "MacroMaps.h"
#include "ProductInformation.h"
#include "TextTransforms.h"

#include <QSet>
#include <QVector>
#include <cstdio>

// The object is created on the first call and lives until the program ends. Parsing changes just
// the fields whose options appear, so the others keep what they held before.
LayoutSettings &layoutSettings()
{
    static LayoutSettings settings;
    return settings;
}

namespace {
void appendMacros(QString &macros, const QString &value)
{
    // Repeated macro options add up instead of replacing each other: "A=1" followed by "B=2" gives
    // "A=1;B=2".
    if (!macros.isEmpty())
        macros += QLatin1Char(';');
    macros += value;
}

// The comparison is case-sensitive and execute permission is dropped, so "RX" and "R" give the
// same result. Other text gives a null string, and the caller then leaves the attribute out.
QString accessOf(const QString &field)
{
    if (field == "RW" || field == "RWX")
        return QStringLiteral("ReadWrite");
    if (field == "R" || field == "RX")
        return QStringLiteral("ReadOnly");
    return QString();
}

QString attributeText(const char *name, const QString &value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), QTx::escapeXMLMarkup(value));
}
}

void addSymbolDefinitions(const QString &text, QMap<QString, QString> &symbols)
{
    for (const QString &item : splitStringList(text, false)) {
        // Empty parts are dropped, so "A=" and "=5" yield one part and are skipped without an
        // error. A name defined twice, here or in an earlier "-symbols", keeps its last value.
        const QStringList parts = item.split(QLatin1Char('='), Qt::SkipEmptyParts);
        // A definition needs both a name and a value.
        if (parts.size() >= 2)
            symbols.insert(parts[0], parts[1]);
    }
}

QString segmentListMemoryMapText(const QString &segments)
{
    QString text = QStringLiteral("<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"none\">\n");
    const QStringList items = segments.split(QLatin1Char(';'));
    QSet<QString> taken;
    // Going backwards and remembering the names is what makes the last definition win. For "ROM RX
    // 0 0x100;RAM RW 0x2000 0x80;ROM RX 0 0x200" the loop writes ROM with size 0x200, then RAM,
    // and skips the first ROM.
    for (int i = items.size() - 1; i >= 0; --i) {
        const QStringList fields = items[i].split(QRegExp("\\s+"), Qt::SkipEmptyParts);
        // A trailing ";" leaves an empty item, which has no fields and is skipped like any entry
        // without exactly four. Such an entry does not record its name, so it cannot hide a valid
        // earlier definition.
        if (fields.size() != 4 || taken.contains(fields[0]))
            continue;
        taken.insert(fields[0]);
        text += QStringLiteral("  <MemorySegment") + attributeText("name", fields[0]) + attributeText("start", fields[2]) +
                attributeText("size", fields[3]);
        const QString access = accessOf(fields[1]);
        if (!access.isEmpty())
            text += attributeText("access", access);
        text += QStringLiteral("/>\n");
    }
    return text + QStringLiteral("</Root>\n");
}

LinkerScriptOptions parseLinkerScriptArguments(const QStringList &words, LayoutSettings &settings)
{
    LinkerScriptOptions options;
    // The first word is the program's name.
    QTx::setArguments(words, QString());
    // Only a null text means the words are used up: an empty word is still a word.
    for (QString word = QTx::takeArgument(QString()); !word.isNull(); word = QTx::takeArgument(QString())) {
        // An empty word also lands here, and so counts towards the single output path that the
        // caller expects.
        if (!word.startsWith(QLatin1Char('-'))) {
            options.positional.append(word);
        } else if (word == "-check-segment-overflow") {
            options.checkSegmentOverflow = true;
        } else if (word == "-check-section-overflow") {
            options.checkSectionOverflow = true;
        } else if (word == "-no-check-unplaced-sections") {
            options.checkUnplacedSections = false;
        } else if (word == "-no-ctors") {
            settings.noCtors = true;
        } else if (word == "-no-dtors") {
            settings.noDtors = true;
        } else if (word == "-default-fill-pattern") {
            options.defaultFillPattern = QTx::takeArgument("pattern required for -default-fill-pattern");
        } else if (word == "-disable-missing-runin-error") {
            settings.missingRuninIsError = false;
        } else if (word == "-memory-map-file") {
            // A repeated file option replaces the earlier value, unlike the macro options, which
            // accumulate.
            options.memoryMapFile = QTx::takeArgument("file required for -memory-map-file");
        } else if (word == "-memory-map-macros") {
            appendMacros(options.memoryMapMacros, QTx::takeArgument("macro definition required for -memory-map-macros"));
        } else if (word == "-memory-map-segments") {
            options.memoryMapSegments = QTx::takeArgument("segment list for -memory-map-segments");
        } else if (word == "-section-placement-file") {
            options.placementFile = QTx::takeArgument("file required for -section-placement-file");
        } else if (word == "-section-placement-macros" || word == "-section-placment-macros") {
            // The second spelling is kept for the command lines that were written with it.
            appendMacros(options.placementMacros,
                         QTx::takeArgument("macro definition required for -section-placement-macros"));
        } else if (word == "-symbols") {
            addSymbolDefinitions(QTx::takeArgument("symbol definition required for -symbol"), options.symbols);
        } else if (word == "-verbose") {
            settings.verbose = true;
        } else if (word == "-brannoc") {
            options.brannocSyntax = true;
        } else if (word == "-stack-sizes") {
            options.stackSizes = true;
        } else if (word == "-target") {
            const QString target = QTx::takeArgument("target name required for -target");
            if (target == "arm")
                settings.target = LayoutSettings::Arm;
            else if (target == "riscv")
                settings.target = LayoutSettings::RiscV;
            else
                throw HException("unknown target name");
        } else {
            throw HException(("unknown option option " + word).toStdString());
        }
    }
    return options;
}

void printLinkerScriptUsage()
{
    static const char *const entries[][2] = {
        {"<ld-script>", "ld script output file"},
        {"<memory-map>", "Memory map file"},
        {"<segments>", "List of <SegmentName> RWX <Address> <Size>"},
        {"-check-section-overflow", "Add checks for section overflow"},
        {"-check-segment-overflow", "Add checks for segment overflow"},
        {"-disable-missing-runin-error", "Discard any sections with a missing run in section"},
        {"-default-fill-pattern <pattern>", "Specifies the default fill pattern for unspecified regions of memory"},
        {"-memory-map-macros <macros>", "Define memory map file macros"},
        {"-no-check-unplaced-sections", "Remove checks for unplaced sections"},
        {"-no-ctors", "Ignore ctor section"},
        {"-no-dtors", "Ignore dtor section"},
        {"-section-placement-file <file>", "Use section placement file"},
        {"-section-placement-macros <macros>", "Define section placement file macros"},
        {"-stack-sizes", "Generate stack sizes section"},
        {"-symbols <symbol-definitions>", "Add symbol definitions to ld script"},
        {"-verbose", "Enable verbose output"},
    };
    showBanner("ldmake", stderr);
    fputs("\nUsage:\n\n"
          "  ldmake -memory-map-file <memory-map> [options] <ld-script>\n"
          "  ldmake -memory-map-segments <segments> [options] <ld-script>\n\n",
          stderr);
    // The option column is 36 characters wide; a longer entry would shift its description to the
    // right, not be cut.
    for (const auto &entry : entries)
        fprintf(stderr, "  %-36s%s\n", entry[0], entry[1]);
}
