/*
 * Answers which configurations a solution offers, which of them a batch build selects and which
 * one supplies a property's value, and it edits the lists. Names are gathered from a solution
 * upwards through its parents, while loader configurations come from a project's own entries. The
 * two setters write to the solution, and setInheritedConfigurations also rebuilds the map of
 * inherited lists that definingConfiguration reads. Helpers, where present, are told after the
 * change is complete.
 */
#include "ProjectElement.h"
#include "ProjectSystemHelpers.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include <QRegExp>
#include <set>

namespace {
const QString kCommon = QStringLiteral("Common");

QStringList splitList(const QString &text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
}

void StandardProjectSystem::collectConfigurationNames(ProjectElement *element, std::set<QString> &names,
                                                      unsigned flags)
{
    for (; element; element = parentElement(element)) {
        for (auto it = element->configurations.constBegin(); it != element->configurations.constEnd(); ++it) {
            const QString &name = it.key();
            // A name already taken from an inner element is not judged again further out, so the
            // inner entry decides its kind.
            if (names.count(name))
                continue;
            // Hidden configurations are taken whatever their platform; the platform test below
            // applies to visible ones alone. "Common" is left out here and added by
            // configurationNames.
            if (isPrivateConfiguration(it.value())) {
                if (flags & IncludeHidden)
                    names.insert(name);
            } else if ((flags & IncludeVisible) && name != kCommon &&
                       platformName() == getPlatform(element, name)) {
                names.insert(name);
            }
        }
    }
}

QStringList StandardProjectSystem::configurationNames(ProjectElement *element, unsigned flags)
{
    // Compared as a whole value, not as a bit, so this request can't be combined with other flags.
    // It gives names in tree order, without the "Common" that stands in for an empty result below.
    if (flags == LoaderConfigurations) {
        QStringList names;
        if (!isProject(element))
            return names;
        for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
            if (!isConfiguration(child))
                continue;
            const QString name = getElementName(child, false);
            if (name != kCommon && isLoaderConfiguration(child))
                names.append(name);
        }
        return names;
    }
    std::set<QString> names;
    // A null element stands for the open solution. The set removes duplicates and sorts by
    // character code, so capitals come before small letters.
    collectConfigurationNames(element ? solutionOf(element) : solution, names, flags);
    if ((flags & AddCommon) || names.empty())
        names.insert(kCommon);
    return QStringList(names.begin(), names.end());
}

// Results follow the order of the patterns, and a name matched by two patterns appears twice:
// "Debug;Debug" gives Debug, Debug.
QStringList StandardProjectSystem::matchingConfigurations(ProjectElement *element, const QString &configuration)
{
    const QStringList patterns =
        splitList(namedPropertyValue(element, "batch_build_configurations", configuration));
    // "Common" becomes a candidate when it is the sole pattern. Were it added each time, a plain
    // "*" would select it as well.
    const bool commonAlone = patterns == QStringList(kCommon);
    QStringList candidates = configurationNames(element, commonAlone ? IncludeVisible | AddCommon : IncludeVisible);
    candidates.sort();
    QStringList matches;
    for (const QString &pattern : patterns) {
        if (!pattern.contains(QLatin1Char('*'))) {
            // Without a "*" the pattern is a plain name compared without regard to case, so
            // "debug" finds Debug but "Debu?" does not. Of names that differ only in case, the
            // first in sorted order wins.
            const QString upper = pattern.toUpper();
            for (const QString &candidate : candidates)
                if (candidate.toUpper() == upper) {
                    matches.append(candidate);
                    break;
                }
            continue;
        }
        // Names are not paths: a "*" also runs over a "/".
        const QRegExp wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
        // With a "*" the case counts, and "?" and "[...]" work too: "[DR]*" takes Debug and
        // Release, while "*Release" passes over "flash release".
        for (const QString &candidate : candidates)
            if (wildcard.exactMatch(candidate))
                matches.append(candidate);
    }
    return matches;
}

// A registered class that is not marked as listed does not count as known.
bool StandardProjectSystem::isKnownProperty(const QString &name) const
{
    for (const AddedPropertyClass &added : addedClasses)
        if (added.listed && added.propertyClass->name() == name)
            return true;
    return false;
}

QStringList StandardProjectSystem::attributeNames(const ProjectElement *element)
{
    QStringList names;
    for (const auto &entry : element->attributes())
        names.append(QString::fromLatin1(entry.first));
    return names;
}

// An entry qualifies when its attributes are limited to its name, the hidden mark and known
// properties. One unknown attribute rules it out; an entry with nothing but a name passes.
bool StandardProjectSystem::isLoaderConfiguration(ProjectElement *element)
{
    if (!element)
        return false;
    for (const QString &name : attributeNames(element))
        if (name != QLatin1String("Name") && name != QLatin1String("hidden") && !isKnownProperty(name))
            return false;
    return true;
}

// Names the configuration whose entry on this very element supplies the value: the configuration
// itself, then the inherited ones in list order, then "Common". An empty result means the element
// stores none of them; its parents are not searched for values.
QString StandardProjectSystem::definingConfiguration(ProjectElement *element, PropertyClass *propertyClass,
                                                     const QString &configuration)
{
    if (element->configurations.isEmpty())
        return QString();
    const auto storesOwnValue = [&](const QString &in) {
        QString value;
        return element->findOwnPropertyValue(in, propertyClass, value, nullptr);
    };
    if (storesOwnValue(configuration))
        return configuration;
    if (configuration == kCommon)
        return QString();
    QStringList inherited = inheritedConfigurations(element, configuration);
    // While the list is empty, the solutions and other elements further out are asked for one, up
    // to the root. The first list that isn't empty ends the climb.
    for (ProjectElement *level = solutionOf(element); inherited.isEmpty() && level && parentElement(level);) {
        level = parentElement(level);
        inherited = level->inheritedConfigurations.value(configuration);
    }
    for (const QString &in : inherited)
        if (storesOwnValue(in))
            return in;
    return storesOwnValue(kCommon) ? kCommon : QString();
}

bool StandardProjectSystem::isPropertyUnchangedSince(ProjectElement *element, PropertyClass *propertyClass,
                                                     const QString &configuration, const QDateTime &time)
{
    if (!element)
        return true;
    // The records are compared in UTC, so the caller may pass a local time.
    const QDateTime since = time.toUTC();
    for (const auto &record : propertyChangeRecords)
        if (record->propertyClass == propertyClass && changeMatches(*record, element, configuration, since))
            return false;
    return true;
}

ProjectElement *StandardProjectSystem::findProject(const QString &name)
{
    for (ProjectElement *project : projectElementsOf(solution))
        if (getElementName(project, false) == name)
            return project;
    return nullptr;
}

// Makes the configurations of one kind match the given names. With ARM as the one hidden name,
// setting Chip and Release creates Chip, hides the existing Release and removes ARM.
void StandardProjectSystem::setConfigurations(ProjectElement *solutionElement, const QStringList &names,
                                                  unsigned flags)
{
    // "Common" stands for an empty list: it is never created here, and leaving it out of a list
    // must not delete the values every configuration shares.
    const QStringList before = configurationNames(solutionElement, flags);
    for (const QString &name : names) {
        if (name == kCommon || before.contains(name))
            continue;
        // One entry per name: a configuration of the other kind changes kind instead of doubling.
        if (ProjectElement *existing = configurationElement(solutionElement, name))
            setHidden(existing, flags == IncludeHidden);
        else
            createElement(solutionElement, name, flags == IncludeHidden ? 2 : 4);
    }
    // A configuration that goes takes its values in every project, folder and file with it.
    for (const QString &name : before)
        if (name != kCommon && !names.contains(name))
            visitElementsNamed(solutionElement, name);
    if (helpers)
        helpers->configurationsChanged(solutionElement);
}

void StandardProjectSystem::setInheritedConfigurations(ProjectElement *element, const QString &configuration,
                                                       const QStringList &names)
{
    ProjectElement *owner = solutionOf(element);
    // An unchanged list, order included, writes nothing and notifies nobody. This also keeps an
    // empty list from creating an entry for a configuration that has none.
    if (!owner || names == owner->inheritedConfigurations.value(configuration))
        return;
    ProjectElement *child = configurationElement(owner, configuration);
    if (!child)
        child = createElement(owner, configuration, 4);
    child->setAttribute(inheritedConfigurationsClass->name(), names.join(QLatin1Char(';')));
    // The map is derived from the attribute, so it is rebuilt before the helpers are told and may
    // read it.
    owner->rebuildInheritedConfigurations();
    if (helpers)
        helpers->configurationsChanged(owner);
}
