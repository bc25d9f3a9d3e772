/*
 * Reads a CMSIS XML description and builds a saved solution from it through the host's callbacks.
 * importProject loads the XML, creates the solution and project, and lets the file suffix choose
 * one of two fill methods. Each fill method applies the device's template, settles the core and
 * FPU, and sends runs of sibling nodes through addFiles. Include directories, definitions and the
 * linker script travel in reference parameters and reach the project only after filling, because
 * they are joined with what the template set. A failed step returns an empty path before anything
 * is saved.
 */
#include "GpdscReader.h"

#include <ImportPluginExports.h>
#include <ImportProjectHelperFunctions.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The text before the last slash, without that slash: "util/format.h" gives "util" and "gen/inc/"
// gives "gen/inc". A name with no slash gives an empty string.
QString directoryPart(const QString &name)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : name.left(slash);
}

// Every kind of source the description formats name; a header's folder is searched too.
bool isSource(const QString &category)
{
    return category == QLatin1String("source") || category == QLatin1String("sourceC") ||
           category == QLatin1String("sourceCpp") || category == QLatin1String("sourceAsm");
}

// "#define NAME VALUE" lines; comment lines define nothing.
void appendPreIncludeDefinitions(const QString &text, QStringList &defines)
{
    // Works on a copy of each line, since the edits below turn it into the NAME=VALUE form. Blank
    // lines pass through as empty entries, which prependListProperty later reduces to one.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("//")))
            continue;
        if (line.startsWith(QLatin1String("#define ")))
            line.remove(0, 8);
        // Only the first blank becomes the equals sign, so a value may hold blanks itself:
        // "#define CLOCK 8000000 UL" ends as "CLOCK=8000000 UL". A name without a value, such as
        // HAVE_GEN, has no blank left and stays as it is.
        const int blank = line.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            line[blank] = QLatin1Char('=');
        defines << line;
    }
}

// The core and FPU a CMSIS element states ("Dcore", "Dfpu"), the core of CMSIS's own generic
// devices ("ARMCM4") from their names.
ImportProject::TargetCore targetCore(const QDomElement &chosen)
{
    ImportProject::TargetCore target;
    // A description with a device section states the core on its processor.
    const QDomElement processor =
        chosen.ownerDocument().elementsByTagName(QLatin1String("processor")).at(0).toElement();
    // An element that states its own core wins over the document's first processor element. Core
    // and FPU are then both read from the same element, so they can't come from two different
    // sources.
    const QDomElement device = chosen.hasAttribute(QLatin1String("Dcore")) || processor.isNull() ? chosen : processor;
    QString core = device.attribute(QLatin1String("Dcore"));
    static const QRegularExpression generic(QStringLiteral("^ARMCM(\\d+)(P?)"));
    // The name is matched on the chosen element even when the processor supplies the attributes,
    // and counts only if no core was stated. "ARMCM0P" captures "0" and "P" and gives
    // "Cortex-M0+", while "ARMCM3" gives "Cortex-M3".
    const QRegularExpressionMatch named = generic.match(chosen.attribute(QLatin1String("Dname")));
    if (core.isEmpty() && named.hasMatch())
        core = QLatin1String("Cortex-M") + named.captured(1) + (named.captured(2).isEmpty() ? "" : "+");
    target.core = ImportProject::coreName(core);
    const QString fpu = device.attribute(QLatin1String("Dfpu"));
    // Without a known core or a stated FPU the two FPU fields keep their defaults; a missing
    // attribute is not taken as NO_FPU, which sets "None" and "Soft" explicitly.
    if (target.core.isEmpty() || fpu.isEmpty())
        return target;
    if (fpu == QLatin1String("NO_FPU") || fpu == QLatin1String("0")) {
        target.fpu = QStringLiteral("None");
        target.floatAbi = QStringLiteral("Soft");
        return target;
    }
    // The Cortex-M4 is singled out because its FPU is single precision of the older FPv4 kind.
    // SP_FPU on a Cortex-M4 gives FPv4-SP-D16, SP_FPU on a Cortex-M7 gives FPv5-SP-D16, and DP_FPU
    // on a Cortex-M7 gives FPv5-D16.
    if (fpu == QLatin1String("DP_FPU") && target.core != QLatin1String("Cortex-M4"))
        target.fpu = QStringLiteral("FPv5-D16");
    else
        target.fpu =
            target.core == QLatin1String("Cortex-M4") ? QStringLiteral("FPv4-SP-D16") : QStringLiteral("FPv5-SP-D16");
    target.floatAbi = QStringLiteral("Hard");
    return target;
}

// The components of a "components" element, those that stand inside its bundles too.
QList<QDomElement> componentsOf(ImportProject &reader, const QDomElement &components)
{
    // Keeps document order, which becomes the order of the folders. The class filled in below is
    // written into the document itself, because QDomElement copies share their node; callers can
    // then name a folder Cclass/Cgroup without knowing about bundles.
    QList<QDomElement> found;
    for (QDomElement child = components.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("component"))
            found << child;
        else if (child.tagName() == QLatin1String("bundle"))
            for (QDomElement component : reader.findChildElements(child, QLatin1String("component"))) {
                // A bundle's components take their class from it.
                if (!component.hasAttribute(QLatin1String("Cclass")))
                    component.setAttribute(QLatin1String("Cclass"), child.attribute(QLatin1String("Cclass")));
                found << component;
            }
    }
    return found;
}
} // namespace

QString GpdscReader::importProject(const QString &fileName, QString &error)
{
    QDomDocument document;
    // Loading comes before any solution is created, so an unreadable description leaves nothing
    // behind to close.
    error = loadXML(fileName, document);
    if (!error.isEmpty())
        return QString();
    const QFileInfo file(fileName);
    // The name ends at the first dot, not the last: "blinky.cprj" gives "blinky" and "my.app.cprj"
    // gives "my".
    const QString name = file.fileName().section(QLatin1Char('.'), 0, 0);
    const QString directory = file.absolutePath();
    ProjectElement *solution = callbacks->newSolution(name, directory, 8);
    ProjectElement *project = callbacks->newProject(solution, name, directory, QLatin1String("Executable"));
    QStringList includes;
    QStringList defines;
    QString linkerScript;
    // The suffix test is case-sensitive, and whatever does not end in ".cprj" takes the generator
    // path, which tells .cpdsc from .gpdsc itself.
    const bool filled =
        fileName.endsWith(QLatin1String(".cprj"))
            ? importProjectCPRJ(fileName, error, document, solution, project, includes, defines, linkerScript)
            : importProjectGPDSC(fileName, error, document, solution, project, includes, defines, linkerScript);
    // A false result does not imply an error text: when no project comes from the template, error
    // is still empty and the import ends without a message.
    if (!filled)
        return QString();
    // Must follow the filling, which applies the template: prependListProperty reads the
    // template's values back and puts the description's entries ahead of them, so its include
    // directories are searched first.
    prependListProperty(project, "c_user_include_directories", includes);
    prependListProperty(project, "c_preprocessor_definitions", defines);
    const bool external = callbacks->settingFor(project, QLatin1String("use_external_gcc")) == QLatin1String("Yes");
    // The script is stored under the name the description gives it. The other branch needs to open
    // the file, so there the name is resolved against the description's folder.
    if (external && !linkerScript.isEmpty()) {
        callbacks->setProperty(project, QLatin1String("link_linker_script_file"), linkerScript);
        callbacks->setProperty(project, QLatin1String("link_use_linker_script_file"), QLatin1String("Yes"));
    } else if (!linkerScript.isEmpty()) {
        // The suite's toolchain links with its own script: the program keeps the stack and heap
        // that the description's script gives it.
        setRuntimeMemory(project, callbacks->commonConfigurationName(),
                         linkerScriptRuntimeMemory(QDir(directory).absoluteFilePath(linkerScript)));
    }
    return saveAndCloseSolution(solution);
}

void GpdscReader::prependListProperty(ProjectElement *project, const char *name, QStringList list)
{
    // Keeps the first of equal entries, so the search order of include directories survives. Only
    // the new list is compared; an entry that the project already holds may appear a second time.
    list.removeDuplicates();
    QString value = list.join(QLatin1Char(';'));
    // Also true for a list with a single empty entry, so the template's value is left untouched.
    // An empty entry beside others stays: an empty one and "HAVE_GEN" join to ";HAVE_GEN".
    if (value.isEmpty())
        return;
    const QString property = QLatin1String(name);
    const QString existing = callbacks->settingFor(project, property);
    // The separator is added only when something follows it. New "gen/inc" over
    // "$(ProjectDir)/template_include" gives "gen/inc;$(ProjectDir)/template_include".
    if (!existing.isEmpty())
        value += QLatin1Char(';') + existing;
    callbacks->setProperty(project, property, value);
}

bool GpdscReader::importProjectCPRJ(const QString &fileName, QString &error, QDomDocument &document,
                                    ProjectElement *solution, ProjectElement *project, QStringList &includes,
                                    QStringList &defines, QString &linkerScript)
{
    const QDomElement root = document.documentElement();
    const QDomElement target = findChildElement(root, QLatin1String("target"));
    if (target.isNull()) {
        error = fileName + QLatin1String(": the project has no target element");
        return false;
    }
    QString device = target.attribute(QLatin1String("Dname"));
    // Stops without setting an error. The steps below rely on the template's settings, such as
    // use_external_gcc, so this call has to come first.
    if (!callbacks->createProjectFromTemplate(device, solution, project, QStringList(), QLatin1String("GNU")))
        return false;
    settleTarget(project, callbacks->commonConfigurationName(), device, targetCore(target));
    // The target's own files go straight into the project, not into a folder. The condition list
    // is empty throughout this format, so addFiles skips a file that carries a condition.
    linkerScript = addFiles(project, target.firstChild(), includes, defines, QStringList());
    // An "ldflags" without a file leaves the script that the target's files named.
    for (const QDomElement &flags : findChildElements(target, QLatin1String("ldflags"))) {
        // With several such elements the last one that has the attribute decides, and it overrides
        // a linkerScript file found in the target.
        if (flags.hasAttribute(QLatin1String("file")))
            linkerScript = flags.attribute(QLatin1String("file"));
        // A link with newlib's nano build takes the suite's small library, built over the same.
        if (flags.attribute(QLatin1String("add")).split(QLatin1Char(' ')).contains(QLatin1String("--specs=nano.specs")) &&
            callbacks->settingFor(project, QLatin1String("use_external_gcc")) != QLatin1String("Yes"))
            setSmallLibrary(project, callbacks->commonConfigurationName());
    }
    // The script that addFiles returns is not taken here or for the groups below; in this format
    // only the target's files and its ldflags name one.
    for (const QDomElement &component : componentsOf(*this, findChildElement(root, QLatin1String("components")))) {
        ProjectElement *folder = callbacks->addFolder(project, component.attribute(QLatin1String("Cclass")) +
                                                                   QLatin1Char('/') +
                                                                   component.attribute(QLatin1String("Cgroup")));
        addFiles(folder, component.firstChild(), includes, defines, QStringList());
    }
    for (const QDomElement &group :
         findChildElements(findChildElement(root, QLatin1String("files")), QLatin1String("group")))
        addFiles(callbacks->addFolder(project, group.attribute(QLatin1String("name"))), group.firstChild(), includes,
                 defines, QStringList());
    return true;
}

bool GpdscReader::importProjectGPDSC(const QString &fileName, QString &error, QDomDocument &document,
                                     ProjectElement *solution, ProjectElement *project, QStringList &includes,
                                     QStringList &defines, QString &linkerScript)
{
    QString device;
    QDomElement deviceElement;
    // The creation part has to be read first: loading the generated description below replaces the
    // tree in the same document variable.
    if (fileName.endsWith(QLatin1String(".cpdsc"))) {
        const QDomElement created =
            findChildElement(document.documentElement(), QStringList{QLatin1String("create"), QLatin1String("project")});
        if (!created.isNull()) {
            deviceElement = findChildElement(created, QLatin1String("target"));
            device = deviceElement.attribute(QLatin1String("Dname"));
            for (QDomNode group = findChildElement(created, QLatin1String("files")).firstChild(); !group.isNull();
                 group = group.nextSibling()) {
                ProjectElement *folder =
                    callbacks->addFolder(project, group.toElement().attribute(QLatin1String("name")));
                // A group without a script keeps the one an earlier group named.
                const QString script = addFiles(folder, group.firstChild(), includes, defines, QStringList());
                if (!script.isEmpty())
                    linkerScript = script;
            }
        }
        // "gen.cpdsc" looks for "gen.gpdsc" beside it. If that does not exist, the document stays
        // the creation description, and its own conditions, generators and components are read
        // below.
        const QString generated = QString(fileName).replace(QLatin1String(".cpdsc"), QLatin1String(".gpdsc"));
        if (QFileInfo::exists(generated)) {
            error = loadXML(generated, document);
            if (!error.isEmpty())
                return false;
        }
    }
    const QDomElement root = document.documentElement();
    // Collects the ids of conditions in which at least one direct require or accept rule names
    // GCC. One that accepts ARMCC or GCC is in, one that requires IAR is out. An id may be listed
    // twice, which does no harm because addFiles only asks whether it is contained.
    QStringList conditions;
    for (const QDomElement &condition :
         findChildElements(findChildElement(root, QLatin1String("conditions")), QLatin1String("condition"))) {
        if (!condition.hasAttribute(QLatin1String("id")))
            continue;
        for (QDomElement rule = condition.firstChildElement(); !rule.isNull(); rule = rule.nextSiblingElement())
            if ((rule.tagName() == QLatin1String("require") || rule.tagName() == QLatin1String("accept")) &&
                rule.attribute(QLatin1String("Tcompiler")) == QLatin1String("GCC"))
                conditions << condition.attribute(QLatin1String("id"));
    }
    const QDomElement generator =
        findChildElement(root, QStringList{QLatin1String("generators"), QLatin1String("generator")});
    const QDomElement select = findChildElement(generator, QLatin1String("select"));
    // Overrides the device of the creation description. Without a select element that earlier
    // device stays, or an empty name if there was none.
    if (!select.isNull())
        device = select.attribute(QLatin1String("Dname"));
    if (!callbacks->createProjectFromTemplate(device, solution, project, QStringList(), QLatin1String("GNU")))
        return false;
    // The core is read from the element that named the device, so that the two belong together.
    settleTarget(project, callbacks->commonConfigurationName(), device,
                 targetCore(select.isNull() ? deviceElement : select));
    const QDomElement projectFiles = findChildElement(generator, QLatin1String("project_files"));
    if (!projectFiles.isNull())
        addFiles(callbacks->addFolder(project, QLatin1String("Source Files")), projectFiles.firstChild(), includes,
                 defines, conditions);
    for (const QDomElement &component : componentsOf(*this, findChildElement(root, QLatin1String("components")))) {
        const QDomElement files = findChildElement(component, QLatin1String("files"));
        // A component without files gets no folder, yet its pre-include definitions below still
        // count.
        if (!files.isNull())
            addFiles(callbacks->addFolder(project, component.attribute(QLatin1String("Cclass")) + QLatin1Char('/') +
                                                       component.attribute(QLatin1String("Cgroup"))),
                     files.firstChild(), includes, defines, conditions);
        const QDomElement preInclude = findChildElement(component, QLatin1String("Pre_Include_Global_h"));
        if (!preInclude.isNull())
            appendPreIncludeDefinitions(preInclude.text(), defines);
    }
    return true;
}

QString GpdscReader::addFiles(ProjectElement *folder, const QDomNode &first, QStringList &includes,
                              QStringList &defines, const QStringList &conditions)
{
    QString linkerScript;
    // Walks one level only: children of elements other than the ones handled here are not visited,
    // so callers pass the first child of each group or component themselves.
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement item = node.toElement();
        const QString tag = item.tagName();
        if (tag == QLatin1String("file")) {
            const QString condition = item.attribute(QLatin1String("condition"));
            const QString name = item.attribute(QLatin1String("name"));
            // A file without a condition is always eligible, one with a condition needs its id in
            // the list. The findFile test keeps a repeated file from being added twice; a skipped
            // file adds no include directory either.
            if ((!condition.isEmpty() && !conditions.contains(condition)) || callbacks->findFile(folder, name))
                continue;
            const QString category = item.attribute(QLatin1String("category"));
            // An include entry contributes only its directory, a header both itself and its
            // directory, a source only itself. Files of categories not named here are passed over.
            if (category == QLatin1String("include")) {
                includes << directoryPart(name);
            } else if (category == QLatin1String("header")) {
                addProjectFile(folder, name);
                includes << directoryPart(name);
            } else if (isSource(category)) {
                addProjectFile(folder, name);
            } else if (category == QLatin1String("linkerScript")) {
                // Only remembered, not added to the folder. A later script among the same siblings
                // replaces it.
                linkerScript = name;
            }
        } else if (tag == QLatin1String("includes") || tag == QLatin1String("defines")) {
            (tag == QLatin1String("includes") ? includes : defines)
                << item.firstChild().nodeValue().split(QLatin1Char(';'));
        } else if (tag == QLatin1String("cflags") || tag == QLatin1String("cxxflags")) {
            // Picks include directories and definitions out of a compiler command line; other
            // flags are dropped. The value must be attached to its flag: "-O2 -Idevice -DHAS_LED"
            // yields the directory "device" and the definition "HAS_LED".
            for (const QString &part : item.attribute(QLatin1String("add")).split(QLatin1Char(' '))) {
                if (part.startsWith(QLatin1String("-I")))
                    includes << part.mid(2);
                else if (part.startsWith(QLatin1String("-D")))
                    defines << part.mid(2);
            }
        }
    }
    return linkerScript;
}

ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &)
{
    // Each call makes a new reader, which is not kept or deleted here. The reader works through
    // the given callbacks during the whole import, so they must stay valid that long.
    return new GpdscReader(callbacks);
}
