/*
 * Turns the property groups that apply to an element into define and include options, library
 * files and package names. The value a group has for the element selects one entry of its XML, and
 * the entry's children that carry the wanted tag and meet their conditions each supply a text.
 * groupContributions does this work; its callers differ in the group file they read and the tag
 * they pass. Without a propertyGroupSource there are no groups, and results hold only what
 * ordinary properties supply.
 */
#include "ProjectElement.h"
#include "PropertyGroupSource.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"
#include "XMLElement.h"

PropertyGroupSource::~PropertyGroupSource() = default;

namespace {
// A missing attribute gives a null text and an empty one an empty text. The two compare equal, so
// callers that must tell them apart ask hasAttribute first.
QString attributeText(const XMLElement *element, const char *name)
{
    const char *text = element->attribute(name);
    return text ? QString::fromUtf8(text) : QString();
}
}

// The configuration and property conditions are independent and both must hold; a child with
// neither always applies.
bool StandardProjectSystem::groupChildApplies(const XMLElement *child, ProjectElement *element,
                                              const QString &configuration)
{
    if (child->hasAttribute("configuration")) {
        const QString wanted = attributeText(child, "configuration");
        ProjectElement *owner = solutionOf(element);
        // Accepts "Common", the configuration itself, or one it inherits. If "ARM Debug" lists
        // "Debug" as inherited, a child for "Debug" applies to it and a child for "Release" does
        // not. Without an owning solution the first two tests decide.
        if (wanted != QLatin1String("Common") && wanted != configuration &&
            !(owner && owner->inheritedConfigurations.value(configuration).contains(wanted)))
            return false;
    }
    if (child->hasAttribute("property")) {
        // A condition on a property nobody registered cannot hold; the other children still count.
        PropertyClass *propertyClass = lookupPropertyClass(element, attributeText(child, "property"));
        // The match is exact and case-sensitive. A child that names a property but has no
        // property_value applies when the property's value is empty.
        if (!propertyClass || getPropertyValue(element, propertyClass, configuration) !=
                                  attributeText(child, "property_value"))
            return false;
    }
    return true;
}

// Results follow the order of the groups, then the order of children within the chosen entry, and
// repeats are kept.
QStringList StandardProjectSystem::groupContributions(const QList<PropertyValueGroupClass *> &groups,
                                                      ProjectElement *element, const QString &configuration,
                                                      const char *tag)
{
    QStringList contributions;
    const bool isDefine = qstrcmp(tag, "cdefine") == 0;
    const bool isInclude = qstrcmp(tag, "cinclude") == 0;
    for (PropertyValueGroupClass *group : groups) {
        // The group is itself a property class, so its value is read like that of any property. A
        // value that matches no entry makes the group contribute nothing.
        const XMLElement *entry = group->findGroupEntry(getPropertyValue(element, group, configuration));
        if (!entry)
            continue;
        for (const XMLNode *node = entry->firstChild; node; node = node->nextSibling) {
            const auto *child = dynamic_cast<const XMLElement *>(node);
            // The cast yields null for nodes that are not elements. The tag is compared before the
            // conditions, so properties are looked up only for children of the wanted kind.
            if (!child || qstrcmp(child->tagName, tag) != 0 || !groupChildApplies(child, element, configuration))
                continue;
            if (isDefine) {
                QString word = QStringLiteral("-D") + attributeText(child, "name");
                // Presence is tested, not content: name LEVEL with value 2 gives -DLEVEL=2, an
                // empty value gives -DLEVEL=, and no value gives -DLEVEL, which compilers commonly
                // define as 1.
                if (child->hasAttribute("value"))
                    word += QLatin1Char('=') + attributeText(child, "value");
                contributions.append(word);
            } else if (isInclude) {
                // A child without a value is skipped, since a bare -I would make a compiler take
                // the next argument as its directory.
                if (child->hasAttribute("value"))
                    contributions.append(QStringLiteral("-I") +
                                         expandMacros(element, attributeText(child, "value"), configuration));
            } else {
                // Other tags, such as library and package, give their expanded name with no option
                // prefix.
                contributions.append(expandMacros(element, attributeText(child, "name"), configuration));
            }
        }
    }
    return contributions;
}

QList<PropertyValueGroupClass *> StandardProjectSystem::elementPropertyGroups(ProjectElement *element,
                                                                             const QString &configuration)
{
    if (!propertyGroupSource)
        return {};
    return propertyGroupSource->groups(findPropertyGroupFile(element, configuration),
                                       usesCPlusPlus(element, configuration));
}

QString StandardProjectSystem::globalPropertyGroupFile(ProjectElement *element, const QString &configuration)
{
    // The empty map supplies no macros of the element, unlike findPropertyGroupFile below, so the
    // same property can lead to different files in the two methods.
    return systemMacros->replaceMacros(
        MacroMap(), getPropertyValue(element, propertyGroupsFilePathClass, configuration), true, true);
}

QString StandardProjectSystem::findPropertyGroupFile(ProjectElement *element, const QString &configuration)
{
    return getExpandedPropertyValue(element, propertyGroupsFilePathClass, configuration);
}

PropertyValueGroupClass *StandardProjectSystem::findPropertyGroup(const QString &fileName, const QString &groupName,
                                                                  bool cpp, unsigned target)
{
    if (!propertyGroupSource)
        return nullptr;
    // Several groups may share a name and differ in their targets; the first that fits both wins.
    for (PropertyValueGroupClass *group : propertyGroupSource->groups(fileName, cpp))
        if (group->name() == groupName && group->appliesToTarget(target))
            return group;
    return nullptr;
}

void StandardProjectSystem::addPropertyGroupDefines(ProjectElement *element, const QString &configuration,
                                                    QStringList &list)
{
    list += groupContributions(elementPropertyGroups(element, configuration), element, configuration, "cdefine");
}

void StandardProjectSystem::addPropertyGroupIncludes(ProjectElement *element, const QString &configuration,
                                                     QStringList &list)
{
    list += groupContributions(elementPropertyGroups(element, configuration), element, configuration, "cinclude");
}

QStringList StandardProjectSystem::propertyGroupLibraryFiles(ProjectElement *element, const QString &configuration)
{
    return groupContributions(elementPropertyGroups(element, configuration), element, configuration, "library");
}

void StandardProjectSystem::addPackageDependencies(ProjectElement *project, const QString &configuration,
                                                   QStringList &list)
{
    if (PropertyClass *packages = findPropertyClass(QStringLiteral("package_dependencies"))) {
        const QStringList names =
            getPropertyValue(project, packages, configuration).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Checked against the whole list, including names from projects visited earlier: with "b"
        // already present, "a;;b;a" adds just "a".
        for (const QString &name : names)
            if (!list.contains(name))
                list.append(name);
    }
    if (!propertyGroupSource)
        return;
    // Packages come from the global group file, not the element's own as for defines, includes and
    // libraries.
    list += groupContributions(propertyGroupSource->groups(globalPropertyGroupFile(project, configuration),
                                                           usesCPlusPlus(project, configuration)),
                               project, configuration, "package");
}

// Nested solutions are entered recursively with the same list; children that are neither projects
// nor solutions are passed over.
void StandardProjectSystem::collectPackageDependencies(ProjectElement *element, const QString &configuration,
                                                       QStringList &list)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isProject(child))
            addPackageDependencies(child, configuration, list);
        else if (isSolution(child))
            collectPackageDependencies(child, configuration, list);
    }
}

QStringList StandardProjectSystem::linkLibraries(ProjectElement *element, const QString &configuration)
{
    QStringList libraries;
    if (!isHostProjectSystem())
        libraries = propertyGroupLibraryFiles(element, configuration);
    // Group libraries come before the additional files; a host project system gets the additional
    // files alone.
    return libraries + getPropertyValueList(element, findPropertyClass(QStringLiteral("linker_additional_files")),
                                            configuration, QString(), true, false, false);
}
