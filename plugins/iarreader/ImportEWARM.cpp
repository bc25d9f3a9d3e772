/*
 * Turns the XML of one project into calls on the host's callbacks. Settings are read first, one
 * configuration at a time: the first one imported creates the project, from a template for a
 * program or plainly for a library, and later ones add their values to it. The linker
 * configuration's text supplies memory regions and the stack and heap sizes. Files and groups come
 * last, because their exclusions are looked up in importedConfigurations, which the pass over the
 * settings fills. When the template is not settled, the import ends before the solution is saved.
 */
#include "ImportEWARM.h"

#include <ImportProjectHelperFunctions.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace {
// IAR's core numbers; the empty names are numbers it does not use.
const char *const kCores[] = {
    "ARM7TDMI",   "ARM7TDMI-S",  "ARM710T",    "ARM720T",     "ARM740T",    "ARM7EJ-S",   "ARM9TDMI",
    "ARM920T",    "ARM922T",     "ARM940T",    "ARM9E",       "ARM9E-S",    "ARM926EJ-S", "ARM946E-S",
    "ARM966E-S",  "ARM968E-S",   "ARM10E",     "ARM1020E",    "ARM1022E",   "ARM1026EJ-S", "ARM1136J",
    "ARM1136J-S", "ARM1136JF",   "ARM1136JF-S", "ARM1176J",   "ARM1176J-S", "ARM1176JF",  "ARM1176JF-S",
    "",           "SC000",       "SC100",      "SC300",       "XScale",     "XScale-IR7", "Cortex-M0",
    "Cortex-M0+", "Cortex-M1",   "Cortex-MS1", "Cortex-M3",   "Cortex-M4",  "",           "Cortex-M7",
    "Cortex-R4",  "",            "Cortex-R5",  "Cortex-R7",   "",           "Cortex-R8",  "Cortex-R52",
    "Cortex-A5",  "",            "Cortex-A7",  "Cortex-A8",   "Cortex-A9",  "Cortex-A15", "Cortex-A17",
    "",           "Cortex-M23",  "Cortex-M33", "Cortex-M35P",
};

// An absent option gives an empty list, and that gives an empty string here, so callers need no
// check of their own.
QString first(const QStringList &states)
{
    return states.value(0);
}

// A state's decimal value; 0 for text that is not a number.
int integer(const QStringList &states)
{
    // An absent option therefore reads as 0 too, just like a written "0"; where the two must
    // differ, the caller looks at the list first.
    return first(states).toInt();
}

// Number 38 gives "Cortex-M3". An unused number such as 40 gives an empty string, while one
// outside the table, such as -1 or 60, gives "None".
QString core(int number)
{
    return number < 0 || number >= int(std::size(kCores)) ? QLatin1String("None") : QLatin1String(kCores[number]);
}

// The GCC port of an RTOS stands where the project names IAR's, and project paths are relative.
QString projectPath(QString path)
{
    // The patterns are written with forward slashes, so callers pass the path through fixPath
    // first. "$PROJ_DIR$/rtos/portable/IAR/port.c" becomes "./rtos/portable/GCC/port.c".
    return path.replace(QLatin1String("portable/IAR"), QLatin1String("portable/GCC"))
        .replace(QLatin1String("$PROJ_DIR$"), QLatin1String("."));
}
// The core a configuration builds for, and its FPU where it uses one (IAR's FPU numbers differ
// between versions; any FPU is the core's single-precision one, which every FPU of it runs).
ImportProject::TargetCore targetCore(int coreNumber, int fpuNumber)
{
    ImportProject::TargetCore target;
    target.core = ImportProject::coreName(core(coreNumber));
    // Without a core name the FPU number has nothing to refer to, so the FPU fields stay as
    // constructed.
    if (target.core.isEmpty())
        return target;
    // A missing FPU option also arrives as 0 and so selects software floating point.
    if (fpuNumber == 0) {
        target.fpu = QStringLiteral("None");
        target.floatAbi = QStringLiteral("Soft");
    } else if (target.core == QLatin1String("Cortex-M4") || target.core.startsWith(QLatin1String("Cortex-M7")) ||
               target.core == QLatin1String("Cortex-M33")) {
        // Core number 41 with FPU number 6 gives Cortex-M7 with FPv5-SP-D16; the FPU number itself
        // is tested only for being nonzero.
        target.fpu =
            target.core == QLatin1String("Cortex-M4") ? QStringLiteral("FPv4-SP-D16") : QStringLiteral("FPv5-SP-D16");
        target.floatAbi = QStringLiteral("Hard");
    }
    // A core that is not in the condition above but has a nonzero FPU number gets here with its
    // core set and fpu and floatAbi untouched.
    return target;
}

// Base 0 lets the prefix decide: "0x10" is 16, "16" is 16, and a leading zero means octal. Empty,
// malformed or overflowing text gives 0, which the region code relies on for a missing end
// address.
quint64 number(const QString &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 0);
    return ok ? value : 0;
}

// The regions of a linker configuration: the editor's "__ICFEDIT_region_<name>_start__" and
// "_end__" symbols, or regions written "mem:[from <start> to <end>]" with literal addresses. A RAM
// region is one whose name says so.
QList<ImportProject::MemoryRegion> icfRegions(const QString &text)
{
    QList<ImportProject::MemoryRegion> regions;
    const QString value = QStringLiteral("(0x[0-9A-Fa-f]+|\\d+)");
    // The lazy group stops at the first "_start__", so "__ICFEDIT_region_ROM_start__" captures
    // "ROM". Symbols without "region_", such as the one for the interrupt vector, do not match.
    const QRegularExpression symbol(QStringLiteral("define\\s+symbol\\s+__ICFEDIT_region_(\\w+?)_start__\\s*=\\s*") +
                                    value);
    // Both bounds must be literals here; a region written in terms of symbols does not match.
    const QRegularExpression region(QStringLiteral("define\\s+region\\s+(\\w+)\\s*=\\s*mem:\\[\\s*from\\s+") + value +
                                    QStringLiteral("\\s+to\\s+") + value + QStringLiteral("\\s*\\]"));
    // The end address is the region's last byte, hence the + 1: 0x08000000 to 0x080FFFFF is
    // 0x100000 bytes. An end that is not above the start, as when it was not found and reads as 0,
    // adds no region.
    auto add = [&](const QString &name, quint64 start, quint64 end) {
        if (end > start)
            regions.append({name, name.contains(QLatin1String("RAM"), Qt::CaseInsensitive), start, end - start + 1});
    };
    for (auto match = symbol.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // The end symbol is searched for in the whole text, so it need not follow its start. The
        // captured name consists of word characters and can go into the pattern unescaped.
        const QRegularExpression end(QStringLiteral("__ICFEDIT_region_") + found.captured(1) +
                                     QStringLiteral("_end__\\s*=\\s*") + value);
        add(found.captured(1), number(found.captured(2)), number(end.match(text).captured(1)));
    }
    // Regions in the "mem:" form count only when the editor's symbols gave none, so the two forms
    // are never mixed in one list.
    if (regions.isEmpty())
        for (auto match = region.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            add(found.captured(1), number(found.captured(2)), number(found.captured(3)));
        }
    return regions;
}

// The main stack and heap of a linker configuration, the editor's "__ICFEDIT_size_cstack__" and
// "__ICFEDIT_size_heap__" symbols; the link's own definitions of them ("name=value", the linker's
// --config_def options) come first.
ImportProject::RuntimeMemory icfRuntimeMemory(const QString &text, const QStringList &definitions)
{
    // The first definition with the name wins, and its value is all that follows the first "=".
    // With "__ICFEDIT_size_cstack__=0x1000" the stack is 4096 even if the text says 0x800. In the
    // text the value must be a literal directly followed by ";". -1 marks a size that neither
    // source gives.
    auto size = [&](const char *name) -> qint64 {
        for (const QString &definition : definitions)
            if (definition.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String(name))
                return ImportProject::sizeValue(definition.section(QLatin1Char('='), 1));
        const QRegularExpression symbol(QStringLiteral("define\\s+symbol\\s+") + QLatin1String(name) +
                                        QStringLiteral("\\s*=\\s*(0x[0-9A-Fa-f]+|\\d+)\\s*;"));
        const QRegularExpressionMatch match = symbol.match(text);
        return match.hasMatch() ? ImportProject::sizeValue(match.captured(1)) : -1;
    };
    ImportProject::RuntimeMemory sizes;
    sizes.stack = size("__ICFEDIT_size_cstack__");
    sizes.heap = size("__ICFEDIT_size_heap__");
    return sizes;
}
} // namespace

QString ImportEWARM::importProject(const QString &fileName, QString &error)
{
    QDomDocument document;
    error = loadXML(fileName, document);
    if (!error.isEmpty())
        return QString();
    QFileInfo file(fileName);
    ProjectElement *solution = callbacks->newSolution(file.baseName(), file.path(), 8);
    // The reader's error was empty up to here and stays empty, so an unsettled template shows
    // itself only as an empty result.
    if (!importEWARMProject(file, document, solution))
        return QString();
    return saveAndCloseSolution(solution);
}

bool ImportEWARM::importEWARMProject(QFileInfo &projectFile, QDomDocument &document, ProjectElement *solution)
{
    const QDomElement root = document.documentElement();
    const QList<QDomElement> configurations = findChildElements(root, QLatin1String("configuration"));
    // These names go to the template choice; a configuration without a name element is left out of
    // them.
    QStringList names;
    for (const QDomElement &configuration : configurations)
        if (!findChildElement(configuration, QLatin1String("name")).isNull())
            names << getField(configuration, QLatin1String("name"));
    if (configurations.isEmpty()) {
        callbacks->reportMessage(projectFile.filePath() +
                                 QLatin1String(": the project has no configuration and is not imported"));
        // This counts as success, so the other projects of a workspace are still imported. It has
        // to come before the file pass, which needs the project that a configuration creates.
        return true;
    }

    const QString common = callbacks->commonConfigurationName();
    ProjectElement *project = nullptr;
    // Kept across the loop's turns, so that importedConfiguration can tell whether an earlier
    // configuration already has the common one.
    QString commonTakenBy;
    // One importer reads all the projects of a workspace; names left from the previous project
    // would otherwise resolve in this one's exclusions.
    importedConfigurations.clear();
    for (const QDomElement &configuration : configurations) {
        QString target;
        // A configuration for a core alone names no device.
        bool namesChip = false;
        QString type = QLatin1String("Executable");
        QStringList coreVariant, coreNumber, fpu, exePath, useCmsis, defines, includes, libraries, override, output, icf,
            icfDefines;
        // This finds settings at any depth below the configuration, in document order, and that
        // order matters for the library branch below.
        const QDomNodeList settings = configuration.elementsByTagName(QLatin1String("settings"));
        for (int i = 0; i < settings.size(); ++i) {
            const QDomElement each = settings.at(i).toElement();
            const QString tool = getField(each, QLatin1String("name"));
            const QDomElement data = findChildElement(each, QLatin1String("data"));
            if (tool == QLatin1String("General")) {
                // A missing OGCoreOrChip reads as 0 and so means a core alone.
                namesChip = integer(getOption(data, QLatin1String("OGCoreOrChip"))) != 0;
                if (namesChip) {
                    const QStringList chip = getOption(data, QLatin1String("OGChipSelectEditMenu"));
                    if (!chip.isEmpty()) {
                        const QString text = chip.first();
                        // The device name is what follows the first space, or the first tab where
                        // there is no space. "ARMCM4\tARM ARMCM4" and "Vendor\tARMCM4" both give
                        // "ARMCM4". With neither, cut is -1 and mid(0) takes the whole text.
                        int cut = text.indexOf(QLatin1Char(' '));
                        if (cut < 0)
                            cut = text.indexOf(QLatin1Char('\t'));
                        target = text.mid(cut + 1);
                    }
                } else {
                    // Without a Variant the target stays empty, instead of becoming core number 0,
                    // "ARM7TDMI".
                    const QStringList variant = getOption(data, QLatin1String("Variant"));
                    if (!variant.isEmpty())
                        target = core(integer(variant));
                }
                // Kept apart from coreNumber, whose fallbacks are for programs; a library's core
                // comes from CoreVariant alone.
                coreVariant = getOption(data, QLatin1String("CoreVariant"));
                // The core a program builds for, where the configuration names no core variant.
                coreNumber = coreVariant;
                if (coreNumber.isEmpty())
                    coreNumber = getOption(data, QLatin1String("GBECoreSlave"));
                if (coreNumber.isEmpty())
                    coreNumber = getOption(data, QLatin1String("Variant"));
                // FPU is read only where FPU2 has no value.
                fpu = getOption(data, QLatin1String("FPU2"));
                if (fpu.isEmpty())
                    fpu = getOption(data, QLatin1String("FPU"));
                if (integer(getOption(data, QLatin1String("GOutputBinary"))) != 0)
                    type = QLatin1String("Library");
                exePath = getOption(data, QLatin1String("ExePath"));
                useCmsis = getOption(data, QLatin1String("OGUseCmsis"));
            } else if (tool == QLatin1String("ICCARM")) {
                defines = getOption(data, QLatin1String("CCDefines"));
                includes = getOption(data, QLatin1String("CCIncludePath2"));
            } else if (tool == QLatin1String("ILINK")) {
                libraries = getOption(data, QLatin1String("IlinkAdditionalLibs"));
                icf = getOption(data, QLatin1String("IlinkIcfFile"));
                icfDefines = getOption(data, QLatin1String("IlinkConfigDefines"));
            } else if (tool == QLatin1String("IARCHIVE") && type == QLatin1String("Library")) {
                // The archive options are taken only if "General" came earlier among the settings
                // and made the type a library.
                override = getOption(data, QLatin1String("IarchiveOverride"));
                output = getOption(data, QLatin1String("IarchiveOutput"));
            }
        }

        // A configuration without a name is handled as if it bore the common configuration's name.
        const QString written = findChildElement(configuration, QLatin1String("name")).isNull()
                                    ? common
                                    : getField(configuration, QLatin1String("name"));
        const QString name = importedConfiguration(projectFile.filePath(), written, commonTakenBy);
        // An empty name means the configuration is left out. Skipping it before the insert below
        // keeps it out of the map too, so exclusions that name it have no effect.
        if (name.isEmpty())
            continue;
        importedConfigurations.insert(written, name);
        if (type == QLatin1String("Executable")) {
            // The project is created once, by the first configuration that gets this far; later
            // ones only add values under their own name.
            const bool created = !project;
            if (created) {
                project = callbacks->newProject(solution, projectFile.baseName(), projectFile.path(),
                                                QLatin1String("Executable"));
                if (!callbacks->createProjectFromTemplate(target, solution, project, names, QLatin1String("IAR")))
                    return false;
            }
            // A core alone is the target too, but only a device is the project's part.
            const QString device = namesChip ? target : QString();
            if (device.isEmpty())
                callbacks->setTargetDevice(project, name, target);
            // An empty list must not go through integer(), which would make it core number 0,
            // "ARM7TDMI"; a default TargetCore says that the file names no core.
            settleTarget(project, name, device,
                         coreNumber.isEmpty() ? TargetCore() : targetCore(integer(coreNumber), integer(fpu)));
            if (!icf.isEmpty()) {
                const QString path =
                    QString(fixPath(first(icf))).replace(QLatin1String("$PROJ_DIR$"), projectFile.absolutePath());
                const QString text = smallTextFile(path);
                // Memory regions are set for the project as a whole, so they come from the
                // configuration that created it. Stack and heap sizes are set per configuration.
                if (created)
                    setMemoryRegions(project, icfRegions(text));
                // The sizes the configuration gives its program, in place of the template's.
                setRuntimeMemory(project, name, icfRuntimeMemory(text, icfDefines));
            }
        } else {
            if (!project) {
                project = callbacks->newProject(solution, projectFile.baseName(), projectFile.path(),
                                                QLatin1String("Library"));
                // The target only tells whether a chip or core was read at all. If so, CoreVariant
                // 41 gives "Cortex-M7" and no CoreVariant gives "Cortex-M3"; if not, the core
                // stays empty even when CoreVariant is there.
                if (!target.isEmpty())
                    target = coreVariant.isEmpty() ? QLatin1String("Cortex-M3") : core(integer(coreVariant));
                callbacks->setProperty(project, QLatin1String("arm_core_type"), target);
            }
            // An override of "1" takes the archive path as the file writes it. Otherwise the name
            // is built from the output folder and the project: "Debug/Exe" and "mathlib" give
            // "Debug/Exe/mathlib.a".
            const QString file = first(override) == QLatin1String("1")
                                     ? fixPath(first(output)).replace(QLatin1String("$PROJ_DIR$"), QLatin1String("."))
                                     : fixPath(first(exePath)) + QLatin1Char('/') + callbacks->getName(project) +
                                           QLatin1String(".a");
            callbacks->setProperty(project, QLatin1String("build_output_file_name"), name, file);
        }
        if (!includes.isEmpty()) {
            if (first(useCmsis) == QLatin1String("1"))
                callbacks->setProperty(project, QLatin1String("CMSIS_CORE"), name, QLatin1String("Yes"));
            // Each folder is put after a semicolon, so the list starts with one:
            // ";./inc;./rtos/portable/GCC". simplified() trims the entry and turns runs of white
            // space inside it into one space.
            QString list;
            for (const QString &include : includes)
                list += QLatin1Char(';') + projectPath(fixPath(include.simplified()));
            callbacks->setProperty(project, QLatin1String("c_user_include_directories"), name, list);
        }
        if (!defines.isEmpty())
            callbacks->setProperty(project, QLatin1String("c_preprocessor_definitions"), name,
                                   defines.join(QLatin1Char(';')));
        if (!libraries.isEmpty()) {
            QStringList files;
            // Only the project folder is replaced; unlike projectPath, this leaves "portable/IAR"
            // in a library's path alone.
            for (const QString &library : libraries)
                files << QString(fixPath(library)).replace(QLatin1String("$PROJ_DIR$"), QLatin1String("."));
            callbacks->setProperty(project, QLatin1String("linker_additional_files"), name,
                                   files.join(QLatin1Char(';')));
        }
    }

    // Files directly below the root share one "Source Files" folder, made when the first of them
    // turns up; groups become folders of the project itself.
    ProjectElement *sourceFiles = nullptr;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("file")) {
            if (!sourceFiles)
                sourceFiles = callbacks->addFolder(project, QLatin1String("Source Files"));
            addFile(child, solution, sourceFiles);
        } else if (child.tagName() == QLatin1String("group")) {
            addGroup(child, solution, project);
        }
    }
    return true;
}

// Nested groups recurse, so folders mirror the file's tree in document order. An exclusion is set
// on the folder and not repeated on its files. importedConfigurations must be filled before the
// call.
ProjectElement *ImportEWARM::addGroup(QDomElement group, ProjectElement *solution, ProjectElement *parent)
{
    ProjectElement *folder = callbacks->addFolder(parent, getField(group, QLatin1String("name")));
    addExcluded(findChildElement(group, QLatin1String("excluded")), folder);
    for (QDomElement child = group.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("file"))
            addFile(child, solution, folder);
        else if (child.tagName() == QLatin1String("group"))
            addGroup(child, solution, folder);
    }
    return folder;
}

// The path is stored in project form: "$PROJ_DIR$\main.c" becomes "./main.c". For a ".s" file the
// exclusion is set without a configuration name, and its own "excluded" element is not read.
ProjectElement *ImportEWARM::addFile(QDomElement file, ProjectElement *, ProjectElement *parent)
{
    const QString path = projectPath(fixPath(getField(file, QLatin1String("name"))));
    ProjectElement *element = addProjectFile(parent, path);
    // IAR's assembler sources stay in the project but are built in no configuration.
    if (path.endsWith(QLatin1String(".s")))
        callbacks->setProperty(element, QLatin1String("build_exclude_from_build"), QLatin1String("Yes"));
    else
        addExcluded(findChildElement(file, QLatin1String("excluded")), element);
    return element;
}

// The search ends at the first option of that name, even if it holds no text. Empty states are
// dropped, so positions in the result can differ from those in the file. A null data node gives an
// empty list.
QStringList ImportEWARM::getOption(QDomNode data, const QString &name)
{
    QStringList states;
    for (QDomElement option = data.firstChildElement(QLatin1String("option")); !option.isNull();
         option = option.nextSiblingElement(QLatin1String("option"))) {
        if (getField(option, QLatin1String("name")) != name)
            continue;
        for (const QDomElement &state : findChildElements(option, QLatin1String("state"))) {
            const QDomNode text = state.firstChild();
            if (text.isText() && !text.toText().data().isEmpty())
                states << text.toText().data();
        }
        break;
    }
    return states;
}

// A null element, from a file or group without "excluded", has no children and changes nothing.
// Example: "Flash" went to the common configuration and "Debug" kept its name. Excluding "Flash"
// sets "Yes" on the common one and "No" on "Debug", which would otherwise inherit the "Yes".
// Excluding "Debug" sets just that one "Yes".
void ImportEWARM::addExcluded(QDomElement element, ProjectElement *target)
{
    const QString common = callbacks->commonConfigurationName();
    QStringList excluded;
    // An empty name, or the common configuration's own, excludes in every configuration.
    bool everywhere = false;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomNode text = child.firstChild();
        const QString written = text.isText() ? text.toText().data() : QString();
        // The file's names of its configurations stand for those their values went to; one that
        // was not imported excludes nothing.
        const QString configuration = written.isEmpty() ? common : importedConfigurations.value(written);
        // The map gives an empty string for a name it does not hold, which is how a configuration
        // that was left out is recognised.
        if (configuration.isEmpty())
            continue;
        if (written.isEmpty() || written == common)
            everywhere = true;
        // Several names can lead to the same configuration, which is listed once.
        if (!excluded.contains(configuration))
            excluded << configuration;
    }
    for (const QString &configuration : excluded)
        callbacks->setProperty(target, QLatin1String("build_exclude_from_build"), configuration, QLatin1String("Yes"));
    // A file configuration whose values went to the common one excludes there for itself alone:
    // the others, which take what the common one holds, still build the element.
    if (!everywhere && excluded.contains(common))
        for (const QString &configuration : importedConfigurations)
            if (!excluded.contains(configuration))
                callbacks->setProperty(target, QLatin1String("build_exclude_from_build"), configuration,
                                       QLatin1String("No"));
}
