#pragma once
// Helpers shared by the XML tests: parse a text, lay a tree out as one line, temporary files.
#include "XMLDocument.h"

#include <QString>
#include <functional>
#include <string>

// The tree as compact text (elements, attributes, text nodes in brackets) for comparisons.
std::string describe(const XMLNode *node);
std::string describeDocument(const XMLDocument &document);
// The document written with the given layout.
std::string writeToString(XMLDocument &document, int indent, int width);
// Writes a file below the test's temporary folder and returns its path.
QString writeTestFile(const QString &directory, const QString &name, const std::string &text);
// The message of the HException the call throws, or "loaded" when it throws none.
std::string loadError(const std::function<void()> &load);
// True when xmllint --noout accepts the file.
bool xmllintAccepts(const QString &path);
