#pragma once
// Handing the IDE's command-line words over to another installed version of the IDE.
#include "CorvelInstallations.h"

#include <QStringList>

// Puts the installation's executable in front of the words and starts it without waiting. Every
// word reaches the other IDE as one argument: nothing is expanded, split or read as a redirection.
void launchInstallation(const InstallationRecord &installation, QStringList &words);
