/*
 * Holds the steps that importers of different project formats share: reading XML, cleaning up
 * names and paths, and writing the results into the new project. The parsing helpers report
 * through their return value, while changes to the solution go through `callbacks`. Symbols found
 * in the linker options feed the reading of the linker script, whose sizes then go to
 * setRuntimeMemory. An empty string or a negative size means "not known" along the way, and the
 * setters leave the matching property as it was.
 */
#include "ImportProject.h"
#include "ImportProjectHelperFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Looks at direct children only and returns the first match, or a null element when there is none.
QDomElement ImportProject::findChildElement(const QDomNode &node, const QString &tagName)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isElement() && child.toElement().tagName() == tagName)
            return child.toElement();
    return QDomElement();
}

// Takes the first child of each name and does not go back: if the first "a" has no "b" but the
// second has, the path a, b gives a null element. An empty path gives the node itself.
QDomElement ImportProject::findChildElement(const QDomNode &node, const QStringList &path)
{
    QDomNode current = node;
    for (const QString &tagName : path) {
        current = findChildElement(current, tagName);
        if (current.isNull())
            return QDomElement();
    }
    return current.toElement();
}

QList<QDomElement> ImportProject::findChildElements(const QDomNode &node, const QString &tagName)
{
    QList<QDomElement> found;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isElement() && child.toElement().tagName() == tagName)
            found.append(child.toElement());
    return found;
}

QString ImportProject::getField(const QDomElement &element, const QString &tagName)
{
    // Only the first child node counts. A missing element, an empty one and one that begins with a
    // nested element all give a null string, so callers cannot tell them apart.
    const QDomNode first = findChildElement(element, tagName).firstChild();
    return first.isText() ? first.toText().data() : QString();
}

// Turns "..\Src\" into "../Src". Only one trailing slash is taken off, and a lone "/" becomes
// empty.
QString ImportProject::fixPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// An empty result means success; otherwise it is the message to show, with line and column when
// the parser refused the text.
QString ImportProject::loadXML(const QString &fileName, QDomDocument &document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QLatin1String("Cannot open ") + fileName + QLatin1String(" for reading");
    QString message;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so tag names keep their prefix as written and have to be
    // searched for in that form.
    if (!document.setContent(&file, false, &message, &line, &column))
        return fileName + QLatin1String(": ") + message + QLatin1String(" line: ") + QString::number(line) + QLatin1String(" column: ") +
               QString::number(column);
    return QString();
}

// Finds the first configuration that inherits from both names, whatever their order, and gives a
// null string when no configuration does.
QString ImportProject::getExternalConfiguration(ProjectElement *element, const QString &first, const QString &second)
{
    for (const QString &name : callbacks->getConfigurations(element)) {
        const QStringList inherited = callbacks->getInheritedConfigurations(element, name);
        if (inherited.contains(first) && inherited.contains(second))
            return name;
    }
    return QString();
}

ProjectElement *ImportProject::addProjectFile(ProjectElement *folder, const QString &name)
{
    // The file is added even when it is not on disk; the missing path is only reported, so the
    // project keeps the entry.
    ProjectElement *file = callbacks->addFile(folder, name);
    const QString path = callbacks->getFileName(file);
    if (!QFileInfo::exists(path))
        callbacks->reportMessage(path + QLatin1String(": file not found"));
    return file;
}

QString ImportProject::importedConfiguration(const QString &file, const QString &name, QString &commonTakenBy)
{
    const QString common = callbacks->commonConfigurationName();
    // These keep their own names and do not claim Common. The comparison is case-sensitive, so
    // "debug" is treated like any other name.
    if (name == QLatin1String("Debug") || name == QLatin1String("Release") || name == common)
        return name;
    // The caller keeps commonTakenBy from call to call. If "Board A" comes first it is mapped to
    // Common, "Board B" is then reported and gets an empty result, and "Board A" asked again still
    // gets Common.
    if (!commonTakenBy.isEmpty() && commonTakenBy != name) {
        callbacks->reportMessage(file + QLatin1String(": configuration ") + name +
                                 QLatin1String(" is not imported, its settings would replace those of ") +
                                 commonTakenBy + QLatin1String(" in Common"));
        return QString();
    }
    commonTakenBy = name;
    return common;
}

QString ImportProject::saveAndCloseSolution(ProjectElement *solution)
{
    callbacks->saveSolution(solution);
    // Read while the solution is still open, since the element belongs to it.
    const QString path = callbacks->getFileName(solution);
    callbacks->closeSolution();
    return path;
}

namespace
{
// The region of that kind whose name holds one of the words (a core-coupled one aside), else the
// first that no other of its kind is better than; -1 when there is none of the kind.
int chosenRegion(const QList<ImportProject::MemoryRegion> &regions, bool writable,
                 std::initializer_list<const char *> words,
                 bool (*better)(const ImportProject::MemoryRegion &, const ImportProject::MemoryRegion &))
{
    // First pass, by name and in list order. The CCM test is needed because a name such as
    // "CCMRAM" also contains "RAM".
    for (int i = 0; i < regions.size(); ++i) {
        const QString name = regions[i].name.toUpper();
        if (regions[i].writable != writable || name.contains(QLatin1String("CCM")))
            continue;
        for (const char *word : words)
            if (name.contains(QLatin1String(word)))
                return i;
    }
    // No name matched, so the comparison decides. CCM regions take part here, so a part with no
    // other RAM still gets one. On a tie the earlier region stays.
    int chosen = -1;
    for (int i = 0; i < regions.size(); ++i)
        if (regions[i].writable == writable && (chosen < 0 || better(regions[i], regions[chosen])))
            chosen = i;
    return chosen;
}
} // namespace

QString ImportProject::coreName(const QString &text)
{
    static const QRegularExpression cortex(QStringLiteral("^cortex-([amr])(\\d+)(plus|\\+)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Quotes are dropped because the name may come quoted. "cortex-m0plus" becomes "Cortex-M0+",
    // while a name with a further suffix, such as "Cortex-M4F", does not match and ends as a null
    // string.
    const QString core = text.trimmed().remove(QLatin1Char('"'));
    const QRegularExpressionMatch match = cortex.match(core);
    if (match.hasMatch())
        return QLatin1String("Cortex-") + match.captured(1).toUpper() + match.captured(2) +
               (match.captured(3).isEmpty() ? QString() : QStringLiteral("+"));
    // The architecture names some formats give ARMv8-M parts.
    const QString upper = core.toUpper();
    if (upper == QLatin1String("ARMV8MBL"))
        return QStringLiteral("Cortex-M23");
    if (upper == QLatin1String("ARMV8MML"))
        return QStringLiteral("Cortex-M33");
    if (upper == QLatin1String("ARMV81MML"))
        return QStringLiteral("Cortex-M55");
    return QString();
}

QString ImportProject::fpuName(const QString &text)
{
    // Case, hyphens and quotes are removed first, so "FPv4-SP-D16" and "fpv4-sp-d16" both become
    // "fpv4spd16". Prefixes are compared, so what follows them does not matter; an unlisted unit
    // gives a null string.
    const QString fpu = text.toLower().remove(QLatin1Char('-')).remove(QLatin1Char('"'));
    if (fpu.startsWith(QLatin1String("fpv4sp")))
        return QStringLiteral("FPv4-SP-D16");
    if (fpu.startsWith(QLatin1String("fpv5sp")))
        return QStringLiteral("FPv5-SP-D16");
    if (fpu.startsWith(QLatin1String("fpv5d")))
        return QStringLiteral("FPv5-D16");
    return QString();
}

void ImportProject::settleTarget(ProjectElement *project, const QString &configuration, const QString &device,
                                 const TargetCore &target)
{
    if (!device.isEmpty()) {
        // The device is set for each configuration, but an unknown one is reported once:
        // unknownDevices remembers it, so Debug and Release do not repeat the message.
        if (!callbacks->setTargetDevice(project, configuration, device) && !unknownDevices.contains(device)) {
            unknownDevices << device;
            callbacks->reportMessage(QLatin1String("No installed package knows the device ") + device +
                                     (target.core.isEmpty()
                                          ? QLatin1String(": the template's core is kept")
                                          : QLatin1String(": the core is the project file's ") + target.core));
        }
        // Stored even when no package knows the device, so the name from the project file is not
        // lost.
        callbacks->setProperty(project, QLatin1String("arm_target_device_name"), configuration, device);
    }
    // Written after the device was set, so the values from the project file are the ones that
    // remain. Each empty value leaves its property alone.
    if (!target.core.isEmpty())
        callbacks->setProperty(project, QLatin1String("arm_core_type"), configuration, target.core);
    if (!target.fpu.isEmpty())
        callbacks->setProperty(project, QLatin1String("arm_fpu_type"), configuration, target.fpu);
    if (!target.floatAbi.isEmpty())
        callbacks->setProperty(project, QLatin1String("arm_fp_abi"), configuration, target.floatAbi);
}

void ImportProject::setMemoryRegions(ProjectElement *project, const QList<MemoryRegion> &regions)
{
    // The flash is the region named so, else the one the part boots from, the lowest; the RAM is
    // the region named so (no core-coupled one), else the largest.
    const int flash = chosenRegion(regions, false, {"FLASH", "ROM"},
                                   [](const MemoryRegion &a, const MemoryRegion &b) { return a.start < b.start; });
    const int ram = chosenRegion(regions, true, {"RAM"},
                                 [](const MemoryRegion &a, const MemoryRegion &b) { return a.size > b.size; });
    // Without both a flash and a RAM nothing is written, and the project keeps its segments and
    // memory map.
    if (flash < 0 || ram < 0)
        return;
    QStringList segments;
    for (int i = 0; i < regions.size(); ++i) {
        const MemoryRegion &region = regions[i];
        // The two chosen regions are renamed to the fixed names. With regions "ROM1" and "FLASH"
        // in that order, ROM1 is chosen and becomes FLASH, and the other one becomes FLASH2.
        QString name = i == flash ? QStringLiteral("FLASH") : i == ram ? QStringLiteral("RAM") : region.name;
        // A region of a placed name that is not the one placed there keeps a name of its own.
        if (i != flash && i != ram && (name == QLatin1String("FLASH") || name == QLatin1String("RAM")))
            name += QLatin1Char('2');
        // A read-only region at 0x08000000 of 0x100000 bytes gives "FLASH RX 0x8000000 0x100000";
        // the hexadecimal numbers carry no leading zeros.
        segments << name + (region.writable ? QLatin1String(" RWX 0x") : QLatin1String(" RX 0x")) +
                        QString::number(region.start, 16) + QLatin1String(" 0x") + QString::number(region.size, 16);
    }
    callbacks->setProperty(project, QLatin1String("linker_section_placements_segments"),
                           segments.join(QLatin1Char(';')));
    // The build reads a memory map before the segments: the template's gives way.
    callbacks->setProperty(project, QLatin1String("linker_memory_map_file"), QString());
}

QString ImportProject::smallTextFile(const QString &path)
{
    QFile file(path);
    // Files over 1048576 bytes are not read. They give a null string just as an unreadable file
    // does, so callers then find nothing in the text.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// Gives the size in bytes, or -1 for text that is not a plain number with an optional K or M:
// "0x400" is 1024 and "2K" is 2048.
qint64 ImportProject::sizeValue(const QString &text)
{
    static const QRegularExpression size(QStringLiteral("^\\s*(0[xX][0-9A-Fa-f]+|[0-9]+)([KkMm]?)\\s*$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    // Base 0 takes the base from the prefix, so a leading zero means octal: "010" is 8, and "09"
    // fails and gives -1.
    qint64 value = match.captured(1).toLongLong(&ok, 0);
    if (!ok)
        return -1;
    const QString unit = match.captured(2).toUpper();
    if (unit == QLatin1String("K"))
        value *= 1024;
    else if (unit == QLatin1String("M"))
        value *= 1024 * 1024;
    // Sizes have to fit 32 bits: "4096M" is 4294967296, one past the limit, and gives -1.
    return value <= 0xFFFFFFFFll ? value : -1;
}

// Reads the stack and heap size from the top-level assignments of a linker script. `defined` holds
// symbols already set from outside; it is a copy, so the symbols added while reading do not reach
// the caller.
ImportProject::RuntimeMemory ImportProject::linkerScriptRuntimeMemory(const QString &path,
                                                                     QMap<QString, qint64> defined)
{
    static const QStringList stackNames{QStringLiteral("_Min_Stack_Size"), QStringLiteral("STACK_SIZE"),
                                        QStringLiteral("__STACK_SIZE"), QStringLiteral("__stack_size__"),
                                        QStringLiteral("__Main_Stack_Size")};
    static const QStringList heapNames{QStringLiteral("_Min_Heap_Size"), QStringLiteral("HEAP_SIZE"),
                                       QStringLiteral("__HEAP_SIZE"), QStringLiteral("__heap_size__")};
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The last assignment of the statement (an ENTRY line without ";" may stand before it),
    // PROVIDE's too.
    static const QRegularExpression assignment(
        QStringLiteral("(\\w+)\\s*=\\s*([^=]*?)\\s*\\)?\\s*$"));
    static const QRegularExpression fallback(
        QStringLiteral("^DEFINED\\s*\\(\\s*(\\w+)\\s*\\)\\s*\\?\\s*(\\w+)\\s*:\\s*(\\w+)$"));
    RuntimeMemory sizes;
    // Comments go first, because a brace or semicolon inside one would upset the block depth and
    // the splitting into statements.
    const QString text = smallTextFile(path).remove(comment);
    // The statements outside MEMORY, SECTIONS and the other blocks.
    int depth = 0;
    QString statement;
    for (const QChar c : text) {
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            // A stray closing brace cannot take the depth below 0, which would otherwise make the
            // next block look like top level.
            depth = qMax(0, depth + (c == QLatin1Char('{') ? 1 : -1));
            // Drops the words before the brace, such as SECTIONS, so they do not run into the next
            // statement.
            statement.clear();
            continue;
        }
        if (depth > 0)
            continue;
        if (c != QLatin1Char(';')) {
            statement += c;
            continue;
        }
        // For "ENTRY(Reset_Handler) _Min_Heap_Size = 0x200" the match gives _Min_Heap_Size and
        // 0x200; the closing bracket of a PROVIDE is left out of the value.
        const QRegularExpressionMatch match = assignment.match(statement);
        statement.clear();
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        qint64 value = sizeValue(match.captured(2));
        const QRegularExpressionMatch chosen = fallback.match(match.captured(2));
        // Covers "DEFINED(STACK_SIZE) ? STACK_SIZE : 0x400": a value of 2048 from the linker
        // options wins, otherwise the result is 1024. The tested and the chosen symbol have to be
        // the same.
        if (chosen.hasMatch() && chosen.captured(1) == chosen.captured(2))
            value = defined.contains(chosen.captured(1)) ? defined.value(chosen.captured(1))
                                                         : sizeValue(chosen.captured(3));
        // Values that are not plain sizes, such as an address computed from ORIGIN and LENGTH, are
        // skipped.
        if (value < 0)
            continue;
        // Entered so that a later DEFINED on this symbol finds it. When several known names are
        // assigned, the last one sets the size.
        defined.insert(name, value);
        if (stackNames.contains(name))
            sizes.stack = value;
        else if (heapNames.contains(name))
            sizes.heap = value;
    }
    return sizes;
}

QMap<QString, qint64> ImportProject::linkerSymbolDefinitions(const QString &options)
{
    // Accepts both "--defsym=NAME=VALUE" and "--defsym,NAME=VALUE". The value ends at a blank,
    // comma or semicolon, so "-Wl,--defsym=STACK_SIZE=0x800,-Map=a.map" gives STACK_SIZE as 2048.
    static const QRegularExpression definition(QStringLiteral("--defsym[=,](\\w+)=([^\\s;,]+)"));
    QMap<QString, qint64> symbols;
    for (auto match = definition.globalMatch(options); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const qint64 value = sizeValue(found.captured(2));
        // Values that are not plain sizes are left out; for a symbol defined twice the later value
        // replaces the earlier.
        if (value >= 0)
            symbols.insert(found.captured(1), value);
    }
    return symbols;
}

void ImportProject::setRuntimeMemory(ProjectElement *project, const QString &configuration, const RuntimeMemory &sizes)
{
    // Zero is a real size and is written; only a negative one leaves the property alone. The text
    // is decimal, so 0x400 from a script is stored as "1024".
    if (sizes.stack >= 0)
        callbacks->setProperty(project, QLatin1String("arm_linker_stack_size"), configuration,
                               QString::number(sizes.stack));
    if (sizes.heap >= 0)
        callbacks->setProperty(project, QLatin1String("arm_linker_heap_size"), configuration,
                               QString::number(sizes.heap));
}

void ImportProject::setSmallLibrary(ProjectElement *project, const QString &configuration)
{
    callbacks->setProperty(project, QLatin1String("arm_library_optimization"), configuration, QLatin1String("Small"));
}
