#pragma once
// Outside XML read into a Qt DOM document. Qt's reader recurses once per level of nesting, so a
// file nested deep enough ends the program. The nesting is measured first, and Qt's reader, whose
// message, line and column stand for every other fault, only sees a text nested within the bound.
#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;

// True, with the depth of the deepest element when `depth` is given, or false with "elements nested
// too deeply" and the line and column of the start tag past the suite's reader's bound.
bool checkXmlNesting(const QByteArray &text, QString *message, int *line, int *column, int *depth = nullptr);

// As QDomDocument::setContent without namespace processing, after checkXmlNesting.
bool setBoundedDomContent(QDomDocument &document, const QByteArray &text, QString *message = nullptr,
                          int *line = nullptr, int *column = nullptr);
bool setBoundedDomContent(QDomDocument &document, const QString &text, QString *message = nullptr,
                          int *line = nullptr, int *column = nullptr);
// Reads the device to its end first.
bool setBoundedDomContent(QDomDocument &document, QIODevice *device, QString *message = nullptr,
                          int *line = nullptr, int *column = nullptr);
