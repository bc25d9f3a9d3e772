#pragma once
// A code template offered because the text before the caret starts its key (or its expansion):
// accepting it replaces the typed characters by the expansion, "|" marking where the caret goes.
#include "CodeEditSuggestion.h"

#include <gui/actions/GUIBuilder.h>

#include <QList>

using CodeEditTemplate = GUIBuilder::Template;

// The editor's code templates: those of the GUI definition, or the list a test put in their place.
const QList<CodeEditTemplate> &codeTemplates();
void setCodeTemplates(const QList<CodeEditTemplate> *templates);

class CodeEditTemplateSuggestion : public CodeEditSuggestion, public CodeEditTemplate
{
public:
    // prefix: the characters before the caret that the expansion replaces; suffix those after it.
    CodeEditTemplateSuggestion(int prefix, int suffix, const CodeEditTemplate &source);

    QString text() const override { return displayText; }
    QString detail() const override { return QString(); }
    bool opensParameterList() const override { return false; }
    int iconIndex() const override { return 16; }
    void apply(CodeEdit &editor) override;

    // Appends a suggestion for every template that the end of the text before the caret starts,
    // in template order; tails shorter than minimum characters match nothing.
    static void collect(const QList<CodeEditTemplate> &templates, const QString &beforeCaret, int minimum,
                        QList<CodeEditSuggestion *> &out);

    QString displayText;
    int prefix;
    int suffix;
};
