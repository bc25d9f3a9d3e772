#pragma once
// An XMLDocument that takes its file names as QString.
#include "XMLDocument.h"

class QString;

class QXMLDocument : public XMLDocument
{
public:
    explicit QXMLDocument(bool keepText = false) : XMLDocument(keepText) {}

    using XMLDocument::load;
    using XMLDocument::save;
    bool load(const QString &path);
    bool save(const QString &path, int indent, int width);
};
