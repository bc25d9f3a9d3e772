// The editor's commands that wrap the selection or the word at the caret between two texts: HTML
// tags, a C cast and any pair of texts.
#include <widget/CodeEdit.h>
#include <commands/CodeEditMacroRecorder.h>

namespace {
constexpr int PasteKind = 2;
constexpr int WrapKind = 12;
constexpr int DropAll = RepaintAll | ClearSelection | ClearBlockSelection;
} // namespace

void CodeEdit::insertAroundSelection(const QString &opening, const QString &closing)
{
    const CodeEditSelection range = selection();
    const CodeEditBufferPosition start = range.earlier();
    CodeEditBufferPosition end = range.later();
    insertText(start, opening, true);
    if (end.line == start.line)
        end.column += opening.size();
    insertText(end, closing, true);
}

void CodeEdit::surround(const QString &opening, const QString &closing)
{
    // A recorded macro cannot carry the texts.
    if (recordingState() == Recording)
        return;
    beginEdit(0, WrapKind);
    const CodeEditBufferPosition remembered = caretPosition();
    if (!hasSelection())
        selectWordAtCaret(false);
    if (hasSelection()) {
        const CodeEditBufferPosition start = selection().earlier();
        insertAroundSelection(opening, closing);
        // The caret keeps its place in the text.
        setCaretPosition({remembered.line, remembered.column + (remembered.line == start.line &&
                                                                        remembered.column >= start.column
                                                                    ? int(opening.size())
                                                                    : 0)});
    } else {
        insertText(caretPosition(), opening, true);
        const CodeEditBufferPosition between = caretPosition();
        insertText(caretPosition(), closing, true);
        setCaretPosition(between);
    }
    endEdit(DropAll);
}

void CodeEdit::wrapInTag(const QString &tag)
{
    surround(QLatin1Char('<') + tag + QLatin1Char('>'), QStringLiteral("</") + tag + QLatin1Char('>'));
}

void CodeEdit::horizontalLine()
{
    clearSelection();
    // One "Paste" step: the text comes in as a paste would.
    beginEdit(0, PasteKind);
    insertPlainText(QStringLiteral("<hr/>"));
    endEdit();
}

void CodeEdit::cast(const QString &type)
{
    if (recordingState() == Recording)
        return;
    beginEdit(0, WrapKind);
    if (hasSelection()) {
        insertAroundSelection(QLatin1Char('(') + type + QStringLiteral(")("), QStringLiteral(")"));
    } else {
        insertTextAtCaret(type + QLatin1Char(' '));
    }
    endEdit(DropAll);
}
