/*
 * Turns the XML of one project template into folders, files, properties, configurations and linked
 * solutions. applyTemplate has to run first, because it stores the solution and the project in
 * members that the later steps read. instantiateItems walks one level of siblings and hands each
 * element to instantiateItem, which picks a handler by tag. Folders, files and choices come back
 * to instantiateItems for their children, so the whole tree is handled by recursion with a depth
 * limit. Configuration definitions are applied separately, by applyConfiguration, which follows
 * inherited names.
 */
#include "BuildOutputFileNamePropertyClass.h"
#include "ContainedPaths.h"
#include "NestingGuard.h"
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectTemplates.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "XMLElement.h"

#include <QDir>
#include <cstring>

namespace {
// Stands in when an item names no configuration, and is the configuration in which macros are
// expanded here.
const QString kCommon = QStringLiteral("Common");
const QString kConfigurationMacro = QStringLiteral("$(Configuration)");

// QString::fromUtf8 turns a null pointer into a null string, so such an attribute compares like an
// empty one.
QString text(const XMLElement *element, const char *name)
{
    return QString::fromUtf8(element->attribute(name));
}

bool isTag(const XMLElement *element, const char *tag)
{
    return std::strcmp(element->tagName, tag) == 0;
}

// Empty parts are dropped: "Debug;;Release" gives two names, not three.
QStringList splitList(const QString &text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// An empty list of a level takes the project's "configurations" attribute.
void defaultConfigurations(QStringList &configurations, const ProjectElement *project)
{
    // The list can still be empty afterwards. instantiateProperty then falls back to Common, and
    // instantiateConfiguration makes a single pass without a configuration.
    if (configurations.isEmpty() && project && StandardProjectSystem::hasAttribute(project, QStringLiteral("configurations")))
        configurations = splitList(StandardProjectSystem::getAttribute(project, QStringLiteral("configurations")));
}
}

// The configurations and choices apply to the top level of the template and to the options chosen
// there; folders and files start their children with empty lists.
void ProjectTemplates::applyTemplate(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *project,
                                     XMLElement *templateElement, QStringList configurations, QStringList choices,
                                     ProjectLoadProgressInterface *progress)
{
    solutionElement = solution;
    projectElement = project;
    const QString type = text(templateElement, "type");
    const QString typeName = system->projectTypeClass->name();
    ProjectElement *common = StandardProjectSystem::findConfigurationElement(project, kCommon, false);
    // The warning needs an earlier value in Common that differs, such as "Library" against a
    // template of type "Executable". The template's type is set in either case.
    if (common && progress && StandardProjectSystem::hasAttribute(common, typeName)) {
        const QString current = StandardProjectSystem::getAttribute(common, typeName);
        if (current != type)
            progress->warning(QStringLiteral("overriding project type in configuration Common from '") + current +
                              QStringLiteral("' to '") + type + QLatin1Char('\''));
    }
    // Has to come before the items: a build_output_file_name property reads this type back to pick
    // its property class.
    system->setElementPropertyValue(project, system->projectTypeClass, kCommon, type);
    // Target 0 means the template belongs to no particular target, so nothing is applied for it.
    if (const unsigned target = ProjectTemplateNodeList::targetOf(templateElement))
        system->applyTemplateTarget(project, target);
    instantiateItems(system, project, templateElement->firstChild, configurations, choices, progress);
}

// The configurations come in by value but go to instantiateItem by reference. An item that fills
// an empty list changes it for the siblings after it, while the caller's list stays as it was.
void ProjectTemplates::instantiateItems(StandardProjectSystem *system, ProjectElement *element, XMLNode *first,
                                        QStringList configurations, const QStringList &choices,
                                        ProjectLoadProgressInterface *progress)
{
    // Only the level that is too deep is skipped; the levels above go on with their remaining
    // siblings.
    if (nesting >= kMaxNesting) {
        if (progress)
            progress->warning(QStringLiteral("template items nested too deeply; the deeper ones are skipped"));
        return;
    }
    // Lives until the loop ends, so the recursive calls made by the handlers run inside it.
    NestingGuard level(nesting);
    for (XMLNode *node = first; node; node = node->nextSibling) {
        // Nodes that are not elements, such as the text between tags, fail the cast and are passed
        // over.
        if (auto *item = dynamic_cast<XMLElement *>(node))
            instantiateItem(system, element, item, configurations, choices, progress);
    }
}

void ProjectTemplates::instantiateItem(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                                       QStringList &configurations, const QStringList &choices,
                                       ProjectLoadProgressInterface *progress)
{
    // An element whose tag matches none of these is passed over without a warning.
    if (isTag(item, "folder"))
        instantiateFolder(system, element, item, progress);
    else if (isTag(item, "file"))
        instantiateFile(system, element, item, progress);
    else if (isTag(item, "property") || isTag(item, "solutionproperty") || isTag(item, "propertygroup"))
        instantiateProperty(system, element, item, configurations, progress);
    else if (isTag(item, "configuration"))
        instantiateConfiguration(system, item, configurations);
    else if (isTag(item, "import"))
        instantiateImport(system, item, progress);
    else if (isTag(item, "choose"))
        instantiateChoice(system, element, item, configurations, choices, progress);
}

// Reuses a folder of that name if there is one. Otherwise an item without a path makes a plain
// folder, and one with a path makes a dynamic folder.
void ProjectTemplates::instantiateFolder(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                                         ProjectLoadProgressInterface *progress)
{
    const QString name = text(item, "name");
    const QString filterName = system->filterClass->name();
    ProjectElement *folder = system->findFolder(element, name);
    if (folder) {
        ProjectElement *common = StandardProjectSystem::configurationElement(folder, kCommon);
        // A folder that already has a filter in Common keeps it; one without gets an explicit
        // empty filter.
        if (!common || !StandardProjectSystem::hasAttribute(common, filterName))
            system->setElementPropertyValue(folder, system->filterClass, kCommon, QString());
    } else if (!item->hasAttribute("path")) {
        folder = system->addFolder(element, name, text(item, "filter"));
    } else if (!item->hasAttribute("choose")) {
        // The expanded path is only used for the check. The folder itself is given the path as
        // written, with its macros.
        const QString path = text(item, "path");
        if (!acceptPath(system, system->expandMacros(element, path, kCommon), "dynamic folder", progress))
            return;
        folder = system->addFolder(element, name, QString());
        system->makeDynamicFolder(folder, path, text(item, "filter"), item->hasAttribute("recurse"),
                                  text(item, "exclude"));
    } else {
        // An item with both a path and "choose" makes no folder, and its children are skipped too.
        return;
    }
    // With empty lists the children fall back to the project's own configurations, and a choose
    // element among them takes its default.
    instantiateItems(system, folder, item->firstChild, QStringList(), QStringList(), progress);
}

void ProjectTemplates::instantiateFile(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                                       ProjectLoadProgressInterface *progress)
{
    const QString written = text(item, "name");
    // File names are expanded unless the item says expand="no" in any letter case, so a missing
    // attribute means expand. Property values work the other way round.
    const QString name = text(item, "expand").compare(QLatin1String("no"), Qt::CaseInsensitive) == 0
                             ? written
                             : system->expandMacros(element, written, kCommon);
    const QString source = text(item, "source");
    ProjectElement *file = nullptr;
    if (source.isEmpty() || source == QLatin1String("EMPTY")) {
        // A name still holding a macro is resolved later, like any file name of a solution.
        if (!name.contains(QLatin1String("$(")) && !acceptPath(system, name, "file", progress))
            return;
        file = StandardProjectSystem::findFileByName(element, name);
        if (!file)
            file = system->addFile(element, name);
    } else {
        // Files that name a source are added only when the project's with_source is "yes". Without
        // a project the test is skipped.
        if (projectElement && StandardProjectSystem::getAttribute(projectElement, QStringLiteral("with_source"))
                                      .compare(QLatin1String("yes"), Qt::CaseInsensitive) != 0)
            return;
        // Such a file is looked up and added under its source path. Only a newly added one is then
        // renamed, so a file that was there before keeps its name.
        file = StandardProjectSystem::findFileByName(element, source);
        if (!file) {
            file = system->addFile(element, source);
            StandardProjectSystem::setName(file, name);
        }
    }
    instantiateItems(system, file, item->firstChild, QStringList(), QStringList(), progress);
}

// Sets one property, property group or solution property, once or once per configuration. A failed
// lookup moves on to the next configuration instead of ending the item.
void ProjectTemplates::instantiateProperty(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                                           QStringList &configurations, ProjectLoadProgressInterface *progress)
{
    if (!item->hasAttribute("name") || (!item->hasAttribute("value") && !item->hasAttribute("value_win32")))
        return;
    const QString name = text(item, "name");
    const bool isGroup = isTag(item, "propertygroup");
    defaultConfigurations(configurations, projectElement);
    // Keeps a repeated item from running zero times when neither the caller nor the project names
    // a configuration.
    if (configurations.isEmpty())
        configurations.append(kCommon);
    const QString written = text(item, "configuration");
    // With the list Debug, Release, "$(Configuration)" sets the property in Debug and then in
    // Release. A configuration written without the macro is handled once, however long the list
    // is.
    const bool repeated = written.contains(kConfigurationMacro);
    const int count = repeated ? configurations.size() : 1;
    for (int i = 0; i < count; ++i) {
        QString configuration = written;
        if (repeated)
            configuration.replace(kConfigurationMacro, configurations.at(i));
        if (configuration.isEmpty())
            configuration = kCommon;
        // Only the place of the value changes for a solutionproperty; the class lookup below still
        // goes by the element.
        ProjectElement *target = isTag(item, "solutionproperty") ? solutionElement : element;
        if (!target)
            return;
        system->selectGenericOptions(target, configuration);
        PropertyClass *propertyClass = nullptr;
        if (!isGroup) {
            propertyClass = system->findPropertyClass(name);
            // The class for this name depends on the project type in Common. For a type that is
            // neither executable nor library it is dropped, so the general lookup below decides.
            if (name == QLatin1String("build_output_file_name")) {
                const QString type = system->getElementPropertyValue(element, system->projectTypeClass, kCommon);
                auto *outputClass = dynamic_cast<BuildOutputFileNamePropertyClass *>(propertyClass);
                if (outputClass && (type == QLatin1String("Executable") ||
                                    type == QLatin1String("Externally Built Executable")))
                    outputClass->makeBuildOutputFileName();
                else if (outputClass && (type == QLatin1String("Library") ||
                                         type == QLatin1String("Externally Built Library")))
                    outputClass->makeLibraryOutputFileName();
                else
                    propertyClass = nullptr;
            }
        }
        // Property groups always get here with no class yet, as do properties that the first
        // lookup did not find.
        if (!propertyClass)
            propertyClass = system->findPropertyClassFor(element, configuration, name,
                                                         system->usesCPlusPlus(element, configuration));
        ProjectElement *configurationElement =
            StandardProjectSystem::findConfigurationElement(target, configuration, false);
        if (!propertyClass) {
            // "hidden" is handled without a property class: it becomes a plain attribute of the
            // configuration element, or decides how a missing element is created. That comparison
            // with "Yes" is case-sensitive.
            if (name == QLatin1String("hidden")) {
                const QString value = text(item, "value");
                if (!configurationElement)
                    system->createElement(target, configuration, value == QLatin1String("Yes") ? 2 : 4);
                else
                    StandardProjectSystem::setAttribute(configurationElement, QStringLiteral("hidden"), value);
            } else if (progress) {
                progress->warning(QStringLiteral("Can't find property for attribute '") + name +
                                  QStringLiteral("' in ") + StandardProjectSystem::elementTextOrEmpty(element) +
                                  QStringLiteral(" '") + StandardProjectSystem::elementName(element) +
                                  QStringLiteral("' Configuration '") + configuration + QLatin1Char('\''));
            }
            continue;
        }
        // A property that the target already holds in this configuration wins over the template. A
        // held group is not skipped: its present value is set again, through the group's class.
        const bool held = configurationElement && StandardProjectSystem::hasAttribute(configurationElement, name);
        if (held && !isGroup)
            continue;
        QString value = held ? StandardProjectSystem::getAttribute(configurationElement, name) : text(item, "value");
        // Macros in values stay as written unless the item asks for expansion.
        if (text(item, "expand").compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            value = system->expandMacros(target, value, kCommon);
        if (auto *group = dynamic_cast<PropertyValueGroupClass *>(propertyClass))
            system->setPropertyValue(target, configuration, group, value);
        else
            system->setElementPropertyValue(target, propertyClass, configuration, value);
    }
}

// Applies the template's definition of each resulting name if there is one, and otherwise builds
// the solution configuration from the item itself.
void ProjectTemplates::instantiateConfiguration(StandardProjectSystem *system, XMLElement *item,
                                                QStringList &configurations)
{
    if (!solutionElement)
        return;
    defaultConfigurations(configurations, projectElement);
    const int count = configurations.isEmpty() ? 1 : configurations.size();
    for (int i = 0; i < count; ++i) {
        // With the list Flash, RAM the name "$(Configuration) Debug" gives "Flash Debug" and "RAM
        // Debug". With an empty list the macro goes together with the space after it, which leaves
        // "Debug".
        const bool within = i < configurations.size();
        QString name = text(item, "name");
        if (within)
            name.replace(kConfigurationMacro, configurations.at(i));
        else
            name.remove(kConfigurationMacro + QLatin1Char(' '));
        // When a definition exists the item's own inherited_configurations is not read.
        if (applyConfiguration(system, solutionElement, projectElement, name))
            continue;
        ProjectElement *solutionConfiguration = StandardProjectSystem::configurationElement(solutionElement, name);
        // An item that inherits nothing creates its configuration only when a configuration list
        // is in force.
        if (!item->hasAttribute("inherited_configurations")) {
            if (!configurations.isEmpty() && !solutionConfiguration)
                system->createElement(solutionElement, name, 4);
            continue;
        }
        if (!solutionConfiguration)
            solutionConfiguration = system->createElement(solutionElement, name, 4);
        QString inherited = text(item, "inherited_configurations");
        if (within)
            inherited.replace(kConfigurationMacro, configurations.at(i));
        StandardProjectSystem::setAttribute(solutionConfiguration, QStringLiteral("inherited_configurations"),
                                            inherited);
        // The result is ignored on purpose of the loop: an inherited name without a definition
        // just adds nothing.
        for (const QString &part : splitList(inherited))
            applyConfiguration(system, solutionElement, projectElement, part);
    }
}

void ProjectTemplates::instantiateImport(StandardProjectSystem *system, XMLElement *item,
                                         ProjectLoadProgressInterface *progress)
{
    const QString name = text(item, "name");
    // The check runs on the resolved path, while linkSolution gets the name as the template wrote
    // it.
    if (!solutionElement || name.isEmpty() ||
        !acceptPath(system, system->importedSolutionPath(solutionElement, name), "import", progress))
        return;
    system->linkSolution(solutionElement, name, nullptr, progress);
}

// Picks one option of a choose element and instantiates its children into the same element.
void ProjectTemplates::instantiateChoice(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                                         const QStringList &configurations, const QStringList &choices,
                                         ProjectLoadProgressInterface *progress)
{
    const QString key = text(item, "name");
    QString chosen = text(item, "default");
    for (const QString &entry : choices) {
        // "board=B" chooses B for the element named board. The first entry with a matching key
        // decides, and later ones are not looked at.
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.first() == key) {
            // An entry without "=" chooses nothing, so no choice of an empty name is taken by accident.
            chosen = parts.size() > 1 ? parts.at(1) : QString();
            break;
        }
    }
    for (XMLNode *node = item->firstChild; node; node = node->nextSibling) {
        auto *choice = dynamic_cast<XMLElement *>(node);
        if (choice && isTag(choice, "choice") && text(choice, "name") == chosen) {
            // The choices are not passed down, so a choose element inside the option takes its
            // default.
            instantiateItems(system, element, choice->firstChild, configurations, QStringList(), progress);
            return;
        }
    }
}

// Starts with an empty record of applied names, so each outside call is independent of earlier
// ones.
bool ProjectTemplates::applyConfiguration(StandardProjectSystem *system, ProjectElement *solution,
                                          ProjectElement *project, const QString &name)
{
    QStringList applying;
    return applyConfiguration(system, solution, project, name, applying);
}

// Returns whether a definition was found and there is a solution to hold it. Names stay in the
// record for the whole run: if A inherits B and C, and both inherit D, then D is applied once.
bool ProjectTemplates::applyConfiguration(StandardProjectSystem *system, ProjectElement *solution,
                                          ProjectElement *project, const QString &name, QStringList &applying)
{
    // A definition for the project's own target goes before the general one under target 0.
    XMLElement *definition = findConfiguration(name, system->targetId(project, name));
    if (!definition)
        definition = findConfiguration(name, 0);
    if (!definition || !solution)
        return false;
    // Inherited names that lead back to a template being applied are not applied again.
    if (applying.contains(name))
        return true;
    applying.append(name);
    ProjectElement *shared = StandardProjectSystem::configurationElement(solution, name);
    if (!shared)
        shared = system->createElement(solution, name, 4);
    for (XMLNode *node = definition->firstChild; node; node = node->nextSibling) {
        auto *property = dynamic_cast<XMLElement *>(node);
        if (!property)
            continue;
        const QString key = text(property, "name");
        const QString value = text(property, "value");
        if (key.isEmpty() || value.isEmpty())
            continue;
        // Unlike the other keys this one replaces the solution's value. The inherited
        // configurations are rebuilt before the parts are applied in turn.
        if (key == QLatin1String("inherited_configurations")) {
            StandardProjectSystem::setAttribute(shared, key, value);
            solution->rebuildInheritedConfigurations();
            for (const QString &part : splitList(value))
                applyConfiguration(system, solution, project, part, applying);
        } else if (!StandardProjectSystem::hasAttribute(shared, key)) {
            // The first value seen becomes the solution's. If the solution's Debug already holds
            // "None" and the definition says "Speed", the solution keeps "None" and the project
            // gets a Debug of its own with "Speed". Equal values write nothing.
            StandardProjectSystem::setAttribute(shared, key, value);
        } else if (StandardProjectSystem::getAttribute(shared, key) != value && project) {
            ProjectElement *own = StandardProjectSystem::configurationElement(project, name);
            if (!own)
                own = system->createElement(project, name, 4);
            StandardProjectSystem::setAttribute(own, key, value);
        }
    }
    return true;
}

// Accepts a path inside the project directory, or an absolute one below either of the two shared
// directories.
bool ProjectTemplates::isAllowedTemplatePath(StandardProjectSystem *system, ProjectElement *project,
                                             const QString &path)
{
    if (!containedPath(system->projectDirectory(project), path).isEmpty())
        return true;
    if (!QDir::isAbsolutePath(path))
        return false;
    for (const char *shared : {"$(CorvelDir)", "$(PackagesDir)"}) {
        const QString root = system->expandMacros(project, QString::fromLatin1(shared), kCommon);
        // A macro that expands to nothing or stays unresolved gives no absolute path and so cannot
        // serve as a root.
        if (QDir::isAbsolutePath(root) && !containedPath(root, path).isEmpty())
            return true;
    }
    return false;
}

// Checks against the projectElement member, so it depends on applyTemplate having set it. The
// caller drops the item on false.
bool ProjectTemplates::acceptPath(StandardProjectSystem *system, const QString &path, const char *what,
                                  ProjectLoadProgressInterface *progress)
{
    if (isAllowedTemplatePath(system, projectElement, path))
        return true;
    if (progress)
        progress->warning(QStringLiteral("template ") + QLatin1String(what) + QStringLiteral(" '") + path +
                          QStringLiteral("' lies outside the project directory and the shared files and is skipped"));
    return false;
}
