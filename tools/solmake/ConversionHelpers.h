#pragma once
// What the workspace converters share: XML files read with Qt's DOM classes, child texts, the
// directory stack and path normalisation.
#include <QDomDocument>
#include <QString>

// Throws HException "Cannot open <path> for reading" or the parser's message with its position.
QDomDocument readXmlDocument(const QString &path);
// The text of the first child element of that name; empty when there is none.
QString childText(const QDomNode &node, const QString &tagName);
// Makes the path current, remembering the directory it leaves; a null or empty path changes
// nothing. Throws HException when the path does not exist.
void pushDirectory(const QString &path);
void popDirectory();
bool directoryStackEmpty();
// Slashes for backslashes, without one trailing slash.
QString normalisePath(QString &path);
