/*
 * Converts the remembered view of a registers window to and from an XML element. One table pairs
 * each attribute name with a member pointer to its list, and clearing, writing and reading all
 * loop over it, so a list is stored and emptied only if it has a row there.
 */
#include "RegisterWindowState.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// The attributes in the order they are written.
struct ListAttribute
{
    const char *name;
    QStringList RegisterWindowState::*list;
};
const ListAttribute listAttributes[] = {
    {"openNodes", &RegisterWindowState::openNodes},       {"binaryNodes", &RegisterWindowState::binaryNodes},
    {"octalNodes", &RegisterWindowState::octalNodes},     {"decimalNodes", &RegisterWindowState::decimalNodes},
    {"unsignedNodes", &RegisterWindowState::unsignedNodes}, {"asciiNodes", &RegisterWindowState::asciiNodes},
    {"visibleNodes", &RegisterWindowState::visibleNodes},
};

} // namespace

// The codes are those RegistersWindow passes to setFormat: 10 gives decimalNodes, 11
// unsignedNodes. The pointer leads into this object and is valid only while the object stays where
// it is.
QStringList *RegisterWindowState::formatList(int format)
{
    switch (format) {
    case 1: return &asciiNodes;
    case 2: return &binaryNodes;
    case 8: return &octalNodes;
    case 10: return &decimalNodes;
    case 11: return &unsignedNodes;
    default: return nullptr;
    }
}

void RegisterWindowState::clearLists()
{
    for (const ListAttribute &attribute : listAttributes)
        (this->*attribute.list).clear();
}

QDomElement RegisterWindowState::toElement(QDomDocument &document) const
{
    QDomElement element = document.createElement(QStringLiteral("RegisterWindow"));
    element.setAttribute(QStringLiteral("name"), name);
    for (const ListAttribute &attribute : listAttributes)
        element.setAttribute(QLatin1String(attribute.name), (this->*attribute.list).join(QLatin1Char(';')));
    return element;
}

RegisterWindowState RegisterWindowState::fromElement(const QDomElement &element)
{
    RegisterWindowState state;
    state.name = element.attribute(QStringLiteral("name"));
    // Empty parts are skipped, so an empty attribute reads back as an empty list and not as one
    // empty path.
    for (const ListAttribute &attribute : listAttributes)
        state.*attribute.list = element.attribute(QLatin1String(attribute.name)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return state;
}
