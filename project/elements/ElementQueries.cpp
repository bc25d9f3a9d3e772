/*
 * Classifies elements by kind, moves through the element tree and finds elements by name. Most of
 * the functions accept a null element and answer false, null or empty, so that calls can be
 * chained without checks in between. Upward searches share one helper that stops at the first
 * ancestor of the wanted kind, and two of the name searches share a pre-order walk. Projects and
 * configurations are looked up in the maps kept by their owning element instead of by walking its
 * children.
 */
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

namespace {
const QString kCommon = QStringLiteral("Common");

// False for null, which lets the kind tests take the result of a failed lookup directly.
bool hasKind(const ProjectElement *element, unsigned kind)
{
    return element && element->kind == kind;
}

// The search begins with the element itself: for a project, projectOf returns that same project.
// To reach the next outer one, start from its parent.
ProjectElement *enclosing(ProjectElement *element, unsigned kind)
{
    while (element && element->kind != kind)
        element = asProjectElement(element->parent);
    return element;
}

// Tests a parent before its children and siblings in their order, and returns the first hit. The
// test is never called with null.
template <class Test>
ProjectElement *findPreOrder(ProjectElement *element, const Test &test)
{
    if (!element)
        return nullptr;
    if (test(element))
        return element;
    for (ProjectElement *child = asProjectElement(element->firstChild); child;
         child = asProjectElement(child->nextSibling))
        if (ProjectElement *found = findPreOrder(child, test))
            return found;
    return nullptr;
}
}

bool StandardProjectSystem::isSolution(const ProjectElement *element)
{
    return hasKind(element, ProjectElement::Solution);
}

bool StandardProjectSystem::isConfiguration(const ProjectElement *element)
{
    return hasKind(element, ProjectElement::Configuration);
}

bool StandardProjectSystem::isProject(const ProjectElement *element)
{
    return hasKind(element, ProjectElement::Project);
}

bool StandardProjectSystem::isFolder(const ProjectElement *element)
{
    return hasKind(element, ProjectElement::Folder);
}

bool StandardProjectSystem::isFile(const ProjectElement *element)
{
    return hasKind(element, ProjectElement::File);
}

// The value must be exactly "Yes"; a missing attribute or another spelling such as "yes" counts as
// visible.
bool StandardProjectSystem::isHidden(const ProjectElement *element)
{
    return element && element->attribute(QStringLiteral("hidden")) == QLatin1String("Yes");
}

bool StandardProjectSystem::isPrivateConfiguration(const ProjectElement *element)
{
    return isConfiguration(element) && isHidden(element);
}

bool StandardProjectSystem::isPublicConfiguration(const ProjectElement *element)
{
    return isConfiguration(element) && !isHidden(element);
}

// Needs both flags: the element's own and that of its nearest solution. An element outside any
// solution is not editable.
bool StandardProjectSystem::isEditable(ProjectElement *element)
{
    if (!element || !element->canModify)
        return false;
    const ProjectElement *solution = solutionOf(element);
    return solution && solution->canModify;
}

ProjectItem *StandardProjectSystem::itemOfElement(const ProjectElement *element)
{
    return element ? element->viewItem : nullptr;
}

void StandardProjectSystem::setItemOfElement(ProjectElement *element, ProjectItem *item)
{
    if (element)
        element->viewItem = item;
}

ProjectElement *StandardProjectSystem::firstChildElement(const ProjectElement *element)
{
    return element ? asProjectElement(element->firstChild) : nullptr;
}

ProjectElement *StandardProjectSystem::nextSiblingElement(const ProjectElement *element)
{
    return element ? asProjectElement(element->nextSibling) : nullptr;
}

ProjectElement *StandardProjectSystem::parentElement(const ProjectElement *element)
{
    return element ? asProjectElement(element->parent) : nullptr;
}

ProjectElement *StandardProjectSystem::projectOf(ProjectElement *element)
{
    return enclosing(element, ProjectElement::Project);
}

ProjectElement *StandardProjectSystem::solutionOf(ProjectElement *element)
{
    return enclosing(element, ProjectElement::Solution);
}

// Anything but a solution, null included, gets the projects of the main solution, even if the
// element lies in a nested one.
QList<ProjectElement *> StandardProjectSystem::projectElementsOf(ProjectElement *element) const
{
    const ProjectElement *owner = isSolution(element) ? element : solution;
    return owner ? owner->projects.values() : QList<ProjectElement *>();
}

// Searches from the nearest solution outwards, so a project "Core" in an inner solution hides one
// of the same name further out.
ProjectElement *StandardProjectSystem::findProject(ProjectElement *element, const QString &name) const
{
    // The step goes through the parent because solutionOf returns a solution for itself; without
    // it the loop would never leave the first owner.
    for (ProjectElement *owner = solutionOf(element); owner; owner = solutionOf(parentElement(owner))) {
        if (ProjectElement *project = owner->projects.value(name))
            return project;
    }
    return nullptr;
}

namespace {
// Descends only through solutions that are direct children of solutions, and checks the outer one
// first.
ProjectElement *solutionNamed(ProjectElement *element, const QString &name)
{
    if (StandardProjectSystem::elementName(element) == name)
        return element;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (StandardProjectSystem::isSolution(child))
            if (ProjectElement *found = solutionNamed(child, name))
                return found;
    return nullptr;
}
} // namespace

ProjectElement *StandardProjectSystem::findSolution(const QString &name) const
{
    return solution ? solutionNamed(solution, name) : nullptr;
}

// Reverse lookup by pointer: it scans the main solution's map and returns the key, or an empty
// string for a project that is not in it.
QString StandardProjectSystem::projectName(ProjectElement *project) const
{
    if (!solution)
        return QString();
    for (auto it = solution->projects.cbegin(); it != solution->projects.cend(); ++it)
        if (it.value() == project)
            return it.key();
    return QString();
}

QList<ProjectElement *> StandardProjectSystem::fileElements(ProjectElement *element)
{
    QList<ProjectElement *> files;
    // The collector also visits the siblings of the element it is given. A file is therefore added
    // here directly, and other elements pass their first child, or files beside the element would
    // be listed too.
    if (isFile(element))
        files.append(element);
    else if (element)
        collectFileElements(files, firstChildElement(element));
    return files;
}

// Unlike the overload that takes a configuration, this one is case-sensitive and compares the
// unexpanded file_name: "$(Dir)/a.c" is found only under that very text.
ProjectElement *StandardProjectSystem::findFileByName(ProjectElement *element, const QString &name)
{
    // Compared as stored: an importer looks up every file it adds, and converting the name of each
    // file it passes would cost more than the walk.
    const QByteArray wanted = name.toUtf8();
    return findPreOrder(element, [&](ProjectElement *candidate) {
        const char *value = isFile(candidate) ? candidate->XMLElement::attribute("file_name") : nullptr;
        return value && wanted == value;
    });
}

// The element itself is a candidate too, and the search goes through the whole subtree, whereas
// findFolder looks at direct children only.
ProjectElement *StandardProjectSystem::findChildByName(ProjectElement *element, const QString &name)
{
    return findPreOrder(element, [&](ProjectElement *candidate) { return getElementName(candidate, false) == name; });
}

ProjectElement *StandardProjectSystem::findFolder(ProjectElement *element, const QString &name)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (isFolder(child) && getElementName(child, false) == name)
            return child;
    return nullptr;
}

ProjectElement *StandardProjectSystem::configurationElement(const ProjectElement *element,
                                                            const QString &configuration)
{
    return element ? element->configurations.value(configuration) : nullptr;
}

// With walkUp the nearest ancestor that has the configuration answers; without it the loop ends
// after the element itself.
ProjectElement *StandardProjectSystem::findConfigurationElement(const ProjectElement *element,
                                                                const QString &configuration, bool walkUp)
{
    for (; element; element = walkUp ? parentElement(element) : nullptr)
        if (ProjectElement *found = configurationElement(element, configuration))
            return found;
    return nullptr;
}

bool StandardProjectSystem::hasAttribute(const ProjectElement *element, const QString &name)
{
    return element && element->XMLElement::hasAttribute(name.toLatin1().constData());
}

QString StandardProjectSystem::getAttribute(const ProjectElement *element, const QString &name)
{
    return element ? element->attribute(name) : QString();
}

QString StandardProjectSystem::elementText(const ProjectElement *element)
{
    return getAttribute(element, QStringLiteral("file_name"));
}

// Returns the display name of the element's kind, such as "Folder", not text stored in the
// element.
QString StandardProjectSystem::elementTextOrEmpty(const ProjectElement *element)
{
    return element ? ProjectElement::kindDisplayName(element->kind) : QString();
}

// The element must not be null. A non-empty Name attribute wins, then the last component of
// file_name; an element with neither is called "<NULL>".
QString StandardProjectSystem::getElementName(ProjectElement *element, bool resolve)
{
    // Sets fileNameHasMacros, which is tested further down.
    element->resolveFileName(kCommon);
    QString name;
    if (element->hasAttribute(QStringLiteral("Name"), name) && !name.isEmpty())
        return name;
    QString fileName;
    if (!element->hasAttribute(QStringLiteral("file_name"), fileName))
        return QStringLiteral("<NULL>");
    // With resolve off, macros stay visible: "gen/$(Target).c" gives "$(Target).c".
    if (!resolve && element->fileNameHasMacros)
        return fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    element->resolveFileName(kCommon);
    return element->resolvedPath.fileName();
}

QString StandardProjectSystem::elementName(ProjectElement *element)
{
    return element ? getElementName(element, false) : QString();
}

QString StandardProjectSystem::fileDisplayName(ProjectElement *element)
{
    if (!element)
        return QString();
    const QString name = getElementName(element, true);
    // Falls back only for a null string, not for one that is merely empty; the fallback can still
    // show a name with its macros.
    return name.isNull() ? getElementName(element, false) : name;
}

// Joins the names of the enclosing folders from the outside in and skips elements of other kinds.
// A file in folder "b" inside folder "a" gives "a/b"; a folder counts itself. Without a folder the
// path is empty.
QString StandardProjectSystem::folderPath(ProjectElement *element)
{
    QString path;
    for (; element; element = parentElement(element)) {
        if (!isFolder(element))
            continue;
        const QString name = getElementName(element, false);
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
    }
    return path;
}
