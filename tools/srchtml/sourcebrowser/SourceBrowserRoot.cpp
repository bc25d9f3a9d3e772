/*
 * Records line counts per file and removes one file's share of the model, dropping a class
 * outright only when no other file declares or defines it.
 */
#include "SourceBrowserRoot.h"

#include "Path.h"

SourceBrowserRoot::SourceBrowserRoot() : SourceBrowserContainer(FileScope) {}

void SourceBrowserRoot::removeFile(const QString &path)
{
    m_statistics.remove(path);
    // A class declared in a.h and defined in a.cpp survives the removal of either file; one known
    // from a.h alone goes with it.
    for (SourceBrowserContainer *container : classes()) {
        const QString &declared = container->declarationFile();
        const QString &defined = container->definitionFile();
        if (declared == path) {
            if (defined.isEmpty() || defined == declared)
                dropClass(container);
            else
                container->forgetFile(path);
        } else if (defined == path) {
            if (declared.isEmpty())
                dropClass(container);
            else
                container->forgetFile(path);
        }
    }
    forgetFile(path);
}

void SourceBrowserRoot::setFileStatistics(const QString &path, const SourceBrowserStatistics &statistics)
{
    m_statistics.insert(Path::normalised(path), statistics);
}

bool SourceBrowserRoot::fileStatistics(const QString &path, SourceBrowserStatistics &out) const
{
    const auto found = m_statistics.constFind(Path::normalised(path));
    // For an unknown file out keeps its value.
    if (found == m_statistics.constEnd())
        return false;
    out = *found;
    return true;
}
