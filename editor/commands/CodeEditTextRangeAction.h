#pragma once
// The common part of the insertion and deletion records: a text and the range it fills, which one
// puts in and the other takes out.
#include "CodeEditAction.h"

#include <buffer/CodeEditBufferPosition.h>

class CodeEditTextRangeAction : public CodeEditAction
{
public:
    CodeEditTextRangeAction(const QString &text, CodeEditBufferPosition start, CodeEditBufferPosition end)
        : text(text), start(start), end(end) {}

    QString text;
    CodeEditBufferPosition start;
    CodeEditBufferPosition end;

protected:
    // The text back at start, the caret after it.
    void putText(CodeEditEditing &edit);
    // The range taken out, the caret at its start.
    void takeText(CodeEditEditing &edit);
    // The opening words with the quote, then the (shortened) text and the closing quote.
    QString describe(const char *opening) const;
};
