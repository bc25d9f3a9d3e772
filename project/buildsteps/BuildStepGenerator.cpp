#include "BuildFileWriter.h"
#include "BuildStepContext.h"
#include "BuildSteps.h"
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "Idler.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kYes = QStringLiteral("Yes");
}

bool StandardProjectSystem::unityFolderStep(BuildStepContext &step, bool &force)
{
    ProjectElement *folder = step.element;
    QList<ProjectElement *> included;
    QList<ProjectElement *> excluded;
    partitionByFilter(firstChildElement(folder), step.configuration,
                      step.value("unity_build_exclude_filter").split(QLatin1Char(';'), Qt::SkipEmptyParts), included,
                      excluded);
    const QString unityFile = step.projectDirectory + QLatin1Char('/') + step.expanded("unity_build_file_name");
    if (step.clean()) {
        step.begin(QStringLiteral("Cleaning '") + step.name() + QLatin1Char('\''));
        step.system->removeFile(unityFile, step.builder);
        step.end();
        if (step.noBuild())
            return false;
    }
    if (!step.noBuild()) {
        QStringList lines;
        for (ProjectElement *file : included)
            lines.append(QStringLiteral("#include \"") + getAbsoluteFilePath(file, step.configuration) +
                         QLatin1Char('"'));
        if (step.flags & BuildFlag::Export) {
            step.builder->writeLines(unityFile, lines);
        } else {
            qint64 unityTime = 0;
            qint64 solutionTime = 0;
            const bool exists = fileTimeNanoseconds(unityFile, unityTime);
            if (!exists || force || (fileTimeNanoseconds(solutionFileName(), solutionTime) && unityTime < solutionTime)) {
                QDir().mkpath(QFileInfo(unityFile).absolutePath());
                QByteArray text;
                for (const QString &line : lines)
                    text += line.toUtf8() + '\n';
                if (!writeBuildFile(unityFile, text))
                    step.builder->error(QStringLiteral("cannot write ") + unityFile);
                FileTimeScope::forget(unityFile);
            }
        }
    }
    setFileName(folder, unityFile, false);
    for (ProjectElement *file : excluded)
        if (generateBuildSteps(file, step.configuration, step.builder, step.idler, step.flags))
            force = true;
    return true;
}

bool StandardProjectSystem::generateBuildSteps(ProjectElement *element, const QString &configuration,
                                               Builder *builder, Idler *idler, unsigned flags)
{
    if (!element || isConfiguration(element))
        return false;
    const FileTimeScope fileTimes;
    selectGenericOptions(element, configuration);
    BuildStepContext step{this, element, configuration, builder, idler, flags, baseDirectory(projectOf(element))};
    step.force = (flags & BuildFlag::Rebuild) || step.value("build_always_rebuild") == kYes;

    bool skipChildren = flags & BuildFlag::NoChildren;
    if (isUnityBuildFolder(element, configuration, flags & BuildFlag::NoUnityBuild)) {
        skipChildren = true;
        if (!unityFolderStep(step, step.force))
            return true;
    }
    const int action = buildActionFor(element, configuration, flags);
    if (action != Input && !skipChildren)
        for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
            if (!isConfiguration(child) && generateBuildSteps(child, configuration, builder, idler, flags))
                step.force = true;

    if (flags & BuildFlag::Analyse) {
        if (action == CompileC || action == CompileCpp) {
            step.stepDone();
            clangTidyStep(element, configuration, builder);
        }
        return true;
    }
    switch (action) {
    case None:
        return isFolder(element) && step.force;
    case Excluded:
        return false;
    case CompileC:
    case CompileCpp:
    case Assemble:
        return compileStep(step, action);
    case Input:
        return isProject(element) && externalProjectStep(step);
    case LinkExecutable:
        return linkStep(step);
    case ArchiveLibrary:
        return archiveStep(step);
    case Stage:
        return isProject(element) ? stageProjectStep(step) : stageFileStep(step);
    case Combine:
        return combineStep(step);
    default:
        return true;
    }
}

bool StandardProjectSystem::hasCompileCommand(ProjectElement *element, const QString &configuration, unsigned flags)
{
    selectGenericOptions(element, configuration);
    const int action = buildActionFor(element, configuration, flags);
    return action >= 0 && action <= 9 && ((0x21eu >> action) & 1u);
}

bool StandardProjectSystem::hasOutputFile(ProjectElement *element, const QString &configuration)
{
    const int action = buildActionFor(element, configuration, 0);
    return action >= 0 && action <= 9 && ((0x21cu >> action) & 1u);
}

bool StandardProjectSystem::isCompiledFile(ProjectElement *element, const QString &configuration)
{
    return hasCompileCommand(element, configuration, 0);
}

bool StandardProjectSystem::isAnalyzableFile(ProjectElement *element, const QString &configuration)
{
    if (!isFile(element))
        return false;
    const int action = buildActionFor(element, configuration, ClassifyHeadersAsSources);
    return action == CompileC || action == CompileCpp;
}

QString StandardProjectSystem::outputFilePath(ProjectElement *element, const QString &configuration,
                                              bool makeAbsolute)
{
    selectGenericOptions(element, configuration);
    return outputPathFor(buildActionFor(element, configuration, 0), element, configuration, makeAbsolute);
}

QString StandardProjectSystem::outputFileNameOf(ProjectElement *element, const QString &configuration, bool absolute)
{
    return outputFilePath(element, configuration, absolute);
}

QString StandardProjectSystem::outputPathFor(int action, ProjectElement *element, const QString &configuration,
                                             bool makeAbsolute)
{
    // A build asks for a file's output several times (its compile, the archive or link); a folder's
    // changes with its unity file, so it is not kept.
    const int key = action * 2 + (makeAbsolute ? 1 : 0);
    const bool keep = macroCacheEnabled && isFile(element);
    if (keep)
        if (const QString *path = buildValues.findOutputPath(element, key, configuration))
            return *path;
    QString path;
    if (keep && makeAbsolute && action != Stage) {
        // The absolute form is the relative one below the project, without expanding it again.
        path = outputPathFor(action, element, configuration, false);
        if (!path.isEmpty() && QDir::isRelativePath(path))
            path = baseDirectory(projectOf(element)) + QLatin1Char('/') + path;
    } else {
        path = computeOutputPath(action, element, configuration, makeAbsolute);
    }
    if (keep)
        buildValues.storeOutputPath(element, key, configuration, path);
    return path;
}

QString StandardProjectSystem::computeOutputPath(int action, ProjectElement *element, const QString &configuration,
                                                 bool makeAbsolute)
{
    const auto has = [&](const char *name, QString &raw) {
        PropertyClass *propertyClass = ProjectSystem::findPropertyClass(name);
        if (!propertyClass)
            return false;
        raw = getPropertyValue(element, propertyClass, configuration);
        return !raw.isNull();
    };
    QString raw;
    bool objectFile = false;
    switch (action) {
    case CompileC:
    case CompileCpp:
    case Assemble:
        objectFile = getProjectType(element, configuration) != QLatin1String("Preprocess");
        raw = namedPropertyValue(element, objectFile ? "build_object_file_name" : "build_preprocess_output_file_name",
                                 configuration);
        break;
    case Input:
        if (isFile(element))
            raw = getFileName(element, configuration);
        else if (isProject(element) && (!has("external_build_file_name", raw) || raw.isEmpty()))
            return QString();
        break;
    case LinkExecutable:
    case ArchiveLibrary: {
        PropertyClass *output = ProjectSystem::findPropertyClass("build_output_file_name");
        if (!output)
            return QString();
        if (action == ArchiveLibrary)
            output->makeLibraryOutputFileName();
        else
            output->makeBuildOutputFileName();
        // The one class changes its default with the form, so its value is never taken from the cache.
        raw = lookUpPropertyValue(element, output, configuration, nullptr);
        break;
    }
    case Stage:
        if (!isFile(element) || !has("stage_output_filepath", raw) || raw.isEmpty())
            return QString();
        break;
    case Combine:
        if (!isProject(element) || !has("combine_output_filepath", raw) || raw.isEmpty())
            return QString();
        break;
    default:
        return QString();
    }
    QString path = expandMacros(element, raw, configuration);
    if (objectFile)
        path = distinctObjectPath(element, configuration, path);
    if (makeAbsolute && !path.isEmpty() && QDir::isRelativePath(path))
        path = baseDirectory(projectOf(element)) + QLatin1Char('/') + path;
    if (action == Stage) {
        const QString replace = expandedValue(element, "stage_output_filepath_replace", configuration);
        if (!replace.isEmpty()) {
            const int separator = replace.indexOf(QLatin1Char(';'));
            const QString search = separator < 0 ? replace : replace.left(separator);
            if (!search.isEmpty())
                path.replace(search, separator < 0 ? QString() : replace.mid(separator + 1));
        }
    }
    return path;
}

void StandardProjectSystem::buildStepCommands(ProjectElement *, const QString &, int, const QString &,
                                              const QString &, const QStringList &, Builder *, unsigned, bool, bool)
{
}

void StandardProjectSystem::additionalOutputFiles(ProjectElement *, const QString &, int, const QString &,
                                                  QStringList &)
{
}

void StandardProjectSystem::cleanFiles(ProjectElement *, const QString &, int, const QString &, QStringList &) {}

void StandardProjectSystem::addImplicitInputs(ProjectElement *, const QString &, int, QStringList &) {}

QList<ProjectElement *> StandardProjectSystem::dependencyClosure(ProjectElement *project, const QString &configuration)
{
    QList<ProjectElement *> projects;
    collectProjectDependencies(project, configuration, projects);
    return projects;
}

bool StandardProjectSystem::hasConfiguration(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return false;
    if (configuration == QLatin1String("Common"))
        return true;
    for (ProjectElement *owner = solutionOf(element); owner; owner = solutionOf(parentElement(owner)))
        if (owner->configurations.contains(configuration))
            return true;
    return false;
}

QString StandardProjectSystem::solutionFileName()
{
    if (!solution)
        return QString();
    solution->resolveFileName(QStringLiteral("Common"));
    return solution->resolvedPath.absoluteFilePath();
}
