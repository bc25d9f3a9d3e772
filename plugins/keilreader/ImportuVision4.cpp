#include "ImportuVision4.h"

#include <ImportProjectHelperFunctions.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The GCC port of an RTOS stands where the project names the ARM compilers' one.
QString portPath(QString path)
{
    if (path.contains(QLatin1String("portable/RVDS")))
        return path.replace(QLatin1String("portable/RVDS"), QLatin1String("portable/GCC"));
    return path.replace(QLatin1String("portable/ARM"), QLatin1String("portable/GCC"));
}

// A uVision list (",", and " " for definitions) as a property list.
QString definitionList(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char(';')).replace(QLatin1Char(' '), QLatin1Char(';'));
}

// Device names of one family are cut to their family part before the variant.
QString deviceName(const QString &field)
{
    const int colon = field.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return field;
    QString base = field.left(colon);
    if (base.startsWith(QLatin1String("STM32")) && base.size() > 11)
        base.truncate(11);
    return base + QLatin1Char('_') + field.mid(colon + 1);
}

// The device's defaults in the "Cpu" text: IROM(start,size) IRAM(start,size) CPUTYPE("Cortex-M4") FPU2.
QString cpuItem(const QString &cpu, const char *name)
{
    const QRegularExpression item(QLatin1String("(?:^|\\s)") + QLatin1String(name) + QLatin1String("\\(([^)]*)\\)"));
    return item.match(cpu).captured(1);
}

quint64 number(const QString &text)
{
    bool ok = false;
    const quint64 value = text.trimmed().toULongLong(&ok, 0);
    return ok ? value : 0;
}

// The first target's core and FPU: the core uVision builds for, its FPU where the target uses one.
ImportProject::TargetCore targetCore(const QString &cpu, const QString &cpuType, const QString &floatUnit)
{
    ImportProject::TargetCore target;
    target.core = ImportProject::coreName(cpuType);
    if (target.core.isEmpty())
        target.core = ImportProject::coreName(cpuItem(cpu, "CPUTYPE"));
    if (target.core.isEmpty())
        return target;
    static const QRegularExpression fpuItem(QStringLiteral("(?:^|\\s)FPU(\\d)(?:\\((\\w+)\\))?"));
    const QRegularExpressionMatch fpu = fpuItem.match(cpu);
    // "RvdsVP" is the target's choice: 0 and 1 leave the device's FPU unused, 2 single, 3 double.
    const int chosen = floatUnit.isEmpty() ? (fpu.hasMatch() ? 2 : 0) : floatUnit.toInt();
    if (!fpu.hasMatch() || chosen < 2) {
        target.fpu = QStringLiteral("None");
        target.floatAbi = QStringLiteral("Soft");
        return target;
    }
    if (target.core == QLatin1String("Cortex-M4"))
        target.fpu = QStringLiteral("FPv4-SP-D16");
    else if (chosen == 3 && fpu.captured(2) == QLatin1String("DFPU"))
        target.fpu = QStringLiteral("FPv5-D16");
    else
        target.fpu = QStringLiteral("FPv5-SP-D16");
    target.floatAbi = QStringLiteral("Hard");
    return target;
}

// The target's memory: the on-chip ranges the target was given (IROM1 is "OCR_RVCT4", IRAM1
// "OCR_RVCT9"), else the device's defaults in the "Cpu" text, with any second range of each.
QList<ImportProject::MemoryRegion> memoryRegions(ImportProject &reader, const QDomElement &misc, const QString &cpu)
{
    QList<ImportProject::MemoryRegion> regions;
    const QDomElement chip = reader.findChildElement(misc, QLatin1String("OnChipMemories"));
    const struct {
        const char *element;
        const char *item;
        const char *name;
        bool writable;
    } ranges[] = {{"OCR_RVCT4", "IROM", "IROM1", false},
                  {"OCR_RVCT5", "IROM2", "IROM2", false},
                  {"OCR_RVCT9", "IRAM", "IRAM1", true},
                  {"OCR_RVCT10", "IRAM2", "IRAM2", true}};
    for (const auto &range : ranges) {
        const QDomElement given = reader.findChildElement(chip, QLatin1String(range.element));
        quint64 start = number(reader.getField(given, QLatin1String("StartAddress")));
        quint64 size = number(reader.getField(given, QLatin1String("Size")));
        if (size == 0) {
            const QStringList fields = cpuItem(cpu, range.item).split(QLatin1Char(','));
            start = number(fields.value(0));
            size = fields.size() == 2 ? number(fields[1]) : 0;
        }
        if (size != 0)
            regions.append({QLatin1String(range.name), range.writable, start, size});
    }
    return regions;
}
// A number of the ARM tools: C notation, or "&" before hexadecimal digits.
qint64 armNumber(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('&')))
        text.replace(0, 1, QStringLiteral("0x"));
    return ImportProject::sizeValue(text);
}

// The value of "Stack_Size EQU value" (or "Heap_Size") in an ARM assembler start-up file: the
// first that is a number, or a symbol the assembler's definitions give ("IF :DEF:__STACK_SIZE"
// forms take the definition where there is one, else their own number).
qint64 startupSize(const QString &text, const char *name, const QMap<QString, QString> &defines)
{
    const QRegularExpression equate(QLatin1String("^\\s*") + QLatin1String(name) +
                                        QLatin1String("\\s+EQU\\s+([^\\s;]+)"),
                                    QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    qint64 number = -1;
    for (auto match = equate.globalMatch(text); match.hasNext();) {
        const QString value = match.next().captured(1);
        if (defines.contains(value))
            return armNumber(defines.value(value));
        if (number < 0)
            number = armNumber(value);
    }
    return number;
}

// The size of a scatter file's EMPTY region of that name (ARM_LIB_STACK, ARM_LIB_HEAP); a stack's
// size is written negative, as it grows down from the region's address.
qint64 scatterSize(const QString &text, const char *region)
{
    const QRegularExpression empty(QLatin1String("\\b") + QLatin1String(region) +
                                   QLatin1String("\\s+\\S+\\s+EMPTY\\s+-?\\s*([^\\s{]+)"));
    const QRegularExpressionMatch match = empty.match(text);
    return match.hasMatch() ? armNumber(match.captured(1)) : -1;
}

// The stack and heap the first target sets: the EQUs of its assembler start-up files, or the
// EMPTY regions of the scatter file it links with, which take their place.
ImportProject::RuntimeMemory runtimeMemory(ImportProject &reader, const QDomElement &target, const QString &directory)
{
    const QDomElement ads =
        reader.findChildElement(target, QStringList{QLatin1String("TargetOption"), QLatin1String("TargetArmAds")});
    QMap<QString, QString> defines;
    const QString asmDefines = reader.getField(
        reader.findChildElement(ads, QStringList{QLatin1String("Aads"), QLatin1String("VariousControls")}),
        QLatin1String("Define"));
    for (const QString &define : asmDefines.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        if (define.contains(QLatin1Char('=')))
            defines.insert(define.section(QLatin1Char('='), 0, 0), define.section(QLatin1Char('='), 1));
    ImportProject::RuntimeMemory sizes;
    const QDomNodeList files = target.elementsByTagName(QLatin1String("File"));
    for (int i = 0; i < files.size(); ++i) {
        const QDomElement file = files.at(i).toElement();
        if (reader.getField(file, QLatin1String("FileType")) != QLatin1String("2"))
            continue;
        const QString path = reader.fixPath(reader.getField(file, QLatin1String("FilePath")));
        const QString text = ImportProject::smallTextFile(QDir(directory).absoluteFilePath(path));
        if (sizes.stack < 0)
            sizes.stack = startupSize(text, "Stack_Size", defines);
        if (sizes.heap < 0)
            sizes.heap = startupSize(text, "Heap_Size", defines);
    }
    const QDomElement linker = reader.findChildElement(ads, QLatin1String("LDads"));
    const QString scatter = reader.fixPath(reader.getField(linker, QLatin1String("ScatterFile")));
    if (reader.getField(linker, QLatin1String("umfTarg")) == QLatin1String("0") && !scatter.isEmpty()) {
        const QString text = ImportProject::smallTextFile(QDir(directory).absoluteFilePath(scatter));
        const qint64 stack = scatterSize(text, "ARM_LIB_STACK");
        const qint64 heap = scatterSize(text, "ARM_LIB_HEAP");
        if (stack >= 0)
            sizes.stack = stack;
        if (heap >= 0)
            sizes.heap = heap;
    }
    return sizes;
}
} // namespace

QString ImportuVision4::importProject(const QString &fileName, QString &error)
{
    QDomDocument document;
    error = loadXML(fileName, document);
    if (!error.isEmpty())
        return QString();
    const QFileInfo file(fileName);
    ProjectElement *solution = callbacks->newSolution(file.baseName(), file.path(), 8);
    if (!importuVision4Project(file, document, solution, importerKind))
        return QString();
    return saveAndCloseSolution(solution);
}

bool ImportuVision4::importuVision4Project(const QFileInfo &file, QDomDocument &document, ProjectElement *solution,
                                           const QString &variant)
{
    const QList<QDomElement> targets =
        findChildElements(findChildElement(document, QStringList{QLatin1String("Project"), QLatin1String("Targets")}),
                          QLatin1String("Target"));
    QStringList targetNames;
    for (const QDomElement &target : targets)
        if (!findChildElement(target, QLatin1String("TargetName")).isNull())
            targetNames << getField(target, QLatin1String("TargetName"));
    if (targets.isEmpty())
        return true;
    // Only the first target is read; every target's name reaches the template choice.
    QString commonTakenBy;
    const QString configuration =
        importedConfiguration(file.filePath(), getField(targets.first(), QLatin1String("TargetName")), commonTakenBy);
    return importTarget(file, targets.first(), solution, variant, targetNames, configuration);
}

bool ImportuVision4::importTarget(const QFileInfo &file, const QDomElement &target, ProjectElement *solution,
                                  const QString &variant, const QStringList &targetNames, const QString &configuration)
{
    const QDomElement options = findChildElement(target, QLatin1String("TargetOption"));
    const QDomElement common = findChildElement(options, QLatin1String("TargetCommonOption"));
    const QDomElement ads = findChildElement(options, QLatin1String("TargetArmAds"));
    const QDomElement controls =
        findChildElement(ads, QStringList{QLatin1String("Cads"), QLatin1String("VariousControls")});
    const bool library = getField(common, QLatin1String("CreateLib")) == QLatin1String("1");
    ProjectElement *project = callbacks->newProject(solution, file.baseName(), file.path(),
                                                    library ? QLatin1String("Library") : QLatin1String("Executable"));
    if (library) {
        callbacks->setProperty(project, QLatin1String("arm_core_type"),
                               getField(findChildElement(ads, QLatin1String("ArmAdsMisc")), QLatin1String("AdsCpuType"))
                                   .remove(QLatin1Char('"')));
        QString output = fixPath(getField(common, QLatin1String("OutputDirectory"))) + QLatin1Char('/') +
                         getField(common, QLatin1String("OutputName"));
        if (!output.endsWith(QLatin1String(".lib")))
            output += QLatin1String(".lib");
        callbacks->setProperty(project, QLatin1String("build_output_file_name"), configuration, output);
    } else {
        QString device = deviceName(getField(common, QLatin1String("Device")));
        if (!callbacks->createProjectFromTemplate(device, solution, project, targetNames, variant))
            return false;
        const QDomElement misc = findChildElement(ads, QLatin1String("ArmAdsMisc"));
        const QString cpu = getField(common, QLatin1String("Cpu"));
        // The target is set even when neither the file nor the template named a device.
        if (device.isEmpty())
            callbacks->setTargetDevice(project, configuration, device);
        settleTarget(
            project, configuration, device,
            targetCore(cpu, getField(misc, QLatin1String("AdsCpuType")), getField(misc, QLatin1String("RvdsVP"))));
        setMemoryRegions(project, memoryRegions(*this, misc, cpu));
        // The start-up file and scatter file are the ARM tools' own, left out of the build; the
        // sizes they set are the program's.
        const QString directory =
            QDir(QFileInfo(callbacks->getFileName(solution)).path()).absoluteFilePath(file.path());
        setRuntimeMemory(project, configuration, runtimeMemory(*this, target, directory));
        // The ARM compilers' micro library, the size-optimised one.
        if (getField(misc, QLatin1String("useUlib")) == QLatin1String("1"))
            setSmallLibrary(project, configuration);
    }

    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList includes;
    for (const QString &part :
         fixPath(getField(controls, QLatin1String("IncludePath"))).split(separators, Qt::SkipEmptyParts))
        includes << portPath(part.simplified());
    if (!includes.isEmpty())
        callbacks->setProperty(project, QLatin1String("c_user_include_directories"), configuration,
                               includes.join(QLatin1Char(';')));
    // Where neither the template nor a package defines it, the host says so.
    callbacks->setProperty(project, QLatin1String("CMSIS_CORE"), configuration, QLatin1String("Yes"));
    const QString defines = definitionList(getField(controls, QLatin1String("Define")));
    if (!defines.isEmpty())
        callbacks->setProperty(project, QLatin1String("c_preprocessor_definitions"), configuration, defines);
    const QString undefines = definitionList(getField(controls, QLatin1String("Undefine")));
    if (!undefines.isEmpty())
        callbacks->setProperty(project, QLatin1String("c_preprocessor_undefinitions"), configuration, undefines);

    const QDomNodeList groups = target.elementsByTagName(QLatin1String("Group"));
    for (int i = 0; i < groups.size(); ++i)
        addGroup(project, groups.at(i).toElement(), configuration);
    return true;
}

void ImportuVision4::addGroup(ProjectElement *project, const QDomElement &group, const QString &configuration)
{
    const QString name = getField(group, QLatin1String("GroupName"));
    if (name.isEmpty())
        return;
    ProjectElement *folder = callbacks->addFolder(project, name);
    const QDomElement properties =
        findChildElement(group, QStringList{QLatin1String("GroupOption"), QLatin1String("CommonProperty")});
    if (getField(properties, QLatin1String("IncludeInBuild")) == QLatin1String("0"))
        callbacks->setProperty(folder, QLatin1String("build_exclude_from_build"), configuration, QLatin1String("Yes"));
    const QDomNodeList files = group.elementsByTagName(QLatin1String("File"));
    for (int i = 0; i < files.size(); ++i) {
        const QDomElement entry = files.at(i).toElement();
        const QString path = portPath(fixPath(getField(entry, QLatin1String("FilePath"))));
        if (callbacks->findFile(folder, path))
            continue;
        ProjectElement *file = addProjectFile(folder, path);
        // Assembler sources and libraries are the ARM toolchain's own.
        const QString type = getField(entry, QLatin1String("FileType"));
        if (type == QLatin1String("2") || type == QLatin1String("4"))
            callbacks->setProperty(file, QLatin1String("build_exclude_from_build"), QLatin1String("Yes"));
    }
}
