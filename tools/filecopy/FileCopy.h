#pragma once
// One filecopy run: each source to the destination file or into the destination directory, as a
// byte copy, a text copy through the preprocessor, or a symbolic link.
#include <QStringList>

int runFileCopy(const QStringList &arguments);
