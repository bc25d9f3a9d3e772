#include "ImportProject.h"
#include "ImportProjectHelperFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QDomElement ImportProject::findChildElement(const QDomNode &node, const QString &tagName)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isElement() && child.toElement().tagName() == tagName)
            return child.toElement();
    return QDomElement();
}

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
    const QDomNode first = findChildElement(element, tagName).firstChild();
    return first.isText() ? first.toText().data() : QString();
}

QString ImportProject::fixPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString ImportProject::loadXML(const QString &fileName, QDomDocument &document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QLatin1String("Cannot open ") + fileName + QLatin1String(" for reading");
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, false, &message, &line, &column))
        return fileName + QLatin1String(": ") + message + QLatin1String(" line: ") + QString::number(line) + QLatin1String(" column: ") +
               QString::number(column);
    return QString();
}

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
    ProjectElement *file = callbacks->addFile(folder, name);
    const QString path = callbacks->getFileName(file);
    if (!QFileInfo::exists(path))
        callbacks->reportMessage(path + QLatin1String(": file not found"));
    return file;
}

QString ImportProject::importedConfiguration(const QString &file, const QString &name, QString &commonTakenBy)
{
    const QString common = callbacks->commonConfigurationName();
    if (name == QLatin1String("Debug") || name == QLatin1String("Release") || name == common)
        return name;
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
    for (int i = 0; i < regions.size(); ++i) {
        const QString name = regions[i].name.toUpper();
        if (regions[i].writable != writable || name.contains(QLatin1String("CCM")))
            continue;
        for (const char *word : words)
            if (name.contains(QLatin1String(word)))
                return i;
    }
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
        if (!callbacks->setTargetDevice(project, configuration, device) && !unknownDevices.contains(device)) {
            unknownDevices << device;
            callbacks->reportMessage(QLatin1String("No installed package knows the device ") + device +
                                     (target.core.isEmpty()
                                          ? QLatin1String(": the template's core is kept")
                                          : QLatin1String(": the core is the project file's ") + target.core));
        }
        callbacks->setProperty(project, QLatin1String("arm_target_device_name"), configuration, device);
    }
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
    if (flash < 0 || ram < 0)
        return;
    QStringList segments;
    for (int i = 0; i < regions.size(); ++i) {
        const MemoryRegion &region = regions[i];
        QString name = i == flash ? QStringLiteral("FLASH") : i == ram ? QStringLiteral("RAM") : region.name;
        // A region of a placed name that is not the one placed there keeps a name of its own.
        if (i != flash && i != ram && (name == QLatin1String("FLASH") || name == QLatin1String("RAM")))
            name += QLatin1Char('2');
        segments << name + (region.writable ? QLatin1String(" RWX 0x") : QLatin1String(" RX 0x")) +
                        QString::number(region.start, 16) + QLatin1String(" 0x") + QString::number(region.size, 16);
    }
    callbacks->setProperty(project, QLatin1String("linker_section_placements_segments"),
                           segments.join(QLatin1Char(';')));
    // The build reads a memory map before the segments: the template's gives way.
    callbacks->setProperty(project, QLatin1String("linker_memory_map_file"), QString());
}
