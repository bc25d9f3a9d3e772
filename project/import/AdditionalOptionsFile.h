#pragma once
// Reads an additional-options file: one option a line, "//" and "#" lines and "/* ... */" blocks
// skipped. False when the file cannot be opened.
#include <QString>
#include <QStringList>

bool readAdditionalOptionsFile(const QString &fileName, QStringList &options);
