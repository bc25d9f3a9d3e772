/*
 * Replaces the text between start and end with the suggestion's text, after expanding its snippet
 * marks. apply first runs a state machine that builds the final lines and notes where the fields
 * and the end position will fall; then a single replaceRange inserts the text, and the annotations
 * or the caret are set. The noted positions are worked out as if the text already stood in the
 * document, so they hold only after the replacement.
 */
#include "CodeEditLanguageServerSuggestion.h"

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <widget/CodeEdit.h>
#include <widget/EditorSettingValue.h>

#include <base/core/TextTransforms.h>

#include <climits>
#include <memory>
#include <vector>

int CodeEditLanguageServerSuggestion::iconIndex() const
{
    switch (kind) {
    case 1: return 15;
    case 2:
    case 3: return 12;
    case 5:
    case 6:
    case 13: return 13;
    case 9: return 14;
    default: return 11;
    }
}

void CodeEditLanguageServerSuggestion::apply(CodeEdit &editor)
{
    const CodeEditBufferPosition from = qMin(start, end);
    CodeEditBufferPosition to = qMax(start, end);
    const int startLine = from.line, startColumn = from.column;
    const int baseWidth = editor.columns.visualColumn(editor.lines.line(startLine), startColumn);

    // The snippet text read as text, "$0" (the end position) and "${n:text}" (placeholders).
    enum { Text, Dollar, Number, Placeholder } state = Text;
    QStringList lines{QString()};
    QString number, placeholder;
    bool tabStop = false;
    CodeEditBufferPosition endPosition{-1, -1};
    std::vector<std::unique_ptr<CodeEditLineAnnotation>> fields;
    int fieldLine = -1;
    // The first line continues behind the existing text: with startColumn 8 and "foo(" collected
    // the column is 12. Later lines are built whole, so their size is the column.
    const auto column = [&] { return int(lines.last().size()) + (lines.size() == 1 ? startColumn : 0); };
    // Only fields on the line of the first one are annotated; a placeholder on another line is
    // inserted as plain text. The column is read before the placeholder is appended, since it is
    // the field's start.
    const auto endField = [&] {
        if (fields.empty() || lines.size() - 1 == fieldLine) {
            fields.push_back(std::make_unique<CodeEditLineSnippetAnnotation>(column(), placeholder.size(), number.toInt()));
            fieldLine = lines.size() - 1;
        }
        lines.last() += placeholder;
        placeholder.clear();
        number.clear();
        state = Text;
    };
    for (int i = 0; i < insertText.size(); ++i) {
        const QChar c = insertText.at(i);
        switch (state) {
        case Text:
            if (c == QLatin1Char('$')) {
                state = Dollar;
                tabStop = false;
            } else if (c == QLatin1Char('\n')) {
                int spaces = 0;
                while (i + 1 < insertText.size() && insertText.at(i + 1) == QLatin1Char(' '))
                    ++i, ++spaces;
                // Each leading space of the snippet's line counts as one indent step: with
                // baseWidth 4, indentSize 2 and three spaces the width is 10.
                lines.append(editor.columns.indentText(baseWidth + spaces * editor.indentSize, 0));
            } else {
                lines.last() += c;
            }
            break;
        case Dollar:
            if (c == QLatin1Char('0') && !tabStop) {
                if (!endPosition.isValid())
                    endPosition = {startLine + int(lines.size()) - 1, column()};
                state = Text;
            } else if (c == QLatin1Char('{') && !tabStop) {
                state = Number;
            } else if (c.isDigit()) {
                // A bare tab stop such as "$1" leaves nothing behind.
                tabStop = true;
            } else {
                // A "$" that starts no tab stop stays text; what follows either is text again.
                if (!tabStop)
                    lines.last() += QLatin1Char('$');
                state = Text;
                // Steps back so that this character is read again as text; in "$$0" the second '$'
                // can then open the end position.
                --i;
            }
            break;
        case Number:
            if (c == QLatin1Char(':'))
                state = Placeholder;
            else if (c == QLatin1Char('}'))
                endField();
            else
                number += c;
            break;
        case Placeholder:
            if (c == QLatin1Char('}'))
                endField();
            else
                placeholder += c;
            break;
        }
    }

    // With this setting on, the rest of a word behind the range is replaced too: a range ending
    // after "foo" in "foobar" grows over "bar".
    if (editorBoolSetting("Text Editor/Completion Replaces Existing Word", false)) {
        const QString text = editor.lines.lineText(to.line);
        while (to.column < text.size() && QTx::isIdentifierCharacter(text.at(to.column)))
            ++to.column;
    }
    editor.replaceRange(from, to, lines.join(QLatin1Char('\n')));

    // Fields take precedence: the position of "$0" is used only when no field was noted.
    if (!fields.empty()) {
        fields.push_back(std::make_unique<CodeEditLineSnippetAnnotation>(editor.caretPosition().column, 1, INT_MAX));
        const int line = startLine + fieldLine;
        CodeEditLine *node = editor.lines.line(line);
        if (!node)
            return;
        // Read while fields still owns the annotations; the release calls below leave null
        // pointers in it.
        const int firstStart = fields.front()->start, firstEnd = fields.front()->end();
        QList<CodeEditLineAnnotation *> annotations;
        for (auto &field : fields)
            annotations.append(field.release());
        editor.clearSnippetAnnotations();
        editor.setSnippetAnnotations(node, annotations);
        editor.selectRange({line, firstStart}, {line, firstEnd}, true);
    } else if (endPosition.isValid()) {
        editor.setCaretPosition(endPosition);
    }
}
