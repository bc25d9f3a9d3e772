#pragma once
// The "package.lst" file of a package repository: an XML document, stored plain or zlib-compressed
// behind a 4-byte magic. Both throw HException naming the file.
#include <QDomDocument>
#include <QString>

void readPackageListDocument(QDomDocument &document, const QString &path);
void writePackageListDocument(const QDomDocument &document, const QString &path, bool compress);
