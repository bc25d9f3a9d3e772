#pragma once
// The walk over an element's children that register-tree readers share: children of the wanted
// element class in order, ending at the first child that is not one (text, comment, CDATA).
#include "XMLNode.h"

template <typename Element, typename Visit> void forEachChildElement(const XMLNode *parent, Visit visit)
{
    for (XMLNode *node = parent->firstChild; node; node = node->nextSibling) {
        auto *child = dynamic_cast<Element *>(node);
        if (!child)
            return;
        visit(child);
    }
}
