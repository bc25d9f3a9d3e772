#pragma once
// XML texts and files read into Qt DOM documents through the first-generation
// preprocessor, with an output mode that conditionals can test.
#include <QDomDocument>

// Output modes: 1 sets the variable "output" to "print", 2 to "html", others leave it unset.
// The source name (a path, or empty) is the base of relative includes and named in
// messages. Throw HException when the text does not parse.
QDomDocument readPreprocessedXml(const QString &text, int outputMode, const QString &sourceName);
QDomDocument readPreprocessedXmlFile(const QString &path, int outputMode);
