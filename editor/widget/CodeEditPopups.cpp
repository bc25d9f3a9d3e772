// The editor's side of its suggestion, signature and code-action pop-ups: filling them from the
// language server or the code templates, the follow-ups of an edit group, and applying a choice.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <buffer/CodeEditLineAnnotation.h>
#include <lsp/LanguageServerDocument.h>
#include <popups/CodeEditCodeActionPopup.h>
#include <popups/CodeEditLanguageServerSuggestion.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <popups/CodeEditTemplateSuggestion.h>
#include <view/CodeEditView.h>

#include <QKeyEvent>

#include <base/core/TextTransforms.h>

// Fills the suggestion pop-up from server items or templates, acts on the flags of an edit group,
// and applies the chosen entry as an edit. Both sources build a new list, hand it to the pop-up
// the editors share and then have it placed for this editor. The flags decide whether the list is
// cleared and whether completion or signature help is requested again. Quick fixes go through a
// separate pop-up, filled from the code-action data stored on diagnostic annotations.
void CodeEdit::collectTemplateSuggestions(QList<CodeEditSuggestion *> &list)
{
    CodeEditTemplateSuggestion::collect(codeTemplates(), lines.lineText(caretLine).left(caretColumn),
                                        editorIntSetting("Text Editor/Template Suggestions Characters", 2), list);
}

void CodeEdit::applySuggestion(CodeEditSuggestion *suggestion)
{
    if (!suggestion || !checkEditable())
        return;
    // Asked before apply() and endEdit() run, so the answer does not depend on the state they
    // leave behind.
    const bool callable = suggestion->opensParameterList();
    beginEdit();
    suggestion->apply(*this);
    endEdit(callable ? ClearSuggestions | RequestSignature : ClearSuggestions);
}

// Takes the y of the row after the position's row, so that a pop-up placed there leaves the text
// it belongs to uncovered.
QPoint CodeEdit::globalPointBelow(const CodeEditBufferPosition &position)
{
    const CodeEditViewPosition at = bufferToViewPosition(position);
    return mapToGlobal(QPoint(int(viewPositionX(at, nullptr)), rowY(at.row + 1)));
}

// Walks back from the caret while the character before it belongs to an identifier: in "foo.bar"
// with the caret at column 6 it stops at 4, just after the dot. With no such character it returns
// the caret column.
int CodeEdit::identifierStartAtCaret() const
{
    const QString line = lines.lineText(caretLine);
    // A caret beyond the end of the line is pulled back to the end, because line.at() needs a
    // valid index.
    int column = qBound(0, caretColumn, int(line.size()));
    while (column > 0 && QTx::isIdentifierCharacter(line.at(column - 1)))
        --column;
    return column;
}

void CodeEdit::showServerSuggestions(const QVector<CodeEditLanguageServerSuggestion> &items)
{
    ensureEditorCompletionPopup(this);
    QList<CodeEditSuggestion *> list;
    // The list holds pointers, so heap copies are made that outlive the caller's vector.
    for (const CodeEditLanguageServerSuggestion &item : items)
        list.append(new CodeEditLanguageServerSuggestion(item));
    if (editorBoolSetting("Text Editor/Template Suggestions", false))
        collectTemplateSuggestions(list);
    const bool none = list.isEmpty();
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    popup->setSuggestions(list);
    // An empty answer is announced only if the user asked for suggestions; one requested during
    // typing stays silent.
    if (none && serverDocument && serverDocument->explicitSuggestion)
        popup->setMessage(QStringLiteral("No Suggestions"));
    placeEditorCompletionPopup(this);
}

// The templates are the only source here, so they are collected without consulting the "Template
// Suggestions" switch that showServerSuggestions() checks.
void CodeEdit::showLocalSuggestions(bool explicitly)
{
    ensureEditorCompletionPopup(this);
    QList<CodeEditSuggestion *> list;
    collectTemplateSuggestions(list);
    const bool none = list.isEmpty();
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    popup->setSuggestions(list);
    if (none && explicitly)
        popup->setMessage(QStringLiteral("No Suggestions"));
    placeEditorCompletionPopup(this);
}

void CodeEdit::popupFollowUps(int flags)
{
    // Clearing comes first, so the visibility tests below see the pop-up as it is after the
    // clearing.
    if (flags & ClearSuggestions)
        clearEditorSuggestions();
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    if ((flags & RefreshPopup) && popup && popup->isMessageVisible())
        popup->setMessage(QString());
    const bool whileTyping = editorBoolSetting("Text Editor/Suggest Completion While Typing", true);
    bool complete = flags & RequestCompletion;
    if (!complete && (flags & TypedCharacter) && whileTyping) {
        // Counts the identifier characters left of the caret. With the default threshold of 1, a
        // single typed letter is enough; after a space or a bracket the count is 0 and this test
        // requests nothing.
        const int typed = caretColumn - identifierStartAtCaret();
        complete = typed >= editorIntSetting("Text Editor/Code Completion Characters", 1) &&
                   (editorBoolSetting("Text Editor/Code Completion Within Word", false) ||
                    !QTx::isIdentifierCharacter(charAtCaret()));
    }
    // A list that is already open is requested again, even if the typing rules above said no.
    if (!complete && (flags & RefreshPopup))
        complete = popup && popup->isSuggestionListVisible();
    if (complete)
        requestCompletion(false);
    // Fetched again, since the pointer taken earlier need not be current after the completion
    // request.
    popup = editorCompletionPopup();
    if ((flags & RequestSignature) || ((flags & SignatureWhileTyping) && whileTyping) ||
        ((flags & RefreshPopup) && popup && popup->isSignatureVisible()))
        requestSignatureHelp();
}

void CodeEdit::quickFix(const QList<QPair<int, const CodeEditLineAnnotation *>> &annotations,
                        const CodeEditBufferPosition &position, bool withPositions)
{
    // The main window hook may be unset or return null; the editor's own top-level window then
    // stands in.
    QWidget *main = CodeEditCodeActionPopup::mainWindow ? CodeEditCodeActionPopup::mainWindow() : nullptr;
    CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance(main ? main : window());
    popup->clear();
    for (const auto &pair : annotations) {
        // This check is what makes the static_cast below valid.
        if (pair.second->kind != CodeEditLineAnnotation::Diagnostic)
            continue;
        const auto *diagnostic = static_cast<const CodeEditLineDiagnosticAnnotation *>(pair.second);
        if (!diagnostic->codeActionData.isEmpty())
            popup->addCodeActions(diagnostic->start, pair.first, diagnostic->codeActionData, withPositions);
    }
    popup->updateHeader();
    popup->move(globalPointBelow(position));
    popup->show();
}

void CodeEdit::quickFix(const CodeEditBufferPosition &position)
{
    QList<QPair<int, const CodeEditLineAnnotation *>> found;
    lines.lines.annotationsAt(position, found);
    quickFix(found, position, false);
}

// Narrows by what is there: the selection first, then the annotations at the caret, then the whole
// document. The two range searches can find several places, so they pass true for withPositions.
void CodeEdit::quickFix()
{
    QList<QPair<int, const CodeEditLineAnnotation *>> found;
    if (hasSelection()) {
        lines.lines.annotationsInRange(anchor[0], anchor[1], selectionMode == BlockSelection, found);
        // The anchors can be in either order, so the larger one is the end the pop-up is placed
        // below.
        quickFix(found, qMax(anchor[0], anchor[1]), true);
        return;
    }
    lines.lines.annotationsAt(caretPosition(), found);
    if (!found.isEmpty()) {
        quickFix(found, caretPosition(), false);
        return;
    }
    const int last = lines.lineCount() - 1;
    lines.lines.annotationsInRange({0, 0}, {last, int(lines.lineText(last).size())}, false, found);
    quickFix(found, caretPosition(), true);
}

void CodeEdit::goTo(const LanguageServer::Position &position)
{
    beginEdit(0xA10);
    // Line and character are used unchanged as buffer line and column, so both must count from
    // zero.
    setCaretPosition({position.line, position.character});
    ensureCaretVisible(true);
    endEdit();
}
