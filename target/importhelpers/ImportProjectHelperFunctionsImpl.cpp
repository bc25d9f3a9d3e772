#include "ImportProjectHelperFunctionsImpl.h"
#include "ImportTemplates.h"

#include "XMLElement.h"
#include "base/core/FileNameClasses.h"
#include "settings/PropertyValueGroupClass.h"

#include "project/StandardProjectSystem.h"
#include "project/templates/TemplateLayout.h"
#include "project/elements/ProjectElement.h"
#include "settings/PropertyClass.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {
const QString kCommon = QStringLiteral("Common");

// Forward slashes without "./" steps; ".." steps and macro references stay as written.
QString withoutDotSteps(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    while (path.contains(QLatin1String("/./")))
        path.replace(QLatin1String("/./"), QLatin1String("/"));
    return path;
}

bool samePath(const QString &first, const QString &second)
{
    return QDir::cleanPath(first) == QDir::cleanPath(second);
}
}

PropertyClass *ImportProjectHelperFunctionsImpl::lookUp(const char *operation, const QString &name)
{
    PropertyClass *found = system->findPropertyClass(name);
    if (!found)
        reportMessage(QLatin1String(operation) + QLatin1Char(' ') + name + QStringLiteral(" failed"));
    return found;
}

QString ImportProjectHelperFunctionsImpl::platformName()
{
    return system->platformName();
}

ProjectElement *ImportProjectHelperFunctionsImpl::newSolution(const QString &name, const QString &directory, int kind)
{
    fileIndexes.clear();
    return system->newSolution(directory, name, unsigned(kind));
}

ProjectElement *ImportProjectHelperFunctionsImpl::newProject(ProjectElement *parent, const QString &name,
                                                             const QString &directory, const QString &projectType)
{
    ProjectElement *project = system->createProject(parent, name, directory, projectType);
    // Dependencies name projects: an importer asks for them before it has made the last one.
    system->mapProject(project);
    return project;
}

ProjectElement *ImportProjectHelperFunctionsImpl::addFolder(ProjectElement *parent, const QString &name)
{
    return system->addFolder(parent, name, QString());
}

ProjectElement *ImportProjectHelperFunctionsImpl::findFile(ProjectElement *in, const QString &name)
{
    return StandardProjectSystem::findFileByName(in, name);
}

ImportProjectHelperFunctionsImpl::FileIndex &ImportProjectHelperFunctionsImpl::fileIndexOf(ProjectElement *project,
                                                                                         const QString &directory)
{
    FileIndex &index = fileIndexes[project];
    if (index.order.isEmpty() || index.directory != directory) {
        index = FileIndex();
        index.directory = directory;
        QList<ProjectElement *> files;
        StandardProjectSystem::collectFileElements(files, project);
        for (ProjectElement *held : files)
            noteFile(index, held, system->getAbsoluteFilePath(held, kCommon));
    }
    return index;
}

// The first file of each path keeps it, as a walk through the project in order finds it first.
void ImportProjectHelperFunctionsImpl::noteFile(FileIndex &index, ProjectElement *file, const QString &absolute)
{
    index.order.insert(file, index.order.size());
    const QString path = withoutDotSteps(file->fileNameAttribute());
    if (!index.byPath.contains(path))
        index.byPath.insert(path, file);
    const QString clean = QDir::cleanPath(absolute);
    if (!index.byAbsolutePath.contains(clean))
        index.byAbsolutePath.insert(clean, file);
}

// A project's or folder's options may change how its files' paths resolve; a file's do not.
void ImportProjectHelperFunctionsImpl::optionsChanging(ProjectElement *of)
{
    if (!StandardProjectSystem::isFile(of))
        fileIndexes.clear();
}

ProjectElement *ImportProjectHelperFunctionsImpl::addFile(ProjectElement *parent, const QString &file)
{
    const QString path = withoutDotSteps(file);
    ProjectElement *project = StandardProjectSystem::projectOf(parent);
    if (!project)
        return system->addFile(parent, path);
    const QString directory = system->baseDirectory(project);
    const QString absolute = QDir(directory).absoluteFilePath(system->expandMacros(project, path, kCommon));
    FileIndex &index = fileIndexOf(project, directory);
    ProjectElement *byPath = index.byPath.value(path);
    ProjectElement *byAbsolute = index.byAbsolutePath.value(QDir::cleanPath(absolute));
    if (byPath && byAbsolute)
        return index.order.value(byPath) <= index.order.value(byAbsolute) ? byPath : byAbsolute;
    if (byPath || byAbsolute)
        return byPath ? byPath : byAbsolute;
    ProjectElement *added = system->addFile(parent, path);
    if (added)
        noteFile(index, added, system->getAbsoluteFilePath(added, kCommon));
    return added;
}

ProjectElement *ImportProjectHelperFunctionsImpl::findElement(ProjectElement *in, const QString &name)
{
    return system->findChildByName(in, name);
}

QStringList ImportProjectHelperFunctionsImpl::getConfigurations(ProjectElement *of)
{
    return system->configurationNames(of, StandardProjectSystem::IncludeVisible);
}

QStringList ImportProjectHelperFunctionsImpl::getInheritedConfigurations(ProjectElement *of,
                                                                        const QString &configuration)
{
    return system->inheritedConfigurations(of, configuration);
}

QString ImportProjectHelperFunctionsImpl::getName(ProjectElement *of)
{
    return StandardProjectSystem::elementName(of);
}

void ImportProjectHelperFunctionsImpl::setName(ProjectElement *of, const QString &name)
{
    fileIndexes.clear();
    StandardProjectSystem::setName(of, name);
}

void ImportProjectHelperFunctionsImpl::setProperty(ProjectElement *of, const QString &name,
                                                   const QString &configuration, const QString &value)
{
    optionsChanging(of);
    PropertyClass *row = lookUp("setProperty", name);
    if (row && system->getPropertyValue(of, row, configuration) != value)
        system->setElementPropertyValue(of, row, configuration, value);
}

bool ImportProjectHelperFunctionsImpl::setPropertiesFromCommandOptions(ProjectElement *of,
                                                                       const QString &optionsProperty,
                                                                       const QString &configuration,
                                                                       const QStringList &options, bool flag)
{
    optionsChanging(of);
    PropertyClass *row = StandardProjectSystem::isAdditionalOptionsName(optionsProperty)
                             ? system->findPropertyClass(optionsProperty)
                             : nullptr;
    if (!row) {
        reportMessage(QStringLiteral("setPropertiesFromCommandOptions ") + optionsProperty +
                      QStringLiteral(" failed"));
        return false;
    }
    system->setPropertiesFromCommandOptions(of, configuration, row, options, flag);
    return true;
}

void ImportProjectHelperFunctionsImpl::setProperty(ProjectElement *of, const QString &name, const QString &value)
{
    optionsChanging(of);
    if (PropertyClass *row = lookUp("setProperty", name))
        system->setElementPropertyValue(of, row, kCommon, value);
}

void ImportProjectHelperFunctionsImpl::removeProperty(ProjectElement *of, const QString &name)
{
    optionsChanging(of);
    if (PropertyClass *row = lookUp("removeProperty", name))
        system->removePropertyValue(of, row, kCommon);
}

QString ImportProjectHelperFunctionsImpl::settingFor(ProjectElement *of, const QString &name,
                                                     const QString &configuration)
{
    PropertyClass *row = lookUp("settingFor", name);
    return row ? system->getPropertyValue(of, row, configuration) : QString();
}

QString ImportProjectHelperFunctionsImpl::settingFor(ProjectElement *of, const QString &name)
{
    return settingFor(of, name, kCommon);
}

QString ImportProjectHelperFunctionsImpl::expandedSettingFor(ProjectElement *of, const QString &name,
                                                             const QString &configuration)
{
    PropertyClass *row = lookUp("settingFor", name);
    return row ? system->getExpandedPropertyValue(of, row, configuration) : QString();
}

QString ImportProjectHelperFunctionsImpl::specificSettingFor(ProjectElement *of, const QString &name,
                                                             const QString &configuration)
{
    PropertyClass *row = lookUp("specificSettingFor", name);
    return row ? system->getElementPropertyValue(of, row, configuration) : QString();
}

void ImportProjectHelperFunctionsImpl::setDynamicFolder(ProjectElement *folder, const QString &path,
                                                        const QString &filter, bool recurse, const QString &exclude)
{
    fileIndexes.clear();
    system->makeDynamicFolder(folder, path, filter, recurse, exclude);
}

bool ImportProjectHelperFunctionsImpl::setTargetDevice(ProjectElement *project, const QString &configuration,
                                                       const QString &device)
{
    const ImportTemplates templates(system);
    for (const XMLElement *candidate : templates.executables(false)) {
        PropertyValueGroupClass *group = templates.targetGroup(candidate);
        const XMLElement *entry = group ? group->findGroupEntry(device) : nullptr;
        if (!entry)
            continue;
        templateName = ImportTemplates::nameOf(candidate);
        system->setPropertyValue(project, configuration, group, QString::fromUtf8(entry->attribute("name")));
        return true;
    }
    return false;
}

bool ImportProjectHelperFunctionsImpl::isHidden(ProjectElement *of)
{
    return of && StandardProjectSystem::getAttribute(of, QStringLiteral("hidden")) == QLatin1String("Yes");
}

void ImportProjectHelperFunctionsImpl::setHidden(ProjectElement *of, bool hidden)
{
    StandardProjectSystem::setAttribute(of, QStringLiteral("hidden"),
                                        hidden ? QStringLiteral("Yes") : QStringLiteral("No"));
}

bool ImportProjectHelperFunctionsImpl::saveSolution(ProjectElement *of)
{
    writeTemplateDefaults();
    // In the imported build's own order: a program links its objects in the order of its files,
    // and a sorted file would link start-up code after the sources that followed it.
    return system->saveSolutionFile(of, false);
}

void ImportProjectHelperFunctionsImpl::applyImportTemplate(ImportTemplates &templates, XMLElement *chosen,
                                                           ProjectElement *parent, ProjectElement *project,
                                                           const QStringList &configurations)
{
    fileIndexes.clear();
    QList<ProjectElement *> imported;
    StandardProjectSystem::collectFileElements(imported, project);
    templates.templates().applyTemplate(system, parent, project, chosen, configurations, QStringList(), nullptr);
    system->rebuildInheritedConfigurations(parent);
    // The template's sources are its sample, which the imported project's own take the place of.
    QList<ProjectElement *> files;
    StandardProjectSystem::collectFileElements(files, project);
    for (ProjectElement *file : files) {
        if (imported.contains(file))
            continue;
        const QString path = system->getAbsoluteFilePath(file, kCommon);
        if (const char *layout = TemplateLayout::propertyNaming(system, project, path))
            templateDefaults.append(
                {project, file, layout, path, TemplateLayout::fileText(chosen, QFileInfo(path).fileName())});
        else
            removeElement(static_cast<ProjectElement *>(file->parent), file);
    }
}

void ImportProjectHelperFunctionsImpl::writeTemplateDefaults()
{
    fileIndexes.clear();
    for (const TemplateDefault &pending : templateDefaults) {
        ProjectElement *project = pending.project;
        if (QFileInfo::exists(pending.path))
            continue;
        // An import that named a layout of its own has replaced the template's file.
        if (!samePath(expandedSettingFor(project, QLatin1String(pending.property), kCommon), pending.path)) {
            removeElement(static_cast<ProjectElement *>(pending.file->parent), pending.file);
            continue;
        }
        const bool memoryMap = std::strcmp(pending.property, TemplateLayout::properties[0]) == 0;
        if (!TemplateLayout::needed(system, project, pending.property) || pending.text.isEmpty()) {
            // Nothing may name a file that is not there.
            setProperty(project, QLatin1String(pending.property), QString());
            removeElement(static_cast<ProjectElement *>(pending.file->parent), pending.file);
            continue;
        }
        if (TemplateLayout::write(pending.path, pending.text))
            reportMessage(StandardProjectSystem::elementName(project) +
                          (memoryMap
                               ? QStringLiteral(": the imported project gives no memory layout, the template's ")
                               : QStringLiteral(": the imported project gives no section placement, the template's ")) +
                          pending.path + QStringLiteral(" is written"));
        else
            reportMessage(QStringLiteral("Cannot write ") + pending.path);
    }
    templateDefaults.clear();
}

QString ImportProjectHelperFunctionsImpl::getFileName(ProjectElement *of)
{
    return of->fileName(kCommon);
}

void ImportProjectHelperFunctionsImpl::closeSolution()
{
    fileIndexes.clear();
    templateDefaults.clear();
    system->closeSolution();
}

QString ImportProjectHelperFunctionsImpl::getProjectType(ProjectElement *of, const QString &configuration)
{
    return settingFor(of, QStringLiteral("project_type"), configuration);
}

void ImportProjectHelperFunctionsImpl::addProjectDependency(ProjectElement *project, const QString &configuration,
                                                            const QString &name)
{
    system->addProjectDependency(project, configuration, name);
}

void ImportProjectHelperFunctionsImpl::setAttribute(ProjectElement *of, const QString &name, const QString &value)
{
    fileIndexes.clear();
    StandardProjectSystem::setAttribute(of, name, value);
}

void ImportProjectHelperFunctionsImpl::setProjectDependencies(ProjectElement *project, const QString &configuration,
                                                              const QString &text)
{
    system->setElementPropertyValue(project, system->projectDependenciesClass(), configuration, text);
}

void ImportProjectHelperFunctionsImpl::appendElement(ProjectElement *parent, ProjectElement *child)
{
    fileIndexes.clear();
    parent->addChild(child);
    // Saving looks at the solution's own mark: an import that only appends must still be saved.
    if (ProjectElement *solution = StandardProjectSystem::solutionOf(parent))
        solution->markModified();
}

QList<ProjectElement *> ImportProjectHelperFunctionsImpl::getDependentProjects(ProjectElement *project,
                                                                              const QString &configuration)
{
    QList<ProjectElement *> projects;
    const QString names = system->getPropertyValue(project, system->projectDependenciesClass(), configuration);
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (ProjectElement *found = system->findProject(project, name))
            projects << found;
    return projects;
}

PropertyClass *ImportProjectHelperFunctionsImpl::findPropertyClass(const QString &name)
{
    return system->findPropertyClass(name);
}

void ImportProjectHelperFunctionsImpl::setPropertyValue(ProjectElement *of, PropertyClass *propertyClass,
                                                        const QString &configuration, const QString &value)
{
    optionsChanging(of);
    system->setElementPropertyValue(of, propertyClass, configuration, value);
}

QString ImportProjectHelperFunctionsImpl::getPropertyValue(ProjectElement *of, PropertyClass *propertyClass,
                                                           const QString &configuration)
{
    return system->getPropertyValue(of, propertyClass, configuration);
}

void ImportProjectHelperFunctionsImpl::loadPropertyGroups(ProjectElement *of, const QString &configuration)
{
    system->findPropertyGroupFile(of, configuration);
}

QString ImportProjectHelperFunctionsImpl::expandMacros(const QString &text)
{
    return system->expandMacros(nullptr, text, kCommon);
}

QString ImportProjectHelperFunctionsImpl::joinArguments(const QStringList &list)
{
    return joinCommandLine(list);
}

void ImportProjectHelperFunctionsImpl::setImportDefaults(ProjectElement *project)
{
    fileIndexes.clear();
    static const char *const defaults[][2] = {
        {"add_property_group_includes_defines", "No"}, {"arm_instruction_set", "None"},
        {"arm_fp_abi", "None"},                         {"arm_endian", "None"},
        {"arm_tls_model", "None"},                      {"arm_fp16_format", "None"},
        {"arm_unaligned_access", "None"},               {"arm_linker_heap_size", "None"},
        {"arm_linker_variant", "None"},                 {"arm_math_errno", "None"},
        {"c_system_include_directories", ""},           {"compiler_diagnostics_show_caret", "None"},
        {"gcc_debugging_level", "None"},                {"gcc_dwarf_generate_pubnames", "No"},
        {"gcc_dwarf_version", "None"},                  {"gcc_entry_point", "None"},
        {"gcc_omit_frame_pointer", "None"},             {"gcc_no_common", "None"},
        {"gcc_short_enum", "None"},                     {"gcc_data_sections", "No"},
        {"gcc_function_sections", "No"},                {"linker_keep_symbols", ""},
        {"linker_map_file", "No"},                      {"linker_requires_start_group", "No"},
        {"link_supply_library_linker_symbols", "No"},   {"arm_generate_linker_script", "No"},
    };
    for (const auto &[name, value] : defaults) {
        PropertyClass *row = system->findPropertyClass(QString::fromLatin1(name));
        if (row && system->getPropertyValue(project, row, kCommon) != QLatin1String(value))
            system->setElementPropertyValue(project, row, kCommon, QString::fromLatin1(value));
    }
}

void ImportProjectHelperFunctionsImpl::removeElement(ProjectElement *parent, ProjectElement *child)
{
    fileIndexes.clear();
    if (child && child->parent == parent)
        system->removeElement(child, true);
}
