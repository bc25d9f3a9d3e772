#include "LoaderProjectLoadFileList.h"

#include "System.h"

LoaderProjectLoadFileList::LoaderProjectLoadFileList(System *system, LoadFileFactory *factory,
                                                     StandardProjectSystem *projectSystem)
    : ProjectLoadFileList(system, factory, projectSystem), system(system)
{
}

QString LoaderProjectLoadFileList::defaultLoadFileType()
{
    const QString type = system->fileType();
    // The factory knows its types by their lower-case names; the option takes any case.
    return type.isEmpty() || type == QLatin1String("Detect") ? QStringLiteral("Detect") : type.toLower();
}
