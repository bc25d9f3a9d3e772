/*
 * Builds a project from a template in stages that share the lists kept in the entry. createProject
 * must come first: it makes the project, walks the template's items, sets and offers properties,
 * and puts files, configurations and properties without a known class aside. instantiate then
 * works through those lists, applies the chosen choices and removes created folders that ended up
 * without files. createFiles writes the files to disk on its own path; an entry it cannot write
 * loses its selected flag, and instantiate passes over unselected entries.
 */
#include "NewProjectTemplateEntry.h"
#include "AtomicFile.h"
#include "ChooseInfoPropertyValue.h"
#include "ContainedPaths.h"
#include "NestingGuard.h"
#include "ProjectElement.h"
#include "ProjectPropertyValue.h"
#include "ProjectSystemHelpers.h"
#include "ProjectTemplateNodeList.h"
#include "ProjectTemplates.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupValue.h"
#include "PropertyValueList.h"
#include "StandardProjectSystem.h"
#include "XMLElement.h"
#include "XMLTextNode.h"
#include "QCheckedFile.h"
#include "SystemMacros.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {
// Stands in wherever an item names no configuration, and is the configuration that macros and file
// paths are worked out for.
const QString kCommon = QStringLiteral("Common");

QString text(const XMLElement *element, const char *name)
{
    return QString::fromUtf8(element->attribute(name));
}

XMLElement *firstChildElement(const XMLElement *element)
{
    // Text in front of the element is passed over. A null parent gives null, the same result as a
    // parent without child elements.
    for (XMLNode *node = element ? element->firstChild : nullptr; node; node = node->nextSibling)
        if (auto *child = dynamic_cast<XMLElement *>(node))
            return child;
    return nullptr;
}

// The first child that is not layout blanks.
XMLNode *firstContent(const XMLElement *element)
{
    XMLNode *node = element ? element->firstChild : nullptr;
    for (; node; node = node->nextSibling) {
        // Data that trims to nothing is stepped over, and any other node ends the search. For a
        // line break, two blanks and then a CDATA section holding "x", the section is returned; if
        // only blanks are present the loop runs out and the result is null.
        auto *data = dynamic_cast<XMLData *>(node);
        if (!data || !QByteArray(data->value()).trimmed().isEmpty())
            break;
    }
    return node;
}

// The text a template writes into a file it creates, in a CDATA section.
const XMLCDATASection *writtenText(const XMLElement *item)
{
    // Only the first content counts: a section that follows an element or other text is not found.
    // A null item gives null as well.
    return dynamic_cast<const XMLCDATASection *>(firstContent(item));
}

bool holdsFiles(const XMLNode *element)
{
    // Searches all levels below the element, so a folder that contains nothing but empty folders
    // counts as holding no files.
    for (XMLNode *node = element->firstChild; node; node = node->nextSibling) {
        auto *child = dynamic_cast<ProjectElement *>(node);
        if (child && (child->kind == ProjectElement::File || holdsFiles(child)))
            return true;
    }
    return false;
}

bool isYes(const XMLElement *element, const char *name)
{
    return text(element, name).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// Writes the whole file or nothing; an existing file is the user's and stays as it is.
bool writeNewFile(const QString &path, const QByteArray &content, QStringList &errors)
{
    // An existing file counts as success, so createFiles carries on and makes sure the project
    // lists it.
    if (QFileInfo::exists(path))
        return true;
    // The file may lie in a subfolder that is not on disk yet, so the folder has to be made before
    // the file is opened.
    Path::makeParentDirectory(path);
    AtomicFile file(path);
    // The chain stops at the first step that fails, so commit is reached only after the whole
    // content was written.
    if (file.open(0666) && file.write(content.constData(), size_t(content.size())) && file.commit())
        return true;
    errors.append(QStringLiteral("cannot write file '") + path + QLatin1Char('\''));
    return false;
}
}

NewProjectTemplateEntry::NewProjectTemplateEntry(const QString &projectType, unsigned target,
                                                 ProjectTemplates *templates, XMLElement *templateElement)
    : projectType(projectType), target(target), templates(templates), templateElement(templateElement),
      values(std::make_unique<PropertyValueList>(1))
{
}

NewProjectTemplateEntry::~NewProjectTemplateEntry() = default;

ProjectElement *NewProjectTemplateEntry::createProject(StandardProjectSystem *system, ProjectElement *solution,
                                                       const QString &name, const QString &directory)
{
    // What was collected for an earlier project is dropped here; otherwise a second call on the
    // same entry would carry over its values, files and folders.
    values = std::make_unique<PropertyValueList>(1);
    unresolvedProperties.clear();
    propertySettings.clear();
    files.clear();
    createdFolders.clear();
    configurationItems.clear();
    configurations.clear();
    filesToOpen.clear();
    // Without a template no project is made. The field is reset too, so that it does not keep
    // pointing at the project of an earlier call.
    if (!templateElement) {
        project = nullptr;
        system->rebuildProjectList(nullptr);
        return nullptr;
    }
    project = system->createProject(solution, name, directory, projectType);
    // A target named by the template itself takes precedence over the one given to the
    // constructor.
    const unsigned projectTarget =
        templateElement->hasAttribute("template_target") ? ProjectTemplateNodeList::targetOf(templateElement) : target;
    system->applyTemplateTarget(project, projectTarget);
    collectEntries(system, solution, project, templateElement->firstChild);
    return project;
}

void NewProjectTemplateEntry::collectEntries(StandardProjectSystem *system, ProjectElement *solution,
                                             ProjectElement *element, XMLNode *first)
{
    // Keeps the recursion through nested folders bounded. Items below the limit are left out
    // without a message, although the folder holding them has already been added by the caller.
    if (nesting >= ProjectTemplates::kMaxNesting)
        return;
    NestingGuard level(nesting);
    for (XMLNode *node = first; node; node = node->nextSibling) {
        auto *item = dynamic_cast<XMLElement *>(node);
        if (!item)
            continue;
        const QString name = text(item, "name");
        if (std::strcmp(item->tagName, "folder") == 0) {
            // A folder without a path is a plain one, and its child items are collected into it.
            // One with a path takes its content from a directory: it is made at once, or, when
            // marked "choose", put in the file list as kind 2 so that it can be deselected before
            // instantiate runs.
            if (!item->hasAttribute("path")) {
                ProjectElement *folder = system->addFolder(element, name, text(item, "filter"));
                // Only these plain folders are remembered for the clean-up in instantiate; folders
                // made dynamic are not in the list.
                createdFolders.append(folder);
                collectEntries(system, solution, folder, item->firstChild);
            } else if (!item->hasAttribute("choose")) {
                const QString path = text(item, "path");
                // The check looks at the expanded path, while the folder below receives the path
                // as written, macros included. A refused path leaves the whole folder out.
                if (!ProjectTemplates::isAllowedTemplatePath(system, project,
                                                             system->expandMacros(element, path, kCommon)))
                    continue;
                ProjectElement *folder = system->addFolder(element, name, text(item, "filter"));
                system->makeDynamicFolder(folder, path, text(item, "filter"), item->hasAttribute("recurse"),
                                          text(item, "exclude"));
            } else {
                files.append({name, item, element, QString(), false, 2, true});
            }
        } else if (std::strcmp(item->tagName, "file") == 0) {
            const QString fileName = isYes(item, "expand") ? system->expandMacros(element, name, kCommon) : name;
            const bool hasSource = item->hasAttribute("source");
            // Kind 0 has content, from a source or from a CDATA section, and kind 1 has neither. A
            // file with a "source" attribute gets 0, and one that holds only child elements gets
            // 1. The later steps branch on this number.
            files.append({fileName, item, element,
                          hasSource ? system->mapTemplateSourcePath(text(item, "source")) : QString(),
                          text(item, "action") == QLatin1String("open"), hasSource || writtenText(item) ? 0 : 1,
                          true});
        } else if (std::strcmp(item->tagName, "property") == 0 || std::strcmp(item->tagName, "solutionproperty") == 0) {
            if (item->hasAttribute("name"))
                collectProperty(system, solution, element, item);
        } else if (std::strcmp(item->tagName, "propertygroup") == 0) {
            collectPropertyGroup(system, element, item);
        } else if (std::strcmp(item->tagName, "configuration") == 0) {
            configurationItems.append(item);
            NewProjectConfigurationEntry configuration;
            // Only attributes that are present are copied, because instantiate uses contains() to
            // tell whether inherited configurations were given at all.
            for (const char *key : {"name", "inherited_configurations"})
                if (item->hasAttribute(key))
                    configuration.attributes.insert(QLatin1String(key), text(item, key));
            configurations.append(configuration);
        } else if (std::strcmp(item->tagName, "import") == 0) {
            if (ProjectTemplates::isAllowedTemplatePath(system, project,
                                                        system->importedSolutionPath(solution, name)))
                system->linkSolution(solution, name, nullptr, nullptr);
        } else if (std::strcmp(item->tagName, "choose") == 0) {
            // The constructor already applies the default choice, so the position of the "choose"
            // item among its siblings decides which properties are set before it and which after
            // it.
            offer(new ChooseInfoPropertyValue(item, element, kCommon));
        }
    }
    if (system->helpers)
        for (PropertyValue *value : *values)
            system->helpers->propertyValueSet(element, kCommon, value->propertyClass());
}

void NewProjectTemplateEntry::collectProperty(StandardProjectSystem *system, ProjectElement *solution,
                                              ProjectElement *element, XMLElement *item)
{
    const QString name = text(item, "name");
    QString configuration = text(item, "configuration");
    QString value = text(item, "value");
    // A "solutionproperty" is written to the solution, whichever folder or project is being
    // walked.
    ProjectElement *target = std::strcmp(item->tagName, "solutionproperty") == 0 ? solution : element;
    system->selectGenericOptions(target, configuration);
    if (isYes(item, "expand"))
        value = system->expandMacros(target, value, kCommon);
    if (configuration.isEmpty())
        configuration = kCommon;
    PropertyClass *propertyClass = system->findPropertyClass(name);
    // The lookup by name alone comes first. The second one also depends on the element, the
    // configuration and whether C++ is in use.
    if (!propertyClass)
        propertyClass = system->findPropertyClassFor(element, configuration, name,
                                                     system->usesCPlusPlus(element, configuration));
    if (propertyClass) {
        // A value in the template is set without asking. A property without a value, or one marked
        // "choose", is offered, so one that has both a value and "choose" is set first and then
        // offered as well.
        if (!value.isEmpty())
            system->setElementPropertyValue(target, propertyClass, configuration, value);
        if (value.isEmpty() || item->hasAttribute("choose"))
            offer(new ProjectPropertyValue(system, propertyClass, configuration, target));
    } else if (name == QLatin1String("hidden")) {
        // Reached only when no class was found under this name: the value then goes on the
        // configuration's own element as an attribute. If the configuration has no such element
        // yet, one is created, and the value selects the last argument.
        if (ProjectElement *existing = StandardProjectSystem::configurationElement(target, configuration))
            StandardProjectSystem::setAttribute(existing, QStringLiteral("hidden"), value);
        else
            system->createElement(target, configuration, value == QLatin1String("Yes") ? 2 : 4);
    } else {
        // Its class may come with the options the finished project selects: the finishing step tries again.
        unresolvedProperties.append(item);
        // The attributes are kept as written. instantiate expands the value and fills in an empty
        // configuration when it makes its second attempt.
        QMap<QString, QString> setting;
        for (const char *key : {"configuration", "name", "value", "expand"})
            setting.insert(QLatin1String(key), text(item, key));
        propertySettings.append(setting);
    }
}

void NewProjectTemplateEntry::collectPropertyGroup(StandardProjectSystem *system, ProjectElement *element,
                                                   XMLElement *item)
{
    const QString name = text(item, "name");
    QString configuration = text(item, "configuration");
    if (configuration.isEmpty())
        configuration = kCommon;
    auto *group = dynamic_cast<PropertyValueGroupClass *>(system->findPropertyClassFor(element, configuration, name, true));
    // A class of that name which is not a group also counts as not found. The item is reported and
    // dropped here, whereas collectProperty keeps its item for a second attempt.
    if (!group) {
        if (system->helpers)
            system->helpers->reportGroup(QStringLiteral("Creating Project From Template - propertygroup ") + name +
                                             QStringLiteral(" not found"),
                                         0x402800);
        return;
    }
    const QString value = text(item, "value");
    // The template's value goes before the group's default, and a null default sets nothing. A
    // group with value "A" and no "choose" is set to "A" and not offered; one without a value gets
    // the default and is offered.
    if (!value.isEmpty())
        system->setPropertyValue(element, configuration, group, value);
    else if (!group->defaultValue().isNull())
        system->setPropertyValue(element, configuration, group, group->defaultValue());
    if (value.isEmpty() || item->hasAttribute("choose"))
        offer(new PropertyValueGroupValue(system, group, element, configuration));
}

void NewProjectTemplateEntry::offer(PropertyValue *value)
{
    // Values arrive here straight from new and the callers keep no pointer to them, so the list
    // becomes their only holder. The mark is set before the value goes in.
    value->setAutoDelete(true);
    values->append(value);
}

// Writes the selected files and adds them to the project. A failure adds a message, clears the
// entry's selected flag and makes the result false, but the loop goes on, so one call gathers the
// errors of all files. With nothing to write the result is true.
bool NewProjectTemplateEntry::createFiles(StandardProjectSystem *system, QStringList &errors)
{
    bool ok = true;
    const QString directory = system->projectDirectory(project);
    for (NewProjectFileEntry &entry : files) {
        // Kind 2 is a dynamic folder, which has no file of its own to write; instantiate creates
        // it.
        if (!entry.selected || entry.kind == 2)
            continue;
        // Macros are expanded before the check, since an expanded name can contain ".." or an
        // absolute path that the written name does not show.
        const QString destination = containedPath(directory, system->expandMacros(entry.parent, entry.name, kCommon));
        if (destination.isEmpty()) {
            errors.append(QStringLiteral("file '") + entry.name + QStringLiteral("' lies outside the project directory"));
            entry.selected = false;
            ok = false;
            continue;
        }
        QByteArray content;
        // A source goes before a CDATA text when an entry has both. Kind 1 matches neither branch,
        // so its content stays empty and an empty file is written.
        if (const XMLCDATASection *written = writtenText(entry.item); entry.kind == 0 && entry.source.isEmpty() && written) {
            content = written->text;
        } else if (entry.kind == 0) {
            QFile source(system->expandMacros(entry.parent, entry.source, kCommon));
            if (!source.open(QIODevice::ReadOnly)) {
                errors.append(QStringLiteral("cannot read template file '") + source.fileName() + QLatin1Char('\''));
                entry.selected = false;
                ok = false;
                continue;
            }
            content = source.readAll();
        }
        if (!writeNewFile(destination, content, errors)) {
            entry.selected = false;
            ok = false;
            continue;
        }
        // A name that the parent already lists is not added again.
        if (!StandardProjectSystem::findFileByName(entry.parent, entry.name))
            system->addFile(entry.parent, entry.name);
    }
    return ok;
}

void NewProjectTemplateEntry::applyElement(StandardProjectSystem *system, ProjectElement *solution,
                                           ProjectElement *target, XMLElement *item)
{
    // A choice without child elements arrives here as a null item and changes nothing.
    if (!item || !templates)
        return;
    // The templates object keeps the solution and the project as state of its own beside the
    // arguments, so both are set anew before an item is handed over.
    templates->solutionElement = solution;
    templates->projectElement = project;
    QStringList noConfigurations;
    templates->instantiateItem(system, target, item, noConfigurations, QStringList(), nullptr);
}

// Finishes the project in a fixed order: choices, configurations, files, empty folders,
// notification, then the properties that were put aside. Files have to come before the folder
// clean-up, because a folder that receives its first file here would otherwise be removed.
void NewProjectTemplateEntry::instantiate(StandardProjectSystem *system, ProjectElement *solution,
                                          ProjectElement *projectElement)
{
    project = projectElement;
    for (PropertyValue *value : *values) {
        // The list mixes all offered values; the cast picks out the "choose" items, whose selected
        // choice may hold further template items.
        auto *choose = dynamic_cast<ChooseInfoPropertyValue *>(value);
        if (!choose || !choose->chooseItem())
            continue;
        for (XMLNode *node = choose->chooseItem()->firstChild; node; node = node->nextSibling) {
            auto *choice = dynamic_cast<XMLElement *>(node);
            // The first choice with the selected name wins, the same rule that
            // ChooseInfoPropertyValue::setPropertyValue follows.
            if (choice && std::strcmp(choice->tagName, "choice") == 0 &&
                text(choice, "name") == choose->propertyValue()) {
                applyElement(system, solution, project, firstChildElement(choice));
                break;
            }
        }
    }

    for (const NewProjectConfigurationEntry &configuration : configurations) {
        const QString name = configuration.attributes.value(QStringLiteral("name"));
        if (!configuration.included) {
            system->visitElementsNamed(project, name);
            continue;
        }
        // A true result from applyConfiguration ends the work for this configuration. Only after
        // false, and only if inherited configurations were given, is it put together from those.
        if (!templates || templates->applyConfiguration(system, solution, project, name) ||
            !configuration.attributes.contains(QStringLiteral("inherited_configurations")))
            continue;
        const QString inherited = configuration.attributes.value(QStringLiteral("inherited_configurations"));
        // The inheritance is recorded on the solution's element for this configuration, which is
        // created if missing.
        ProjectElement *element = StandardProjectSystem::configurationElement(solution, name);
        if (!element)
            element = system->createElement(solution, name, 4);
        StandardProjectSystem::setAttribute(element, QStringLiteral("inherited_configurations"), inherited);
        // Empty parts are skipped: "A;;B" applies "A" and then "B".
        for (const QString &part : inherited.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            templates->applyConfiguration(system, solution, project, part);
    }

    for (const NewProjectFileEntry &entry : files) {
        if (!entry.selected)
            continue;
        if (entry.kind == 2) {
            ProjectElement *folder = system->addFolder(entry.parent, entry.name, QString());
            system->makeDynamicFolder(folder, text(entry.item, "path"), text(entry.item, "filter"),
                                      entry.item && !text(entry.item, "recurse").isEmpty(), text(entry.item, "exclude"));
        } else {
            createFileFromTemplate(system, solution, entry);
        }
    }

    // Nested folders come after the folder holding them: going backwards, none is deleted twice.
    for (auto folder = createdFolders.crbegin(); folder != createdFolders.crend(); ++folder)
        if (!holdsFiles(*folder))
            system->removeElement(*folder, true);
    // Some of these pointers now refer to removed folders, so the list is emptied before a later
    // call could visit them.
    createdFolders.clear();
    system->projectCreatedFromTemplate(solution);
    system->rebuildProjectList(nullptr);

    for (const QMap<QString, QString> &setting : propertySettings) {
        QString configuration = setting.value(QStringLiteral("configuration"));
        const QString name = setting.value(QStringLiteral("name"));
        QString value = setting.value(QStringLiteral("value"));
        if (setting.value(QStringLiteral("expand")).toLower() == QLatin1String("yes"))
            value = system->expandMacros(project, value, kCommon);
        if (configuration.isEmpty())
            configuration = kCommon;
        // Only the lookup by name is used this time. A class that is still missing is reported,
        // and the remaining settings are still handled.
        if (PropertyClass *propertyClass = system->findPropertyClass(name))
            system->setElementPropertyValue(project, propertyClass, configuration, value);
        else if (system->helpers)
            system->helpers->reportGroup(
                QStringLiteral("Creating Project From Template - property ") + name + QStringLiteral(" not found"),
                0x402800);
    }
}

void NewProjectTemplateEntry::createFileFromTemplate(StandardProjectSystem *system, ProjectElement *solution,
                                                     const NewProjectFileEntry &entry)
{
    // The file joins the project before anything is written, because its destination is worked out
    // from the new element and the template's settings are applied to it at the end.
    ProjectElement *file = system->addFile(entry.parent, entry.name);
    // An item that begins with a CDATA section yields that section, which is no element, so no
    // settings are applied to the file. An item with a source and a child element yields the
    // element, which is applied after the file is written.
    XMLNode *first = entry.kind == 1 ? firstChildElement(entry.item) : firstContent(entry.item);
    if (entry.kind == 0) {
        const XMLCDATASection *data = writtenText(entry.item);
        if (!entry.source.isEmpty() || data) {
            const QString target = system->elementPath(file, kCommon).toString();
            // A template names where its files go; a name leading out of the project folder is refused.
            if (containedPath(system->projectDirectory(project), target).isEmpty()) {
                if (system->helpers)
                    system->helpers->reportMessages(project, kCommon,
                                                    QStringLiteral("Creating Project From Template - file ") + target +
                                                        QStringLiteral(" lies outside the project folder"),
                                                    QStringList());
            } else {
                QByteArray content;
                // Only an unreadable source turns this off. If the source is "EMPTY" and cannot be
                // opened, the flag stays true and the content stays empty, so an empty file is
                // written.
                bool write = true;
                if (!entry.source.isEmpty()) {
                    const QString sourcePath = system->systemMacros->replaceMacros(entry.source);
                    QFile source(sourcePath);
                    // A source that cannot be read leaves the file uncreated, unless it stands for an empty file.
                    if (source.open(QIODevice::ReadOnly))
                        content = source.readAll();
                    else
                        write = entry.source == QLatin1String("EMPTY") || sourcePath == QLatin1String("EMPTY");
                } else {
                    content = QByteArray(data->text);
                }
                Path::makeParentDirectory(target);
                // The flag is tested first, so mayWrite is not asked about a file that will not be
                // written. Unlike writeNewFile, which leaves an existing file alone, this path
                // lets mayWrite decide.
                if (write && QTx::QCheckedFile::mayWrite(target)) {
                    AtomicFile output(target);
                    if (!(output.open(0666) && output.write(content.constData(), size_t(content.size())) &&
                          output.commit()) &&
                        system->helpers)
                        system->helpers->reportMessages(
                            project, kCommon, QStringLiteral("cannot write file '") + target + QLatin1Char('\''),
                            QStringList());
                }
                // A file the user kept opens with its old content.
                if (entry.open && QFileInfo::exists(target))
                    filesToOpen.append(target);
            }
        }
    }
    if (auto *child = dynamic_cast<XMLElement *>(first))
        applyElement(system, solution, file, child);
}
