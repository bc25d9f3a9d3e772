/*
 * Only supplies the name and the "FileTypeHtml" icon; viewing and editing come from the base
 * class.
 */
#pragma once
// An HTML page.
#include "DocumentMarkupLanguageFileType.h"

class HtmlFileType : public DocumentMarkupLanguageFileType
{
public:
    explicit HtmlFileType(FileTypeHandler *handler)
        : DocumentMarkupLanguageFileType(QStringLiteral("HTML File"), handler, "FileTypeHtml")
    {
    }
};
