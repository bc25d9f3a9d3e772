// Object files that the default object name gives sources: one per source, also where two sources
// of a project share their name.
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

namespace {
// The folder of a path relative to the project, as folders below the objects' own: ".." steps
// become "__", so that no object lands outside it.
QString objectFolder(const QString &relativeSource)
{
    QStringList steps = relativeSource.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!steps.isEmpty())
        steps.removeLast();
    steps.removeAll(QStringLiteral("."));
    for (QString &step : steps)
        if (step == QLatin1String(".."))
            step = QStringLiteral("__");
    return steps.join(QLatin1Char('/'));
}
} // namespace

QString StandardProjectSystem::plainObjectPath(ProjectElement *file, const QString &configuration)
{
    return expandMacros(file, namedPropertyValue(file, "build_object_file_name", configuration), configuration);
}

QList<ProjectElement *> StandardProjectSystem::compiledSourcesNamed(ProjectElement *project,
                                                                   const QString &configuration, const QString &name)
{
    const auto compiled = [&](ProjectElement *file) {
        return fileType(file, configuration) != QLatin1String("Header") &&
               isCompileAction(buildActionFor(file, configuration, 0));
    };
    const auto projectFiles = [&] {
        QList<ProjectElement *> files;
        collectFileElements(files, firstChildElement(project));
        return files;
    };
    if (!macroCacheEnabled) {
        QList<ProjectElement *> named;
        for (ProjectElement *file : projectFiles())
            if (elementPath(file, configuration).baseName(true) == name && compiled(file))
                named.append(file);
        return named;
    }
    // A build asks for every source: the project is indexed once.
    const BuildValueCache::SourcesByName *sources = buildValues.findSourcesByName(project, configuration);
    if (!sources) {
        BuildValueCache::SourcesByName index;
        for (ProjectElement *file : projectFiles())
            if (compiled(file))
                index.insert(elementPath(file, configuration).baseName(true), file);
        buildValues.storeSourcesByName(project, configuration, index);
        sources = buildValues.findSourcesByName(project, configuration);
    }
    return sources->values(name);
}

QString StandardProjectSystem::distinctObjectPath(ProjectElement *file, const QString &configuration,
                                                  const QString &path)
{
    PropertyClass *objectName = ProjectSystem::findPropertyClass("build_object_file_name");
    ProjectElement *project = projectOf(file);
    // A name given for the object is taken as it stands.
    if (!isFile(file) || !project || !objectName ||
        getPropertyValue(file, objectName, configuration) != objectName->defaultValue())
        return path;
    const Path source = elementPath(file, configuration);
    const QString name = source.baseName(true);
    const QList<ProjectElement *> named = compiledSourcesNamed(project, configuration, name);
    if (named.size() < 2)
        return path;
    const QString object = plainObjectPath(file, configuration);
    const QString folder = objectFolder(getFileName(file, configuration));
    bool shared = false;
    bool folderShared = false;
    for (ProjectElement *other : named) {
        if (other == file || plainObjectPath(other, configuration) != object)
            continue;
        shared = true;
        folderShared = folderShared || objectFolder(getFileName(other, configuration)) == folder;
    }
    if (!shared || (folder.isEmpty() && !folderShared))
        return path;
    // The default name ends in the source's name and the object suffix.
    const int cut = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString suffix = path.mid(cut + name.size());
    const QString qualified = path.left(cut) + (folder.isEmpty() ? QString() : folder + QLatin1Char('/'));
    return qualified + (folderShared ? source.fileName() : name) + suffix;
}
