/*
 * Gathers property groups from a project's file and four library directories, and turns the entry
 * chosen in each group into compiler options, libraries, packages, macros or project properties.
 * collectGroups fixes the order of the groups, selectedChildren picks the parts of the chosen
 * entry that apply, and the methods built on these two differ in the tag and attributes they read.
 * applyToProject goes its own way and writes the project file's groups into the element. Group
 * pointers stay valid until clear(), because outdated files are retired instead of freed.
 */
#include "PropertyValueGroupStore.h"
#include "ElementAttributes.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupFile.h"
#include "StandardProjectSystem.h"
#include "XMLElement.h"

#include <cstring>

namespace {
const QString kCommon = QStringLiteral("Common");

QString groupName(const PropertyValueGroupClass *group)
{
    return elementAttributeText(group->definition(), "name");
}

// With skipKnownNames set, a group is dropped when its name is already in the result, including
// names added earlier in this same call. If the result holds "net" and the groups are "net" and
// "usb", only "usb" is added, so the earlier source wins.
void appendGroups(QList<PropertyValueGroupClass *> &result, const QList<PropertyValueGroupClass *> &groups,
                  bool includeCxxLibraryGroups, bool skipKnownNames)
{
    for (PropertyValueGroupClass *group : groups) {
        if (!includeCxxLibraryGroups && group->isCppLibraryGroup())
            continue;
        if (skipKnownNames && std::any_of(result.begin(), result.end(), [&](PropertyValueGroupClass *known) {
                return groupName(known) == groupName(group);
            }))
            continue;
        result.append(group);
    }
}
}

// Only stores the directories with their macro references. These are replaced at each scan, so a
// changed macro takes effect after the library is invalidated or cleared.
PropertyValueGroupStore::PropertyValueGroupStore(StandardProjectSystem *projectSystem)
    : projectSystem(projectSystem), packageLibraries(QStringLiteral("$(PackagesDir)/libraries"), projectSystem),
      targetLibraries(QStringLiteral("$(CorvelDir)/targets"), projectSystem),
      sampleLibraries(QStringLiteral("$(CorvelDir)/samples"), projectSystem),
      sourceLibraries(QStringLiteral("$(CorvelDir)/source"), projectSystem)
{
}

PropertyValueGroupStore::~PropertyValueGroupStore()
{
    clear();
}

// Returns the cached file for this path, loading it on first use and again after a change on disk.
// Paths are compared as text, so two spellings of one file give two objects. The store owns the
// result, and null means no file was named or loading failed.
PropertyValueGroupFile *PropertyValueGroupStore::projectFile(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("None"))
        return nullptr;
    for (auto it = projectFiles.begin(); it != projectFiles.end(); ++it) {
        if ((*it)->path != path)
            continue;
        if ((*it)->isUpToDate())
            return *it;
        // Group classes of the old file may still be in use.
        retiredProjectFiles.append(*it);
        // Erasing invalidates the iterator, so the loop has to end here. The search can stop
        // anyway, as a path is in the list at most once.
        projectFiles.erase(it);
        break;
    }
    auto *file = new PropertyValueGroupFile(projectSystem, path);
    // A failed load is not remembered, so the next call tries the file again.
    if (!file->load(false)) {
        delete file;
        return nullptr;
    }
    projectFiles.append(file);
    return file;
}

// The order is project file, source, packages, targets, samples, and findGroup relies on it for
// precedence. A package group gives way to a project or source group of the same name. Target and
// sample groups are added whole, without the name check or the C++ filter. The result is a copy,
// so a later scan does not alter it.
QList<PropertyValueGroupClass *> PropertyValueGroupStore::collectGroups(PropertyValueGroupFile *projectFile,
                                                                        bool includeCxxLibraryGroups)
{
    QList<PropertyValueGroupClass *> result;
    if (projectFile)
        result = projectFile->groups;
    appendGroups(result, sourceLibraries.groups(), includeCxxLibraryGroups, false);
    appendGroups(result, packageLibraries.groups(), includeCxxLibraryGroups, true);
    result += targetLibraries.groups();
    result += sampleLibraries.groups();
    return result;
}

// The first group with the right name that also fits the target wins, so the project's file takes
// precedence over the libraries. A group of that name for another target does not end the search.
PropertyValueGroupClass *PropertyValueGroupStore::findGroup(PropertyValueGroupFile *projectFile,
                                                            const QString &name, bool includeCxxLibraryGroups,
                                                            unsigned target)
{
    for (PropertyValueGroupClass *group : collectGroups(projectFile, includeCxxLibraryGroups))
        if (groupName(group) == name && group->appliesToTarget(target))
            return group;
    return nullptr;
}

// Destroys current and retired files alike, so no group pointer obtained earlier may be used
// afterwards.
void PropertyValueGroupStore::clear()
{
    qDeleteAll(projectFiles);
    qDeleteAll(retiredProjectFiles);
    projectFiles.clear();
    retiredProjectFiles.clear();
    for (PropertyValueGroupLibraryFiles *library :
         {&packageLibraries, &targetLibraries, &sampleLibraries, &sourceLibraries})
        library->clear();
}

bool PropertyValueGroupStore::appliesInConfiguration(ProjectElement *element, const QString &configuration,
                                                     const QString &wanted)
{
    // Common applies everywhere, and the configuration applies to itself. Otherwise the wanted
    // name must be among those the project system lists for the configuration.
    return wanted == kCommon || wanted == configuration ||
           projectSystem->getPropertyList(element, configuration).contains(wanted);
}

// A condition on a property the project system does not know cannot hold.
bool PropertyValueGroupStore::meetsPropertyCondition(const XMLElement *child, ProjectElement *element,
                                                     const QString &configuration)
{
    // A child without the attribute is unconditional. For the others the property's value in this
    // configuration must equal the given text exactly.
    if (!child->hasAttribute("property"))
        return true;
    PropertyClass *propertyClass =
        projectSystem->lookupPropertyClass(element, elementAttributeText(child, "property"));
    return propertyClass && projectSystem->getPropertyValue(element, propertyClass, configuration) ==
                                elementAttributeText(child, "property_value");
}

// Finds the entry matching the element's current value for the group, then keeps its children that
// have the wanted tag, apply in the configuration and meet their property condition. A null tag
// accepts every tag, and a value without an entry gives an empty result. The pointers lead into
// the loaded document, so they last only as long as its file object.
std::vector<const XMLElement *> PropertyValueGroupStore::selectedChildren(PropertyValueGroupClass *group,
                                                                          ProjectElement *element,
                                                                          const QString &configuration,
                                                                          const char *tag)
{
    std::vector<const XMLElement *> children;
    const XMLElement *entry = group->findGroupEntry(projectSystem->getPropertyValue(element, group, configuration));
    if (!entry)
        return children;
    for (const XMLNode *node = entry->firstChild; node; node = node->nextSibling) {
        // A comment between the children must not hide the ones after it.
        auto *child = dynamic_cast<const XMLElement *>(node);
        if (!child)
            continue;
        if (tag && std::strcmp(child->tagName, tag) != 0)
            continue;
        if (child->hasAttribute("configuration") &&
            !appliesInConfiguration(element, configuration, elementAttributeText(child, "configuration")))
            continue;
        if (meetsPropertyCondition(child, element, configuration))
            children.push_back(child);
    }
    return children;
}

void PropertyValueGroupStore::defineOptions(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                            const QString &configuration, bool includeCxxLibraryGroups,
                                            QStringList &options)
{
    for (PropertyValueGroupClass *group : collectGroups(projectFile, includeCxxLibraryGroups))
        for (const XMLElement *child : selectedChildren(group, element, configuration, "cdefine")) {
            // The presence of the value attribute decides the form: name SIZE with value 4 gives
            // -DSIZE=4, and without the attribute it gives -DSIZE. The text is taken as written,
            // while contributions expands macros.
            QString option = QLatin1String("-D") + elementAttributeText(child, "name");
            if (child->hasAttribute("value"))
                option += QLatin1Char('=') + elementAttributeText(child, "value");
            options.append(option);
        }
}

// Shared by includes, libraries and packages. For "cinclude" the path is in the value attribute
// and gets the -I prefix, so value "inc" yields "-Iinc", and a child without that attribute is
// skipped. The other tags use the name attribute without a prefix. Macros are expanded for the
// element in both cases.
QStringList PropertyValueGroupStore::contributions(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                                   const QString &configuration, bool includeCxxLibraryGroups,
                                                   const char *tag)
{
    QStringList result;
    const bool isInclude = std::strcmp(tag, "cinclude") == 0;
    for (PropertyValueGroupClass *group : collectGroups(projectFile, includeCxxLibraryGroups))
        for (const XMLElement *child : selectedChildren(group, element, configuration, tag)) {
            if (!isInclude)
                result.append(projectSystem->expandMacros(element, elementAttributeText(child, "name"), configuration));
            else if (child->hasAttribute("value"))
                result.append(QStringLiteral("-I") +
                              projectSystem->expandMacros(element, elementAttributeText(child, "value"), configuration));
        }
    return result;
}

void PropertyValueGroupStore::addIncludeOptions(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                                const QString &configuration, bool includeCxxLibraryGroups,
                                                QStringList &options)
{
    options += contributions(projectFile, element, configuration, includeCxxLibraryGroups, "cinclude");
}

QStringList PropertyValueGroupStore::libraryFiles(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                                  const QString &configuration, bool includeCxxLibraryGroups)
{
    return contributions(projectFile, element, configuration, includeCxxLibraryGroups, "library");
}

// Appends after what the caller has collected, keeping the order of the groups.
void PropertyValueGroupStore::addPackages(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                          const QString &configuration, bool includeCxxLibraryGroups,
                                          QStringList &packages)
{
    packages += contributions(projectFile, element, configuration, includeCxxLibraryGroups, "package");
}

// Each group defines a macro with its own name holding the chosen value, and the chosen entry can
// add more. A later assignment replaces an earlier one of the same name, so the order from
// collectGroups matters. C++ source and package groups are left out whatever the element uses.
void PropertyValueGroupStore::macroValues(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                          const QString &configuration, MacroMap &macros)
{
    for (PropertyValueGroupClass *group : collectGroups(projectFile, false)) {
        macros[groupName(group)] = projectSystem->getPropertyValue(element, group, configuration);
        for (const XMLElement *child : selectedChildren(group, element, configuration, "macro"))
            macros[elementAttributeText(child, "name")] = elementAttributeText(child, "value");
    }
}

// Copies the effects of the project file's groups into the element's own properties, so that it
// can do without the file. Library groups are not copied, as they do not depend on the file.
// Without a file nothing changes.
void PropertyValueGroupStore::applyToProject(PropertyValueGroupFile *projectFile, ProjectElement *element,
                                             const QString &configuration)
{
    if (!projectFile)
        return;
    PropertyClass *macros = projectSystem->macrosClass;
    for (PropertyValueGroupClass *group : projectFile->groups) {
        // Keeps the choice itself as a macro in Common: group "Heap" with value "Small" becomes
        // "Heap=Small". This happens even if the value has no matching entry.
        projectSystem->appendPropertyValue(element, kCommon, macros,
                                           groupName(group) + QLatin1Char('=') +
                                               projectSystem->getPropertyValue(element, group, configuration));
        const XMLElement *entry =
            group->findGroupEntry(projectSystem->getPropertyValue(element, group, configuration));
        // A missing entry makes the loop end at once, leaving just the macro above.
        for (const XMLNode *node = entry ? entry->firstChild : nullptr; node; node = node->nextSibling) {
            auto *child = dynamic_cast<const XMLElement *>(node);
            if (!child)
                continue;
            const QString name = elementAttributeText(child, "name");
            const QString value = elementAttributeText(child, "value");
            // The tag decides which property receives the text and how it is put together: a
            // cdefine SIZE with value 4 becomes "SIZE=4" in the preprocessor definitions, a
            // library gives its name to the linker files. Children with other tags, packages among
            // them, are skipped.
            const char *target = nullptr;
            QString text;
            if (std::strcmp(child->tagName, "cdefine") == 0) {
                target = "c_preprocessor_definitions";
                text = child->hasAttribute("value") ? name + QLatin1Char('=') + value : name;
            } else if (std::strcmp(child->tagName, "cinclude") == 0) {
                target = "c_user_include_directories";
                text = value;
            } else if (std::strcmp(child->tagName, "library") == 0) {
                target = "linker_additional_files";
                text = name;
            } else if (std::strcmp(child->tagName, "macro") == 0) {
                target = "macros";
                text = name + QLatin1Char('=') + value;
            } else {
                continue;
            }
            // The text goes into the configuration the child names, or into Common if it names
            // none, and not necessarily into the one passed in. The checks that follow are those
            // of selectedChildren, so flattening takes over only what applied before.
            const QString in = child->hasAttribute("configuration") ? elementAttributeText(child, "configuration")
                                                                      : kCommon;
            if (!appliesInConfiguration(element, configuration, in) ||
                !meetsPropertyCondition(child, element, configuration))
                continue;
            // If the project system does not know the property, the child is left out and the walk
            // goes on.
            if (PropertyClass *propertyClass = projectSystem->findPropertyClass(QString::fromLatin1(target)))
                projectSystem->appendPropertyValue(element, in, propertyClass, text);
        }
    }
}
