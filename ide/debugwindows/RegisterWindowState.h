#pragma once
// What a registers window remembers of one debugged project: the register paths it shows, the rows
// that are open and the registers shown in a format other than hexadecimal; kept in the session
// as a "RegisterWindow" element.
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;

struct RegisterWindowState
{
    QString name;
    QStringList openNodes, binaryNodes, octalNodes, decimalNodes, unsignedNodes, asciiNodes, visibleNodes;

    // The list of a format code; null for hexadecimal and unknown codes.
    QStringList *formatList(int format);
    // Empties the seven lists; the name stays.
    void clearLists();

    QDomElement toElement(QDomDocument &document) const;
    // Any element is read; a missing attribute gives an empty list.
    static RegisterWindowState fromElement(const QDomElement &element);
};
