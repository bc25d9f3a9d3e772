#include "InstallationLaunch.h"

#include "ExternalPrograms.h"

void launchInstallation(const QString &executablePath, QStringList &words)
{
    words.prepend(executablePath);
    QTx::runProcess(words, false, QString(), nullptr, nullptr, nullptr);
}
