#pragma once
// A completion item of the language server: the text, in snippet syntax, that replaces a range of
// the document; its numbered placeholders become snippet fields that Tab visits.
#include "CodeEditSuggestion.h"

#include <buffer/CodeEditBufferPosition.h>

class CodeEditLanguageServerSuggestion : public CodeEditSuggestion
{
public:
    // The server's label and detail are plain text; the row shows rich text.
    QString text() const override { return labelText.toHtmlEscaped(); }
    QString detail() const override { return detailText.toHtmlEscaped(); }
    bool opensParameterList() const override { return kind == 2 || kind == 3; }
    int iconIndex() const override;
    void apply(CodeEdit &editor) override;

    // The protocol's completion item kind.
    int kind = 0;
    QString labelText;
    QString detailText;
    QString insertText;
    CodeEditBufferPosition start;
    CodeEditBufferPosition end;
    double score = 0;
};
