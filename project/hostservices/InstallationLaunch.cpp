/*
 * Starts another installation with the caller's words, changing the caller's list in place.
 */
#include "InstallationLaunch.h"

#include "ExternalPrograms.h"

void launchInstallation(const InstallationRecord &installation, QStringList &words)
{
    words.prepend(installation.executable);
    QTx::runProcess(words, false, QString(), nullptr, nullptr, nullptr);
}
