// Options of the Brannoc linker, and the symbol definitions every link receives.
#include "ARMProjectSystem.h"
#include "ARMGapFill.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "MemorySegmentList.h"
#include "PlatformProjectSystem.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");


QString hexText(uint64_t value, int digits)
{
    return QString::number(value, 16).rightJustified(digits, QLatin1Char('0'));
}

// The link output's directory and complete base name with the suffix.
QString besideOutput(const QString &outputFile, const char *suffix)
{
    const QFileInfo output(outputFile);
    return output.path() + QLatin1Char('/') + output.completeBaseName() + QLatin1String(suffix);
}
}

namespace {
// The symbol an entry "NAME=value" defines.
QString definedSymbol(const QString &definition)
{
    return definition.section(QLatin1Char('='), 0, 0).trimmed();
}
}

QStringList ARMProjectSystem::linkerSymbols(ProjectElement *element, const QString &configuration)
{
    QStringList symbols = TaviskGCCProjectSystem::linkerSymbols(element, configuration);
    // A symbol the user defines keeps the user's value: the linker script would otherwise set it again.
    QStringList userSymbols;
    for (const QString &definition :
         splitStringList(namedPropertyValue(element, "link_symbol_definitions", configuration), false))
        userSymbols << definedSymbol(definition);
    symbols.erase(std::remove_if(symbols.begin(), symbols.end(),
                                 [&](const QString &symbol) { return userSymbols.contains(definedSymbol(symbol)); }),
                  symbols.end());
    return symbols;
}

QStringList ARMProjectSystem::additionalSymbolDefinitions(ProjectElement *element, const QString &configuration)
{
    return linkerSymbols(element, configuration);
}

void ARMProjectSystem::appendBrannocLinkerOptions(ProjectElement *element, const QString &configuration,
                                                  const QString &outputFile, QStringList &options)
{
    // Most of these options are registered only in the edition that ships the Brannoc tools, so
    // they are read through their classes, not by name.
    const auto value = [&](PropertyClass *propertyClass) {
        return getPropertyValue(element, propertyClass, configuration);
    };
    MemorySegmentList list;
    if (value(linkerSupplyMemorySegments) == kYes && memorySegments(element, configuration, false, list)) {
        std::vector<const MemorySegment *> segments;
        for (int i = 0; i < list.count(); ++i)
            segments.push_back(list.at(i));
        std::stable_sort(segments.begin(), segments.end(),
                         [](const MemorySegment *a, const MemorySegment *b) { return a->start() < b->start(); });
        for (const MemorySegment *segment : segments)
            options << QStringLiteral("--add-region:") + QString::fromUtf8(segment->name() ? segment->name() : "") +
                           QStringLiteral("=0x") + hexText(segment->size(), 8) + QStringLiteral("@0x") +
                           hexText(segment->start(), 8);
    }
    const QString headers = value(linkSectionHeaders);
    if (headers == QLatin1String("Full") || headers == QLatin1String("Block") || headers == QLatin1String("Minimal"))
        options << QStringLiteral("--") + headers.toLower() + QStringLiteral("-section-headers");
    const std::pair<PropertyClass *, const char *> pairs[] = {{linkDedupeCode, "dedupe-code"},
                                                             {linkDedupeData, "dedupe-data"},
                                                             {linkInline, "inline"},
                                                             {linkMergeSections, "merge-sections"},
                                                             {linkMergeStrings, "merge-strings"}};
    for (const auto &[propertyClass, option] : pairs) {
        const QString setting = value(propertyClass);
        if (setting == kYes || setting == kNo)
            options << (setting == kYes ? QStringLiteral("--") : QStringLiteral("--no-")) + QLatin1String(option);
    }
    for (size_t i = 0; i < padSectionOptions.size(); ++i)
        if (value(padSectionOptions[i]) == kYes)
            options << QStringLiteral("--pad-") + padSectionNames.at(int(i));
    const QString fill = value(armLinkerAdditionalOutputFileGapFill);
    if (!fill.isEmpty())
        options << QStringLiteral("--program-segment-fill=0x") + hexText(gapFillValue(fill), 2);
    for (size_t i = 0; i < alignSectionOptions.size(); ++i) {
        const QString align = value(alignSectionOptions[i]);
        if (align != QLatin1String("None"))
            options << QStringLiteral("--min-align-") + alignSectionNames.at(int(i)) + QLatin1Char('=') + align;
    }
    const QString map = value(linkMapFile);
    if (map != QLatin1String("None")) {
        const bool html = value(linkMapFileFormat) == QLatin1String("HTML");
        options << (html ? QStringLiteral("--map-html") : QStringLiteral("--map-text"))
                << QStringLiteral("--map-file=") + besideOutput(outputFile, html ? ".htm" : ".map");
        if (map == QLatin1String("Compact") || map == QLatin1String("Standard") || map == QLatin1String("Detailed") ||
            map == QLatin1String("Full"))
            options << QStringLiteral("--map-") + map.toLower();
    }
    if (value(linkerLogFile) == kYes)
        options << QStringLiteral("--log-file") << besideOutput(outputFile, ".log");
    const QString undefineds = value(linkListAllUndefineds);
    if (undefineds == kYes || undefineds == kNo)
        options << (undefineds == kYes ? QStringLiteral("--list-all-undefineds")
                                       : QStringLiteral("--no-list-all-undefineds"));
}
