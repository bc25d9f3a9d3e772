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

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {
const QString kCommon = QStringLiteral("Common");

QString text(const XMLElement *element, const char *name)
{
    return QString::fromUtf8(element->attribute(name));
}

bool isYes(const XMLElement *element, const char *name)
{
    return text(element, name).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// Writes the whole file or nothing; an existing file is the user's and stays as it is.
bool writeNewFile(const QString &path, const QByteArray &content, QStringList &errors)
{
    if (QFileInfo::exists(path))
        return true;
    Path::makeParentDirectory(path);
    AtomicFile file(path);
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
    values = std::make_unique<PropertyValueList>(1);
    unresolvedProperties.clear();
    files.clear();
    createdFolders.clear();
    configurationItems.clear();
    if (!templateElement) {
        project = nullptr;
        system->rebuildProjectList(nullptr);
        return nullptr;
    }
    project = system->createProject(solution, name, directory, projectType);
    const unsigned projectTarget =
        templateElement->hasAttribute("template_target") ? ProjectTemplateNodeList::targetOf(templateElement) : target;
    system->applyTemplateTarget(project, projectTarget);
    collectEntries(system, solution, project, templateElement->firstChild);
    return project;
}

void NewProjectTemplateEntry::collectEntries(StandardProjectSystem *system, ProjectElement *solution,
                                             ProjectElement *element, XMLNode *first)
{
    if (nesting >= ProjectTemplates::kMaxNesting)
        return;
    NestingGuard level(nesting);
    for (XMLNode *node = first; node; node = node->nextSibling) {
        auto *item = dynamic_cast<XMLElement *>(node);
        if (!item)
            continue;
        const QString name = text(item, "name");
        if (std::strcmp(item->tagName, "folder") == 0) {
            if (!item->hasAttribute("path")) {
                ProjectElement *folder = system->addFolder(element, name, text(item, "filter"));
                createdFolders.append(folder);
                collectEntries(system, solution, folder, item->firstChild);
            } else if (!item->hasAttribute("choose")) {
                const QString path = text(item, "path");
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
            files.append({fileName, item, element,
                          hasSource ? system->mapTemplateSourcePath(text(item, "source")) : QString(),
                          text(item, "action") == QLatin1String("open"), hasSource ? 0 : 1, true});
        } else if (std::strcmp(item->tagName, "property") == 0 || std::strcmp(item->tagName, "solutionproperty") == 0) {
            if (item->hasAttribute("name"))
                collectProperty(system, solution, element, item);
        } else if (std::strcmp(item->tagName, "propertygroup") == 0) {
            collectPropertyGroup(system, element, item);
        } else if (std::strcmp(item->tagName, "configuration") == 0) {
            configurationItems.append(item);
        } else if (std::strcmp(item->tagName, "import") == 0) {
            if (ProjectTemplates::isAllowedTemplatePath(system, project,
                                                        system->importedSolutionPath(solution, name)))
                system->linkSolution(solution, name, nullptr, nullptr);
        } else if (std::strcmp(item->tagName, "choose") == 0) {
            offer(new ChooseInfoPropertyValue(system, item, element, kCommon));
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
    ProjectElement *target = std::strcmp(item->tagName, "solutionproperty") == 0 ? solution : element;
    system->prepareOptionSet(target, configuration);
    if (isYes(item, "expand"))
        value = system->expandMacros(target, value, kCommon);
    if (configuration.isEmpty())
        configuration = kCommon;
    PropertyClass *propertyClass = system->findPropertyClass(name);
    if (!propertyClass)
        propertyClass = system->findPropertyClassFor(element, configuration, name,
                                                     system->usesCPlusPlus(element, configuration));
    if (propertyClass) {
        if (!value.isEmpty())
            system->setElementPropertyValue(target, propertyClass, configuration, value);
        if (value.isEmpty() || item->hasAttribute("choose"))
            offer(new ProjectPropertyValue(system, propertyClass, configuration, target));
    } else if (name == QLatin1String("hidden")) {
        if (ProjectElement *existing = StandardProjectSystem::configurationElement(target, configuration))
            StandardProjectSystem::setAttribute(existing, QStringLiteral("hidden"), value);
        else
            system->createElement(target, configuration, value == QLatin1String("Yes") ? 2 : 4);
    } else {
        unresolvedProperties.append(item);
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
    if (!group) {
        if (system->helpers)
            system->helpers->warning(element, configuration,
                                     QStringLiteral("Creating Project From Template - propertygroup ") + name +
                                         QStringLiteral(" not found"),
                                     QStringList());
        return;
    }
    const QString value = text(item, "value");
    if (!value.isEmpty())
        system->setPropertyGroupValue(element, configuration, group, value);
    else if (!group->defaultValue().isNull())
        system->setPropertyGroupValue(element, configuration, group, group->defaultValue());
    if (value.isEmpty() || item->hasAttribute("choose"))
        offer(new PropertyValueGroupValue(system, group, element, configuration));
}

void NewProjectTemplateEntry::offer(PropertyValue *value)
{
    value->setAutoDelete(true);
    values->append(value);
}

bool NewProjectTemplateEntry::createFiles(StandardProjectSystem *system, QStringList &errors)
{
    bool ok = true;
    const QString directory = system->projectDirectory(project);
    for (NewProjectFileEntry &entry : files) {
        if (!entry.selected || entry.kind == 2)
            continue;
        const QString destination = containedPath(directory, system->expandMacros(entry.parent, entry.name, kCommon));
        if (destination.isEmpty()) {
            errors.append(QStringLiteral("file '") + entry.name + QStringLiteral("' lies outside the project directory"));
            entry.selected = false;
            ok = false;
            continue;
        }
        QByteArray content;
        if (entry.kind == 0) {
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
        if (!StandardProjectSystem::findFileByName(entry.parent, entry.name))
            system->addFile(entry.parent, entry.name);
    }
    return ok;
}
