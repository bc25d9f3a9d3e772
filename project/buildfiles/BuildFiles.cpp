/*
 * Works out which files a build step reads and writes, and where its intermediate, dependency and
 * map files lie. buildInputs and buildOutputs follow the element's build action: link and archive
 * steps gather object files, compile steps take their prerequisites from fileDependencies. That
 * method answers from elementListCache, then from the DependencyRecord of the dependency file's
 * folder, and parses the file last. dependencyIndex holds positions in elementListCache, so both
 * have to change together. With the list cache on, invalidateDependencies has to run after a
 * recompile and before recordCompileDependencies, or the old list is still served.
 */
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "DependencyRecord.h"
#include "DependencyRules.h"
#include "FileObservations.h"
#include "Path.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The directory part of a file name as written, "." for a bare name.
QString directoryOf(const QString &file)
{
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : file.left(slash);
}

// QFileInfo's complete base name of a file name, without the file-engine look-up a QFileInfo makes:
// the name after the last "/" up to its last ".".
QString completeBaseNameOf(const QString &file)
{
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: "obj.v2/main" has its slash at 6 and its dot at 3,
    // so the length is -1 and the whole "main" is taken, while "a/b.tar.gz" gives "b.tar".
    return file.mid(slash + 1, dot > slash ? dot - slash - 1 : -1);
}

// Compares text only: "obj/./a.o" equals "obj/a.o", but symbolic links are not followed and both
// names should be relative to the same folder.
bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}
}

// An unknown property gives an empty string just like an unset one, so callers treat both as the
// feature being off.
QString StandardProjectSystem::expandedValue(ProjectElement *element, const char *name, const QString &configuration)
{
    PropertyClass *propertyClass = ProjectSystem::findPropertyClass(name);
    return propertyClass ? getExpandedPropertyValue(element, propertyClass, configuration) : QString();
}

// Keeps subfolders below the intermediate directory. With the property "build/obj", the base "/p"
// and the file "build/obj/sub/x.o", the tail "/sub" is added and the result is "build/obj/sub".
// Files elsewhere get the plain directory, and the result stays relative when the property is.
QString StandardProjectSystem::intermediateFolder(ProjectElement *element, const QString &configuration,
                                                  const QString &file)
{
    QString directory = getExpandedPropertyValue(element, intermediateDirectoryClass, configuration);
    // Without an intermediate directory, files go beside the one they are derived from.
    if (directory.isEmpty())
        return directoryOf(file);
    const QString base = baseDirectory(element);
    const auto absolute = [&](const QString &path) {
        return QDir::cleanPath(QDir::isRelativePath(path) && !base.isEmpty() ? base + QLatin1Char('/') + path : path);
    };
    const QString root = absolute(directory);
    const QString folder = absolute(directoryOf(file));
    // The size test makes at() valid, and the slash test keeps "/p/build/objects" from passing as
    // a folder below "/p/build/obj".
    if (folder.size() > root.size() && folder.startsWith(root) && folder.at(root.size()) == QLatin1Char('/'))
        directory += folder.mid(root.size());
    return directory;
}

// For "src/main.c", the suffix ".lst" and the intermediate directory "/p/obj" the result is
// "/p/obj/main.lst". An empty suffix asks for the folder alone.
QString StandardProjectSystem::intermediateFileName(ProjectElement *element, const QString &configuration,
                                                    const QString &sourceFile, const QString &suffix, bool create)
{
    QString directory = intermediateFolder(element, configuration, sourceFile);
    if (QDir::isRelativePath(directory))
        directory = baseDirectory(element) + QLatin1Char('/') + directory;
    if (create)
        QDir().mkpath(directory);
    if (suffix.isEmpty())
        return directory;
    return directory + QLatin1Char('/') + completeBaseNameOf(sourceFile) + suffix;
}

QString StandardProjectSystem::dependencyFileName(ProjectElement *element, const QString &configuration,
                                                  const QString &sourceFile, bool absolute, bool create)
{
    // A build asks for a compiled file's dependency file when it lists the times to fetch and
    // again when it checks the object: the name is worked out once.
    const bool keep = macroCacheEnabled && !create && isFile(element);
    // A call with create set goes past the kept name, because its folder still has to be made.
    const BuildValueCache::DependencyFile *known =
        keep ? buildValues.findDependencyFile(element, absolute, configuration) : nullptr;
    // The source name is not part of the key, so a name kept for another source of the same
    // element must not be used.
    if (known && known->object == sourceFile)
        return known->name;
    QString name = expandedValue(element, "build_dependency_file_name", configuration);
    // The default lies in the intermediate folder: "obj/main.o" gives "obj/main.d" when that
    // folder is "obj".
    if (name.isEmpty())
        name = intermediateFolder(element, configuration, sourceFile) + QLatin1Char('/') +
               completeBaseNameOf(sourceFile) + QStringLiteral(".d");
    const QString full =
        QDir::isAbsolutePath(name) ? name : baseDirectory(element) + QLatin1Char('/') + name;
    if (create)
        QDir().mkpath(QFileInfo(full).absolutePath());
    const QString &result = absolute ? full : name;
    if (keep)
        buildValues.storeDependencyFile(element, absolute, configuration, {sourceFile, result});
    return result;
}

// When no map file is wanted, path is left as it was. A name taken from the property may be
// relative; projectMapFile and buildOutputs then place it in the output's folder.
bool StandardProjectSystem::mapFileName(ProjectElement *element, const QString &configuration,
                                              const QString &outputFile, QString &path)
{
    if (expandedValue(element, "linker_map_file", configuration) != QLatin1String("Yes"))
        return false;
    path = expandedValue(element, "linker_map_file_name", configuration);
    // The default takes the output's name, so "/p/out/app.elf" gives "/p/out/app.map".
    if (path.isEmpty()) {
        const QFileInfo output(outputFile);
        path = output.absolutePath() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral(".map");
    }
    return true;
}

void StandardProjectSystem::removeFile(const QString &fileName, Builder *builder)
{
    builder->removeFile(fileName, true);
}

bool projectMapFile(StandardProjectSystem *system, ProjectElement *project, const QString &configuration,
                    QString &fileName)
{
    const QString output = system->outputPathFor(StandardProjectSystem::LinkExecutable, project, configuration, true);
    if (!system->mapFileName(project, configuration, output, fileName))
        return false;
    // A relative map-file name is where the linker, run in the output's folder, writes it.
    fileName = resolvedAgainst(QFileInfo(output).absolutePath(), fileName);
    return true;
}

// Gives names only, without looking at the disk; buildOutputs keeps those that exist.
QStringList StandardProjectSystem::linkSideOutputFiles(ProjectElement *element, const QString &configuration,
                                                       const QString &outputFile)
{
    QStringList files;
    const QString format = expandedValue(element, "linker_output_format", configuration);
    // The format serves as the extension: "hex" for "/p/out/app.elf" gives "/p/out/app.hex".
    if (!format.isEmpty() && format != QLatin1String("None")) {
        const QFileInfo output(outputFile);
        files.append(output.absolutePath() + QLatin1Char('/') + output.completeBaseName() + QLatin1Char('.') +
                     format);
    }
    const QString postBuildOutput = expandedValue(element, "linker_post_build_command_output_file", configuration);
    if (!postBuildOutput.isEmpty())
        files.append(expandedValue(element, "linker_post_build_command_wd", configuration) + QLatin1Char('/') +
                     postBuildOutput);
    return files;
}

// The result points into elementListCache and is valid only until an entry is added or removed;
// null means that nothing is recorded for the pair.
StandardProjectSystem::ElementListRecord *StandardProjectSystem::dependencyRecord(ProjectElement *element,
                                                                                       const QString &configuration)
{
    // A position in the index can be out of date once entries have been removed, so the range and
    // the identity of the entry are checked before it is used.
    const auto matches = [&](size_t index) {
        return index < elementListCache.size() && elementListCache[index].element == element &&
               elementListCache[index].configuration == configuration;
    };
    auto it = dependencyIndex.constFind(qMakePair(element, configuration));
    if (it != dependencyIndex.constEnd() && matches(it.value()))
        return &elementListCache[it.value()];
    // Entries are only appended or removed as a whole subtree goes; then the index is made again.
    if (dependencyIndex.size() != int(elementListCache.size())) {
        dependencyIndex.clear();
        for (size_t i = 0; i < elementListCache.size(); ++i)
            dependencyIndex.insert(qMakePair(elementListCache[i].element, elementListCache[i].configuration), i);
        // Clearing the index ended the earlier iterator, so the pair is looked up again.
        it = dependencyIndex.constFind(qMakePair(element, configuration));
        if (it != dependencyIndex.constEnd() && matches(it.value()))
            return &elementListCache[it.value()];
    }
    return nullptr;
}

QStringList StandardProjectSystem::fileDependencies(ProjectElement *element, const QString &configuration,
                                                const QString &targetFile)
{
    ElementListRecord *cached = listCacheEnabled ? dependencyRecord(element, configuration) : nullptr;
    // A stale entry does not answer, but it is kept so that its place can be filled again below.
    if (cached && !cached->stale)
        return cached->list;
    QStringList result;
    const QString dependencyFile = dependencyFileName(element, configuration, targetFile, true, false);
    qint64 modified = 0;
    qint64 size = 0;
    bool present = true;
    // Without dependency records the file is parsed each time the list cache has no answer.
    if (!dependencyRecordsEnabled) {
        present = QFileInfo::exists(dependencyFile);
        if (present)
            result = readDependencyFile(element, dependencyFile, targetFile);
    } else if (!fileTimeNanoseconds(dependencyFile, modified, &size)) {
        present = false;
    } else {
        // The time was taken first: a compile that rewrites the file meanwhile leaves an entry that no longer matches.
        const int slash = dependencyFile.lastIndexOf(QLatin1Char('/'));
        const QString name = dependencyFile.mid(slash + 1);
        DependencyRecord &record = dependencyRecordFor(dependencyFile.left(slash));
        // The record answers only when name, target, size and time all match; otherwise the file
        // is parsed and the new result stored for the next run.
        if (!record.find(name, targetFile, size, modified, result)) {
            result = readDependencyFile(element, dependencyFile, targetFile);
            record.store(name, targetFile, size, modified, result);
        }
    }
    // A missing dependency file leaves the cache alone, so the file is looked for again next time.
    if (listCacheEnabled && present) {
        // A stale entry is overwritten in place, so its position in the index stays right.
        if (cached) {
            *cached = {element, configuration, result, false};
        } else {
            elementListCache.push_back({element, configuration, result, false});
            // This follows the append, so size() - 1 is the new entry's position: with three
            // entries before, it is 3. It also keeps both sizes equal, which dependencyRecord
            // relies on to see whether the index is current.
            dependencyIndex.insert(qMakePair(element, configuration), elementListCache.size() - 1);
        }
    }
    return result;
}

// Collects the prerequisites of every rule that names the target; an unreadable file gives an
// empty list. Relative names on both sides are taken from the element's base directory, so
// "obj/a.o" matches "/p/obj/./a.o" when the base is "/p".
QStringList StandardProjectSystem::readDependencyFile(ProjectElement *element, const QString &path,
                                                     const QString &targetFile)
{
    QStringList result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QString base = baseDirectory(element);
    const auto absolute = [&](const QString &name) {
        return QDir::isAbsolutePath(name) ? name : base + QLatin1Char('/') + name;
    };
    const QString target = absolute(targetFile);
    for (const QString &rule : dependencyRules(QString::fromLocal8Bit(file.readAll()))) {
        QStringList targets;
        QStringList prerequisites;
        parseDependencyRule(rule, targets, prerequisites);
        // A rule without targets is accepted only as long as nothing has been collected.
        if (targets.isEmpty() && result.isEmpty())
            result += prerequisites;
        for (const QString &name : targets)
            if (samePath(absolute(name), target))
                result += prerequisites;
    }
    return result;
}

// Makes the record on first use. It is held by pointer, so the returned reference stays good when
// records for other folders are added.
DependencyRecord &StandardProjectSystem::dependencyRecordFor(const QString &directory)
{
    std::unique_ptr<DependencyRecord> &record = dependencyRecords[directory];
    if (!record)
        record = std::make_unique<DependencyRecord>(directory);
    return *record;
}

// Calls fileDependencies for its side effect of storing the parsed list in the folder's record;
// the returned list is not needed.
void StandardProjectSystem::recordCompileDependencies(ProjectElement *element, const QString &configuration)
{
    if (!dependencyRecordsEnabled || !isFile(element))
        return;
    const int action = buildActionFor(element, configuration, 0);
    if (isCompileAction(action))
        fileDependencies(element, configuration, outputPathFor(action, element, configuration, false));
}

// Returns the paths of the records that could not be saved. One failure does not stop the rest,
// and the list is also empty when saving is turned off.
QStringList StandardProjectSystem::saveDependencyRecords()
{
    QStringList failed;
    if (!dependencyRecordsSaved)
        return failed;
    for (auto &record : dependencyRecords)
        if (!record.second->save())
            failed.append(DependencyRecord::recordPath(record.first));
    return failed;
}

void StandardProjectSystem::invalidateDependencies(ProjectElement *element, const QString &configuration)
{
    if (ElementListRecord *entry = dependencyRecord(element, configuration)) {
        // The entry is marked and not erased, since erasing would shift the positions that
        // dependencyIndex holds for later entries.
        entry->stale = true;
        entry->list.clear();
    }
}

void StandardProjectSystem::appendLinkDescriptionFiles(ProjectElement *element, const QString &configuration,
                                                       bool absolute, QStringList &inputs)
{
    QStringList located;
    QString path;
    // A linker script takes the place of the other two files; they are looked for only when none
    // is located, and each is added only if found.
    if (locateLinkerScript(element, configuration, path, nullptr)) {
        located.append(path);
    } else {
        if (locateSectionPlacementFile(element, configuration, path, nullptr))
            located.append(path);
        if (locateMemoryMapFile(element, configuration, path, nullptr))
            located.append(path);
    }
    const QString directory = projectDirectory(element);
    for (const QString &file : located)
        // A name found in the current directory is made absolute first, so it is related from where it lies.
        inputs.append(absolute ? file : Path::relativeOrAbsolutePath(directory, QFileInfo(file).absoluteFilePath()));
}

// Appends to inputs and does not clear it. Link and archive steps return early, so the include and
// macro files at the end belong to compile steps only.
void StandardProjectSystem::buildInputs(ProjectElement *element, const QString &configuration, bool absolute,
                                        bool eachObject, bool withDependents, QStringList &inputs)
{
    const int action = buildActionFor(element, configuration, 0);
    if (action == LinkExecutable || action == ArchiveLibrary) {
        ProjectElement *project = projectOf(element);
        collectOutputFiles(firstChildElement(project), configuration, inputs, absolute, eachObject);
        // An archive holds just the project's own object files, so dependent projects, link files
        // and libraries are left out.
        if (action == ArchiveLibrary)
            return;
        if (withDependents) {
            for (ProjectElement *dependency : getProjectDependencies(project, configuration)) {
                // A library dependency adds its one output and an object-file project adds its
                // objects; other project types add nothing.
                const QString type = getProjectType(dependency, configuration);
                if (type == QLatin1String("Library"))
                    inputs.append(outputFileNameOf(dependency, configuration, absolute));
                else if (type == QLatin1String("Object file"))
                    collectOutputFiles(firstChildElement(dependency), configuration, inputs, absolute, eachObject);
            }
        }
        appendLinkDescriptionFiles(element, configuration, absolute, inputs);
        inputs += linkLibraries(element, configuration);
        return;
    }
    if (!isCompileAction(action))
        return;
    const QStringList found = fileDependencies(element, configuration, outputFileNameOf(element, configuration, false));
    if (absolute) {
        const QString projectDirectory = baseDirectory(projectOf(element));
        const QString source = getAbsoluteFilePath(element, configuration);
        for (const QString &dependency : found) {
            const QString file = QDir::isAbsolutePath(dependency)
                                     ? dependency
                                     : QDir::cleanPath(projectDirectory + QLatin1Char('/') + dependency);
            // The source itself is dropped, and so is a relative name that does not exist. An
            // absolute name is kept without a look at the disk, so a missing header still shows up
            // as an input.
            if (samePath(file, source) || (!QDir::isAbsolutePath(dependency) && !FileObservations::look(file).exists))
                continue;
            inputs.append(file);
        }
    } else {
        inputs += found;
    }
    getIncludeFileList(element, configuration, action, inputs);
    getMacroFileList(element, configuration, action, inputs);
}

// The main output comes first and is listed whether or not it exists; the map, platform and other
// link outputs checked here are listed only when present. An element without an output adds
// nothing.
void StandardProjectSystem::buildOutputs(ProjectElement *element, const QString &configuration, QStringList &files)
{
    const QString output = outputFileNameOf(element, configuration, true);
    if (output.isEmpty())
        return;
    files.append(output);
    const int action = buildActionFor(element, configuration, 0);
    if (action == LinkExecutable) {
        for (const QString &side : linkSideOutputFiles(element, configuration, output))
            if (FileObservations::look(side).exists)
                files.append(side);
        QString map;
        if (mapFileName(element, configuration, output, map)) {
            // A relative map name is placed in the output's folder before the look, which would
            // otherwise depend on the current directory.
            if (QDir::isRelativePath(map))
                map = QFileInfo(output).absolutePath() + QLatin1Char('/') + map;
            if (FileObservations::look(map).exists)
                files.append(QFileInfo(map).absoluteFilePath());
        }
        const QString platformOutput = platformOutputFile(element, configuration, true);
        if (!platformOutput.isEmpty() && FileObservations::look(platformOutput).exists)
            files.append(platformOutput);
    }
    // The files a toolchain's step leaves beside its output (kept assembly, indirect files ...).
    additionalOutputFiles(element, configuration, action, output, files);
}

// An empty name tells buildOutputs that there is no such file to list.
QString StandardProjectSystem::platformOutputFile(ProjectElement *, const QString &, bool)
{
    return QString();
}
