/*
 * Only supplies the name and the "FileTypeMarkdown" icon; viewing and editing come from the base
 * class.
 */
#pragma once
// A Markdown document.
#include "DocumentMarkupLanguageFileType.h"

class MarkdownFileType : public DocumentMarkupLanguageFileType
{
public:
    explicit MarkdownFileType(FileTypeHandler *handler)
        : DocumentMarkupLanguageFileType(QStringLiteral("Markdown File"), handler, "FileTypeMarkdown")
    {
    }
};
