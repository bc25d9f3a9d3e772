// Small queries and setters on solution elements that the explorer, the macros, the templates and
// the dynamic folders rely on.
#include "ProjectElement.h"
#include "ProjectSystemHelpers.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include <QHash>
#include <QRegularExpression>

// Tests the imported flag alone; the element's kind is not looked at.
bool StandardProjectSystem::isLinkedSolution(const ProjectElement *element)
{
    return element && element->imported;
}

// The type lasts until the file's path is next worked out again, which clears it. The element must
// not be null.
void StandardProjectSystem::setCachedFileType(ProjectElement *element, const QString &type)
{
    element->cachedFileType = type;
}

QString StandardProjectSystem::dotIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(".") : text;
}

// Replaces the whole value, where addProjectDependency extends it. Nothing happens when the
// property class is not found.
void StandardProjectSystem::setProjectDependencies(ProjectElement *element, const QString &configuration,
                                                   const QString &value)
{
    if (PropertyClass *dependencies = projectDependenciesClass())
        setElementPropertyValue(element, dependencies, configuration, value);
}

QList<ProjectElement *> StandardProjectSystem::configurationsOf(const ProjectElement *element)
{
    return element ? element->configurations.values() : QList<ProjectElement *>();
}

// For a file any child counts. Other elements also hold files and folders, so there a child must
// be a configuration.
bool StandardProjectSystem::hasOwnConfigurationValues(const ProjectElement *element)
{
    if (isFile(element))
        return firstChildElement(element) != nullptr;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (isConfiguration(child))
            return true;
    return false;
}

// The nearest solution that has the attribute decides, even if its text is not a number, in which
// case toInt gives 0. The same 0 is returned when no solution has it.
int StandardProjectSystem::solutionTarget(ProjectElement *element)
{
    for (ProjectElement *owner = solutionOf(element); owner; owner = solutionOf(parentElement(owner))) {
        QString target;
        if (owner->hasAttribute(QStringLiteral("target"), target))
            return target.toInt();
    }
    return 0;
}

ProjectElement *StandardProjectSystem::parentFolderOf(const ProjectElement *element)
{
    ProjectElement *parent = parentElement(element);
    return isFolder(parent) ? parent : nullptr;
}

// Visits the element, its following siblings and everything below them, adding children before
// their parent. Files are appended, so earlier entries of the list stay.
void StandardProjectSystem::collectFileElements(QList<ProjectElement *> &files, ProjectElement *element)
{
    for (; element; element = nextSiblingElement(element)) {
        collectFileElements(files, firstChildElement(element));
        if (isFile(element))
            files.append(element);
    }
}

namespace {
// The whole text against a wildcard pattern: "*" any run of characters and "?" any one, slashes
// included (a folder's exclude patterns are matched against relative paths), "[...]" a set.
QString wildcardExpression(const QString &pattern)
{
    QString expression;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*')) {
            expression += QLatin1String(".*");
        } else if (c == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else if (c == QLatin1Char('[') && pattern.indexOf(QLatin1Char(']'), i + 2) > i) {
            // The search starts two places on, so a "]" directly after the "[" belongs to the set.
            // A "[" without an end does not get here and is matched literally. "[!ab]*.c" becomes
            // "[^ab].*\.c".
            const int end = pattern.indexOf(QLatin1Char(']'), i + 2);
            QString set = pattern.mid(i + 1, end - i - 1);
            if (set.startsWith(QLatin1Char('!')))
                set[0] = QLatin1Char('^');
            // Keeps a backslash in the set an ordinary character instead of the start of an
            // escape.
            set.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            expression += QLatin1Char('[') + set + QLatin1Char(']');
            // The loop's increment then moves past the "]".
            i = end;
        } else {
            expression += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression::anchoredPattern(expression);
}
}

// One matching pattern is enough, so an empty list matches nothing. The match is case-sensitive
// and must cover the whole name.
bool StandardProjectSystem::matchesWildcards(const QString &name, const QStringList &patterns)
{
    // A directory scan asks for every entry with the same few patterns: each is compiled once.
    thread_local QHash<QString, QRegularExpression> compiled;
    for (const QString &pattern : patterns) {
        auto it = compiled.constFind(pattern);
        if (it == compiled.constEnd()) {
            // Bounds the cache by emptying it at 256 patterns. The iterator is set anew by the
            // insert below, so clearing does not leave it dangling.
            if (compiled.size() >= 256)
                compiled.clear();
            it = compiled.insert(pattern, QRegularExpression(wildcardExpression(pattern)));
        }
        if (it->match(name).hasMatch())
            return true;
    }
    return false;
}

// Drops the paths of the element, of its child files and, through folders, of the files below.
// Child projects, nested solutions and configurations are not entered. The helpers are told once
// for the element and once for each folder reached, after the paths under it have been dropped.
void StandardProjectSystem::invalidateCachedPaths(XMLElement *node)
{
    ProjectElement *element = asProjectElement(node);
    if (!element)
        return;
    element->invalidateResolvedPath();
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isFolder(child))
            invalidateCachedPaths(child);
        else if (isFile(child))
            child->invalidateResolvedPath();
    }
    if (helpers)
        helpers->elementPathsChanged(element);
}

void StandardProjectSystem::reportProjectChanged(XMLElement *node)
{
    ProjectElement *project = asProjectElement(node);
    if (project && helpers)
        helpers->projectChanged(project);
}

// When the attribute is missing, value keeps what the caller put in it.
bool StandardProjectSystem::readAttribute(const ProjectElement *element, const QString &name, QString &value)
{
    return element && element->hasAttribute(name, value);
}
