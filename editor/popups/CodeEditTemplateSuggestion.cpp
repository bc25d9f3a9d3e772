/*
 * Matches the text before the caret against the code templates and inserts the expansion of the
 * one accepted, at the caret or across a block selection. collect() stores in each suggestion how
 * many typed characters matched, and apply() deletes that many before it inserts. The text before
 * the caret must therefore still end in those characters when apply() runs.
 */
#include "CodeEditTemplateSuggestion.h"

#include <widget/CodeEdit.h>

namespace {

// Borrowed, not owned: the list must outlive its use here, and null brings back the templates of
// the GUI definition.
const QList<CodeEditTemplate> *replacedTemplates = nullptr;

// A tail of the typed text counts when the matched text starts with a non-letter, or when what
// stands before the tail is neither a letter (a longer word) nor "#" (a directive).
bool acceptable(const QString &matched, const QString &typed, int tailLength)
{
    if (matched.isEmpty() || !matched.at(0).isLetter())
        return true;
    // Index of the character before the tail. For "xfor" and a tail of 3 it is 0, and the letter
    // "x" rejects the match; for "for" it is -1, so nothing stands before the tail and it passes.
    const int before = typed.size() - tailLength - 1;
    if (before < 0)
        return true;
    const QChar c = typed.at(before);
    return !c.isLetter() && c != QLatin1Char('#');
}

} // namespace

const QList<CodeEditTemplate> &codeTemplates()
{
    return replacedTemplates ? *replacedTemplates : GUIBuilder::templates();
}

void setCodeTemplates(const QList<CodeEditTemplate> *templates)
{
    replacedTemplates = templates;
}

CodeEditTemplateSuggestion::CodeEditTemplateSuggestion(int prefix, int suffix, const CodeEditTemplate &source)
    : CodeEditTemplate(source), prefix(prefix), suffix(suffix)
{
    displayText = name;
    displayText.replace(QLatin1Char('<'), QLatin1String("&lt;")).replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

void CodeEditTemplateSuggestion::collect(const QList<CodeEditTemplate> &templates, const QString &beforeCaret,
                                         int minimum, QList<CodeEditSuggestion *> &out)
{
    if (beforeCaret.isEmpty())
        return;
    for (const CodeEditTemplate &t : templates) {
        if (!t.key.isEmpty()) {
            // The longest tail that the key starts wins.
            const QString key = t.key.toLower();
            // For the key "fore" and the text "a fo", tails of 4 and 3 fail and "fo" matches, so
            // prefix becomes 2. The bound of 1 keeps an empty tail from matching when minimum is
            // 0.
            for (int i = qMin(t.key.size(), beforeCaret.size()); i >= 1 && i >= minimum; --i)
                if (key.startsWith(beforeCaret.right(i).toLower()) && acceptable(t.key, beforeCaret, i)) {
                    out.append(new CodeEditTemplateSuggestion(i, 0, t));
                    break;
                }
        } else if (!t.expansion.isEmpty()) {
            // Without a key the expansion's start is matched, the shortest tail first.
            const QString expansion = t.expansion.toLower();
            // For the expansion "begin" and the text "x be", "e" fails and "be" matches, giving
            // prefix 2. The break keeps it to one suggestion per template.
            for (int i = qMax(minimum, 1); i <= qMin(t.expansion.size(), beforeCaret.size()); ++i)
                if (expansion.startsWith(beforeCaret.right(i).toLower()) && acceptable(t.expansion, beforeCaret, i)) {
                    out.append(new CodeEditTemplateSuggestion(i, 0, t));
                    break;
                }
        }
    }
}

void CodeEditTemplateSuggestion::apply(CodeEdit &editor)
{
    const bool block = editor.isMultiLineBlock();
    const int firstLine = qMin(editor.anchor[0].line, editor.anchor[1].line);
    const int rows = qAbs(editor.anchor[1].line - editor.anchor[0].line) + 1;
    const int blockColumn = qMin(editor.anchorView[0].column, editor.anchorView[1].column);
    const CodeEditViewPosition topLeft{editor.rowOfLine(firstLine), blockColumn};
    const CodeEditBufferPosition caret = editor.caretPosition();
    CodeEditBufferPosition at{caret.line, qMax(caret.column - prefix, 0)};
    if (block) {
        editor.deleteBlockColumns(topLeft, rows, prefix, true);
        at = {caret.line, editor.viewToBufferColumn(blockColumn - prefix, caret.line, false)};
    } else {
        editor.deleteText(at, {caret.line, caret.column + suffix}, true);
        editor.setCaretPosition(at);
    }

    // The marker's line and its column in that line; blank lines count, so the caret lands on its line.
    QString body = expansion;
    const QStringList parts = body.split(QLatin1Char('\n'));
    int markerLine = 0, markerColumn = -1;
    for (int i = 0; i < parts.size() && markerColumn < 0; ++i)
        if ((markerColumn = parts[i].indexOf(QLatin1Char('|'))) >= 0)
            markerLine = i;
    body.remove(QLatin1Char('|'));

    const QString indent = QLatin1Char('\n') + QString(at.column, QLatin1Char(' '));
    // A final line break is set aside so that no indent trails after it: at column 2, "a\nb\n"
    // becomes "a\n  b\n".
    if (body.endsWith(QLatin1Char('\n'))) {
        body.chop(1);
        body.replace(QLatin1Char('\n'), indent);
        body += QLatin1Char('\n');
    } else {
        body.replace(QLatin1Char('\n'), indent);
    }

    const CodeEditBufferPosition marker{at.line + markerLine, markerColumn + at.column};
    if (block) {
        // The deletion moved the block's left edge by prefix columns: from column 10 with a prefix
        // of 3 to 7.
        const CodeEditViewPosition left{topLeft.row, blockColumn - prefix};
        editor.insertBlock(left, rows, body, false, true);
        if (markerColumn > 0) {
            const int column = left.column + markerColumn;
            editor.setSelection({{firstLine, editor.viewToBufferColumn(column, firstLine, true)},
                                 {firstLine + rows - 1, editor.viewToBufferColumn(column, firstLine + rows - 1, true)},
                                 CodeEditSelection::Block});
            editor.setCaretPosition(marker);
        }
    } else {
        editor.insertText(at, body, true);
        if (markerColumn > 0)
            editor.setCaretPosition(marker);
    }
}
