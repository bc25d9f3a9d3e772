#pragma once
// A document in a markup language (HTML, Markdown): viewing shows it rendered, editing opens its
// text, and a setting chooses which of the two opening it does.
#include <settings/FileType.h>

class DocumentMarkupLanguageFileType : public FileType
{
public:
    DocumentMarkupLanguageFileType(const QString &name, FileTypeHandler *handler, const char *iconName);

    // View when "Environment/Default Document Markup Language Operation" is "View", else edit.
    int defaultActions() const override;
    // Shown as a link of the main window.
    void *view(const Path &path, XMLElement *element) override;
    // Its text in a text editor of the main window.
    void *edit(const Path &path, XMLElement *element) override;
};
