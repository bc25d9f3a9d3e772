#pragma once
// Outside XML read into a Qt DOM document. Qt's reader recurses once per level of nesting, so a
// file nested deep enough ends the program; the suite's own reader, whose open elements live on a
// bounded stack, reads the text first, and Qt's reader only sees what it accepted.
#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;

// The suite's reader's verdict: true, with the depth of the deepest element when `depth` is given,
// or false with its message and line (the column is not known and given as 0).
bool checkXmlNesting(const QByteArray &text, QString *message, int *line, int *column, int *depth = nullptr);

// As QDomDocument::setContent without namespace processing, after checkXmlNesting.
bool setBoundedDomContent(QDomDocument &document, const QByteArray &text, QString *message = nullptr,
                          int *line = nullptr, int *column = nullptr);
bool setBoundedDomContent(QDomDocument &document, const QString &text, QString *message = nullptr,
                          int *line = nullptr, int *column = nullptr);
// Reads the device to its end first.
bool setBoundedDomContent(QDomDocument &document, QIODevice *device, QString *message = nullptr,
                          int *line = nullptr, int *column = nullptr);
