#pragma once
// Readers of the option elements of a CDT project file: list values, and the options that every
// CDT toolchain shares (include paths, defined symbols, optimization and debugging levels, CMSE).
#include <QDomElement>
#include <QString>
#include <QStringList>

// The "value" of every "listOptionValue" element from the node on through its following siblings.
QStringList getListOptions(const QDomNode &node);

// Acts on the first rule that recognises the option; other options change nothing.
void getCompilerOptions(const QDomElement &option, QString &definitions, QString &includeDirectories,
                        QString &optimizationLevel, QString &debuggingLevel, QString &additionalOptions);
