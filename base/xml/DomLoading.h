#pragma once
// Reading an XML file into a Qt DOM document, optionally checking its document type.
#include <QString>

class QDomDocument;

// Throws HException with a text ready for the user when the file cannot be opened, does
// not parse, or (with a non-empty type) does not declare that document type.
void loadDomDocument(QDomDocument &document, const QString &path, const QString &requiredType);
