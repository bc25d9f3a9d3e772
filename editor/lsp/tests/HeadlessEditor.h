#pragma once
// An editor without its window, with its language-server document.
#include <editor/commands/CodeEditEditing.h>
#include <editor/lsp/LanguageServerDocument.h>

struct HeadlessEditor {
    explicit HeadlessEditor(const QString &text) : document(editing)
    {
        editing.lines.setLines(text.split('\n'));
    }
    CodeEditEditing editing;
    LanguageServerDocument document;
};
