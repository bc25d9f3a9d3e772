#include "SourceControlPaths.h"

#include "SourceCodeControlSystem.h"
#include "SourceCodeControlSystemProviderInterface.h"

namespace {

// The provider's texts are in the file system's encoding, as the names it is given.
QString providerText(const char *text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

QString repositoryPath(const SourceControlItemStatus &status)
{
    if (!sourceControlInterface)
        return QString();
    const QByteArray remote = status.remoteName.toLocal8Bit();
    return providerText(sourceControlInterface->getRepository(remote.constData()));
}

QString relativeDisplacement(const SourceControlItemStatus &status)
{
    if (!sourceControlInterface)
        return QString();
    const QByteArray remote = status.remoteName.toLocal8Bit();
    return providerText(sourceControlInterface->getRelativeDisplacement(remote.constData()));
}
