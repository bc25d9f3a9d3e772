/*
 * Implements the element of a solution tree: an XML node with a kind, typed access to its
 * attributes, an index of its configuration children and a resolution of its file name. Attribute
 * and child changes go through methods that also set the modified mark and, where needed, the
 * index. Resolution is lazy: a file or folder takes its base directory from its project, and the
 * project takes its own from its Common configuration or from the solutions around it. The results
 * stay in the element until they are invalidated or, for names with macros, until another
 * configuration is asked for.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QFileInfo>
#include <cstring>

namespace {
// Indexed by kind, so the order must follow the enumerators from Solution to File.
const char *const kTags[] = {"solution", "configuration", "project", "folder", "file"};
const QString kCommon = QStringLiteral("Common");
}

ProjectElement::ProjectElement(StandardProjectSystem *projectSystem, SystemMacros *systemMacros, const QString &tag)
    : XMLElement(tag.toLatin1().constData()), kind(kindOfTag(tagName)), projectSystem(projectSystem),
      systemMacros(systemMacros)
{
}

ProjectElement::~ProjectElement() = default;

// The comparison is exact; a null or unknown tag gives NoKind.
unsigned ProjectElement::kindOfTag(const char *tag)
{
    for (unsigned kind = Solution; kind <= File; ++kind)
        if (tag && std::strcmp(tag, kTags[kind]) == 0)
            return kind;
    return NoKind;
}

QString ProjectElement::kindTagName(unsigned kind)
{
    return kind <= File ? QString::fromLatin1(kTags[kind]) : QString();
}

// Returns true for an attribute that is present but empty and leaves value alone when it is
// missing, so callers can tell the two apart. Names are passed on as Latin-1, values are read as
// UTF-8.
bool ProjectElement::hasAttribute(const QString &name, QString &value) const
{
    const char *text = XMLElement::attribute(name.toLatin1().constData());
    if (!text)
        return false;
    value = QString::fromUtf8(text);
    return true;
}

QString ProjectElement::attribute(const QString &name) const
{
    QString value;
    hasAttribute(name, value);
    return value;
}

bool ProjectElement::containsAttribute(const QString &name) const
{
    return XMLElement::hasAttribute(name.toLatin1().constData());
}

QString ProjectElement::kindDisplayName(unsigned kind)
{
    static const char *const names[] = {"Solution", "Configuration", "Project", "Folder", "File"};
    return kind <= File ? QString::fromLatin1(names[kind]) : QString();
}

int ProjectElement::countNonConfigurationChildren() const
{
    int count = 0;
    for (XMLNode *child = firstChild; child; child = child->nextSibling)
        if (ProjectElement *element = asProjectElement(child); element && element->kind != Configuration)
            ++count;
    return count;
}

// Deletes all the children, not just the first. The configuration index is emptied beforehand,
// since it points to some of them.
void ProjectElement::dropFirstChild()
{
    XMLNode *child = firstChild;
    firstChild = lastChild = nullptr;
    configurations.clear();
    while (child) {
        // Must be read before the delete, as the link is part of the child.
        XMLNode *next = child->nextSibling;
        delete child;
        child = next;
    }
}

// Changes made while no solution is open, or without a project system, leave the mark as it is.
void ProjectElement::markModified()
{
    if (projectSystem && projectSystem->solutionOpen)
        modified = true;
}

void ProjectElement::setAttribute(const QString &name, const QString &value)
{
    XMLElement::setAttribute(name.toLatin1().constData(), value.toUtf8().constData());
    markModified();
}

void ProjectElement::removeAttribute(const QString &name)
{
    const QByteArray key = name.toLatin1();
    if (XMLElement::hasAttribute(key.constData()))
        attributeMap.remove(key.constData());
    markModified();
}

// Use this instead of a plain setAttribute to change file_name: that one does not drop the
// resolution, and the old path would go on being returned.
void ProjectElement::setFileName(const QString &fileName)
{
    setAttribute(QStringLiteral("file_name"), fileName);
    resolvedPathValid = false;
}

void ProjectElement::addChild(ProjectElement *child)
{
    appendChild(child);
    if (child->kind == Configuration) {
        const QString name = StandardProjectSystem::getElementName(child, false);
        // With two configurations of one name the first stays in the index; the second is only a
        // child. The key is the name at this moment and does not follow a later renaming.
        if (!configurations.contains(name))
            configurations.insert(name, child);
    }
    // Sibling walks run until nextSibling is null, so a leftover link would lead them on into
    // other nodes.
    child->nextSibling = nullptr;
    markModified();
}

void ProjectElement::removeChildElement(XMLNode *child)
{
    removeChild(child);
    ProjectElement *element = asProjectElement(child);
    if (element && element->kind == Configuration) {
        // Looked up by pointer, not by name: the index may hold another configuration of the same
        // name, which must stay.
        for (auto it = configurations.begin(); it != configurations.end(); ++it) {
            if (it.value() == element) {
                configurations.erase(it);
                break;
            }
        }
    }
    markModified();
}

// Puts this element's value in front of what was gathered so far: "b" gathered and "a" found gives
// "a;b". A caller that walks outwards thus gets outer values first. An attribute that is present
// but empty still counts as found; when nothing is found, accumulated is unchanged.
bool ProjectElement::findOwnPropertyValue(const QString &configuration, const PropertyClass *propertyClass,
                                          QString &accumulated, PropertyValueTrace *trace)
{
    ProjectElement *child = configurations.value(configuration);
    if (!child)
        return false;
    const char *text = child->XMLElement::attribute(propertyClass->latin1Name().constData());
    if (!text)
        return false;
    const QString value = QString::fromUtf8(text);
    // Records the value on its own, before it is merged, together with the configuration's name
    // and the element it came from.
    if (trace)
        trace->push_back({value, child->attribute(QStringLiteral("Name")), this});
    accumulated = accumulated.isEmpty() ? value : value + QLatin1Char(';') + accumulated;
    return true;
}

// Starts from scratch, so it has to run again after configurations or their attribute change. A
// configuration without the attribute gets no entry.
void ProjectElement::rebuildInheritedConfigurations()
{
    inheritedConfigurations.clear();
    for (auto it = configurations.cbegin(); it != configurations.cend(); ++it) {
        QString value;
        if (it.value()->hasAttribute(QStringLiteral("inherited_configurations"), value))
            inheritedConfigurations.insert(it.key(), value.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    }
}

// For a solution this path stays in force, because resolveFileName does not compute one for that
// kind.
void ProjectElement::setResolvedPath(const QString &path)
{
    resolvedPath = Path(path);
    resolvedPathValid = true;
}

QString ProjectElement::fileName(const QString &configuration)
{
    resolveFileName(configuration);
    return resolvedPath.toString();
}

QString ProjectElement::commonBaseDirectory()
{
    resolveFileName(kCommon);
    return baseDirectory;
}

void ProjectElement::resolveFileName(const QString &configuration)
{
    // A name without macros is the same for each configuration, so one resolution serves them all.
    // With macros it holds only for the configuration it was made for: "$(Out)/a.c" resolved for
    // one is worked out again for the next.
    if (resolvedPathValid && (!fileNameHasMacros || resolvedConfiguration == configuration))
        return;
    switch (kind) {
    case File:
        resolveFile(configuration);
        return;
    case Folder:
        // A folder without a file_name only groups elements and has no path of its own.
        if (XMLElement::hasAttribute("file_name"))
            resolveFile(configuration);
        else
            clearResolution();
        return;
    case Project:
        resolveProject();
        return;
    case Solution:
        return;
    default:
        clearResolution();
    }
}

void ProjectElement::clearResolution()
{
    fileNameHasMacros = false;
    fileNameWasRelative = false;
    resolvedPath = Path();
    expandedFileName.clear();
    baseDirectory.clear();
    insideBaseDirectory = false;
    // Having no path is a finished answer too; marking it valid saves working it out again.
    resolvedPathValid = true;
}

void ProjectElement::resolveFile(const QString &configuration)
{
    ProjectElement *project = StandardProjectSystem::projectOf(this);
    // The base directory does not depend on the configuration passed in. Outside a project the
    // directory of the main solution is used.
    baseDirectory = project ? project->commonBaseDirectory() : projectSystem->getSolutionDirectory();
    QString name = attribute(QStringLiteral("file_name"));
    fileNameHasMacros = name.contains(QLatin1String("$("));
    if (fileNameHasMacros) {
        const QString expanded = projectSystem->expandMacros(project, name, configuration);
        // Text that comes back unchanged still holds its macros and is no usable path, so it is
        // treated as having no name.
        name = expanded == name ? QString() : expanded;
        resolvedConfiguration = configuration;
    }
    expandedFileName = name;
    fileNameWasRelative = false;
    if (name.isEmpty()) {
        // No path for this configuration: the path of another one must not answer for it.
        cachedFileType.clear();
        // With no configuration recorded, the next request for a named one does not pass for
        // resolved and expands the macros again.
        resolvedConfiguration.clear();
        resolvedPath = Path();
        insideBaseDirectory = false;
        return;
    }
    if (QFileInfo(name).isRelative()) {
        // With base "/p" and "src/a.c" the path becomes "/p/src/a.c", while expandedFileName stays
        // "src/a.c".
        name = baseDirectory + QLatin1Char('/') + expandedFileName;
        fileNameWasRelative = true;
    } else {
        expandedFileName = Path::relativeOrAbsolutePath(baseDirectory, name);
    }
    resolvedPath = Path(name);
    // The type was found for the previous path.
    cachedFileType.clear();
    resolvedPathValid = true;
    // A relative name without dot or empty components, as nearly every file of a project has, lies
    // inside the base directory it was joined to: no path need be taken apart for it.
    if (fileNameWasRelative && !baseDirectory.isEmpty() && !expandedFileName.startsWith(QLatin1Char('.')) &&
        !expandedFileName.startsWith(QLatin1Char('/')) && !expandedFileName.contains(QLatin1String("/.")) &&
        !expandedFileName.contains(QLatin1Char('\\'))) {
        insideBaseDirectory = true;
        return;
    }
    const QString directory = resolvedPath.directoryPath(true);
    const QString base = Path::normalised(baseDirectory);
    // In the text comparison below, the character after the base must be a slash: "/p/ab" starts
    // with "/p/a" but lies beside it. That character exists, because equal strings were handled
    // first and a longer text remains.
    const QString normalisedDirectory = Path::normalised(directory);
    // A clean path below the base directory's text lies inside it; only others need comparing by parts.
    if (base == normalisedDirectory ||
        (base.startsWith(QLatin1Char('/')) && normalisedDirectory.startsWith(base) &&
         normalisedDirectory.at(base.size()) == QLatin1Char('/') && !normalisedDirectory.contains(QLatin1String("/.")))) {
        insideBaseDirectory = true;
    } else {
        QString relative;
        // A relative path that begins with ".." leaves the base directory, and if none can be
        // formed the file counts as outside.
        insideBaseDirectory = Path::relativePath(baseDirectory, directory, relative) &&
                              !relative.startsWith(QLatin1String(".."));
    }
}

// Sets only the base directory, from project_directory in the Common configuration or else from
// the solution. With neither a directory nor a solution the old value stays.
void ProjectElement::resolveProject()
{
    ProjectElement *common = configurations.value(kCommon);
    QString directory;
    if (common)
        directory = common->attribute(QStringLiteral("project_directory"));
    ProjectElement *owner = StandardProjectSystem::solutionOf(this);
    // A solution written inline has no file of its own: its projects live beside the file that holds it.
    const auto solutionDirectory = [&] {
        // Moves outwards until a solution with a path is found; an empty string means that none
        // has one.
        for (ProjectElement *holder = owner; holder;
             holder = StandardProjectSystem::solutionOf(StandardProjectSystem::parentElement(holder))) {
            holder->resolveFileName(kCommon);
            if (!holder->resolvedPath.isEmpty())
                return holder->resolvedPath.directoryPath(true);
        }
        return QString();
    };
    if (!directory.isEmpty()) {
        directory = systemMacros ? systemMacros->replaceMacros(directory) : directory;
        // A relative directory is joined to the solution's: "core" under "/w" gives "/w/core".
        // Macros are replaced before this test, since they may turn the text into an absolute
        // path.
        baseDirectory = QFileInfo(directory).isRelative() ? solutionDirectory() + QLatin1Char('/') + directory
                                                          : directory;
    } else if (owner) {
        baseDirectory = solutionDirectory();
    }
    resolvedPathValid = true;
}
