// Tool tips over the text, the editor font and highlights.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <base/qtx/MarkdownPage.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <icons/CodeEditPixmaps.h>
#include <input/CodeEditHost.h>
#include <parsers/CodeEditParser.h>
#include <popups/CodeEditToolTip.h>
#include <settings/EnvironmentPropertyValue.h>
#include <view/CodeEditView.h>

#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <climits>

// Tool tips, fonts and highlights -------------------------------------------------------------------

QString CodeEdit::foldPreview(int start, bool &truncated)
{
    // Collects the display text of the lines from the fold start to its matching end, with tabs
    // already expanded, then strips the indentation the lines share. The loop ends at the fold's
    // end line, at the line limit or at the end of the buffer, and truncated tells the caller that
    // lines follow the last one shown.
    truncated = false;
    // This lookup also sets the position that nextLine() walks on from, so another lookup in lines
    // inside the loop would derail the walk.
    CodeEditLine *first = lines.line(start);
    if (!first)
        return QString();
    const int endLevel = first->foldLevel + 1;
    QStringList texts;
    int indent = INT_MAX;
    for (CodeEditLine *line = first; line; line = lines.nextLine()) {
        const QString text = line->displayText(columns.tabSize, false);
        int blanks = 0;
        while (blanks < text.size() && text.at(blanks).isSpace())
            ++blanks;
        indent = qMin(indent, blanks);
        texts.append(text);
        // Nested folds end at deeper levels, so the level test keeps an inner end from closing the
        // preview early. The test comes before the limit: a fold whose end line is exactly the
        // last one allowed is shown whole, without the dots.
        if (line->foldKind() == CodeEditLine::FoldEnd && line->foldLevel == endLevel)
            break;
        if (texts.size() >= foldPreviewLimit) {
            truncated = lines.nextLine() != nullptr;
            break;
        }
    }
    for (QString &text : texts)
        text = text.mid(indent);
    return texts.join(QLatin1Char('\n')) + (truncated ? QStringLiteral("\n...") : QString());
}

// Widens from the mouse column in both directions over names joined by "." or "->". In "a->b + c",
// columns 0 to 4 give "a->b" with start 0 and end 4, where end is exclusive. An empty result means
// there is nothing to evaluate, and start and end are then not to be used.
QString CodeEdit::expressionAt(const CodeEditBufferPosition &position, int &start, int &end) const
{
    const QString text = lines.lineText(position.line);
    const auto identifier = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    // A "-" or ">" counts only as half of an arrow, so "a-b" and "a>b" split into separate names
    // while "a->b" stays together.
    const auto part = [&](int i) {
        if (i < 0 || i >= text.size())
            return false;
        const QChar c = text.at(i);
        return identifier(c) || c == QLatin1Char('.') ||
               (c == QLatin1Char('-') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('>')) ||
               (c == QLatin1Char('>') && i > 0 && text.at(i - 1) == QLatin1Char('-'));
    };
    const int column = position.column;
    if (column < 0 || column >= text.size())
        return QString();
    // The scan starts at the character before the mouse column, so a blank just after a name finds it.
    start = column;
    while (start > 0 && part(start - 1))
        --start;
    // Nothing to the left belonged to an expression, so the character under the mouse has to begin
    // one itself.
    if (start >= column && !part(column))
        return QString();
    // A run that starts with a dot or an arrow, such as ".x" after a closing bracket, lacks its
    // left operand and cannot be evaluated alone.
    if (!identifier(text.at(start)))
        return QString();
    end = column;
    while (end < text.size() && part(end))
        ++end;
    return text.mid(start, end - start);
}

// Sorts a help event by where the mouse is: text outside a debug session, icon gutter, fold
// gutter, and last the text during a session. The tests run in this order and each branch returns,
// so the code after the margins can rely on debugging being true and x lying in the text.
void CodeEdit::viewToolTip(QHelpEvent *event, CodeEditView *view)
{
    const int x = event->pos().x();
    const CodeEditBufferPosition under = positionAtPoint(event->pos(), view->topLine(), view->leftColumn(), false);
    const int lineIndex = under.line;
    const int rowTop = lineHeight * (rowOfLine(lineIndex) - view->topLine());
    const QRect rowCell(0, rowTop, view->width(), lineHeight);
    const int state = debugState();
    const bool debugging = state == 2 || state == 3;
    if (x >= leftMargin() && !debugging) {
        const CodeEditToolTip *tip = CodeEditToolTip::instance();
        // A window busy with its target answers through its own query; no hover competes with it.
        if (!CodeEditHost::current().isDebugging() && !hasSelection() &&
            editorBoolSetting("Text Editor/Show Tooltip", true) && !QToolTip::isVisible() &&
            !(tip && tip->isVisible())) {
            // When no server takes the hover, or the request is not made, the annotations already
            // stored on the line are shown at once.
            if (!CodeEditHost::current().acceptsLanguageServer(*this) || !requestHover(under, view, event->pos()))
                showAnnotationToolTip(under, event->pos(), view);
        }
        return;
    }
    if (x < iconGutterWidth) {
        // The receiver of the signal answers by filling tipText before emit returns. Clearing it
        // first keeps the answer to an earlier request from showing here.
        tipText.clear();
        emit marginTipRequested(this, lineIndex);
        if (!tipText.isEmpty())
            QToolTip::showText(event->globalPos(), tipText, view, QRect(0, rowTop, iconGutterWidth, lineHeight));
        return;
    }
    CodeEditLine *line = lines.line(lineIndex);
    if (x < leftMargin()) {
        // The line-number column lies between the icon and the fold gutter, hence the subtraction.
        // The preview is made for a fold collapsed in the current view, as an open one already
        // shows its lines.
        if (x - iconGutterWidth >= lineNumberWidth() && foldPreviewLimit > 0 && line &&
            line->foldKind() == CodeEditLine::FoldStart && lines.isCollapsed(lineIndex, viewIndex)) {
            bool truncated = false;
            const QString preview = foldPreview(lineIndex, truncated);
            const int gutterX = iconGutterWidth + lineNumberWidth();
            // The tip is rendered as HTML, so the source text is escaped; otherwise "<int>" in a
            // template would vanish as a tag.
            CodeEditToolTip::showToolTip(
                this, event->globalPos(),
                QStringLiteral("<code><pre>") + preview.toHtmlEscaped() + QStringLiteral("</pre></code>"), view,
                QRect(gutterX, rowTop, foldGutterWidth, lineHeight), {lineIndex, 0});
        }
        return;
    }
    tipText.clear();
    const CodeEditBufferPosition raw = positionAtPoint(event->pos(), view->topLine(), view->leftColumn(), true);
    QString expression;
    int start = 0, end = 0;
    // A selection within one line is evaluated as it stands, which allows expressions such as "a +
    // b" that expressionAt() would split. The anchors may lie in either order, hence the minimum
    // and maximum.
    if (hasSelection() && anchor[0].line == anchor[1].line && isInSelection(raw)) {
        expression = selectedText();
        start = qMin(anchor[0].column, anchor[1].column);
        end = qMax(anchor[0].column, anchor[1].column);
    } else {
        expression = expressionAt(raw, start, end);
    }
    // A keyword of the language has no value to show.
    const CodeEditParser *parser = lines.parser;
    const bool keyword = parser && (parser->wordList1().contains(expression) || parser->wordList2().contains(expression));
    if (!expression.isEmpty() && !keyword)
        emit dataTipRequested(this, lineIndex, expression);
    // A mark's message shows during a session too, after the value when there is one.
    QList<CodeEditLineAnnotation *> found;
    appendAnnotationsAt(raw, found);
    if (std::any_of(found.begin(), found.end(),
                    [](const CodeEditLineAnnotation *a) { return a->kind == CodeEditLineAnnotation::Diagnostic; })) {
        // The value is wrapped like a hover answer, so that it and the message share one tip
        // instead of replacing each other. A null pointer stands for no value and leaves the
        // annotations alone.
        const QVariantMap value{{QStringLiteral("contents"), tipText}};
        showAnnotationToolTip(raw, event->pos(), view, tipText.isEmpty() ? nullptr : &value);
        return;
    }
    if (tipText.isEmpty())
        return;
    const int x1 = leftMargin() + int(columnX(line, columns.visualColumn(line, start), nullptr, view->leftColumn()));
    const int x2 = leftMargin() + int(columnX(line, columns.visualColumn(line, end), nullptr, view->leftColumn()));
    // The rectangle covers the expression on its row; Qt hides the tip once the mouse leaves it.
    QToolTip::showText(event->globalPos(), tipText, view, QRect(x1, rowCell.top(), x2 - x1, lineHeight));
}

// Builds one tip from an optional hover answer followed by the annotations at the position, and
// widens the column span first to last to cover them all. The span becomes the tip's rectangle in
// the widget.
void CodeEdit::showAnnotationToolTip(const CodeEditBufferPosition &position, const QPoint &, QWidget *widget,
                                     const QVariantMap *hover)
{
    QString text;
    int first = position.column, last = position.column;
    if (hover) {
        const QVariant contents = hover->value(QStringLiteral("contents"));
        // The contents may be a map with kind and value or a plain string. A string converts to an
        // empty map, which is how the two are told apart, and it is then taken without the
        // markdown conversion.
        const QVariantMap map = contents.toMap();
        QString value = map.isEmpty() ? contents.toString() : map.value(QStringLiteral("value")).toString();
        if (map.value(QStringLiteral("kind")).toString() == QLatin1String("markdown"))
            value = markdownToHtmlPage(value, 0);
        if (value.size() > 4096)
            value = value.left(4096) + QStringLiteral("...");
        text = value;
        const QVariantMap range = hover->value(QStringLiteral("range")).toMap();
        const QVariantMap from = range.value(QStringLiteral("start")).toMap(), to = range.value(QStringLiteral("end")).toMap();
        // The rectangle covers a single row, so a range over several lines is ignored: its columns
        // would belong to different lines. With the mouse at column 7, a range from 4 to 9 widens
        // the span to 4 and 9.
        if (!range.isEmpty() && from.value(QStringLiteral("line")) == to.value(QStringLiteral("line"))) {
            first = qMin(first, from.value(QStringLiteral("character")).toInt());
            last = qMax(last, to.value(QStringLiteral("character")).toInt());
        }
    }
    QList<CodeEditLineAnnotation *> found;
    appendAnnotationsAt(position, found);
    bool fixable = false;
    for (CodeEditLineAnnotation *a : found) {
        if (a->kind == CodeEditLineAnnotation::ParserLink) {
            text += QStringLiteral("<p>") + static_cast<CodeEditLineLinkAnnotation *>(a)->url.toString() +
                    QStringLiteral("<br/>Ctrl + click to follow link</p>");
        } else if (a->kind == CodeEditLineAnnotation::Diagnostic) {
            auto *d = static_cast<CodeEditLineDiagnosticAnnotation *>(a);
            text += QStringLiteral("<p><nobr><b>") + severityName(*d) + QStringLiteral(":</b> ") + d->message +
                    QStringLiteral("</nobr></p>");
            // One diagnostic with code actions is enough, and the link is added once after the
            // loop however many there are.
            fixable = fixable || !d->codeActionData.isEmpty();
        }
        first = qMin(first, int(a->start));
        last = qMax(last, int(a->end()));
    }
    if (fixable)
        text += QStringLiteral("<p><a href='quickfix'>") + quickFixShortcutText + QStringLiteral("</a></p>");
    if (text.isEmpty())
        return;
    CodeEditLine *line = lines.line(position.line);
    const int rowTop = lineHeight * (rowOfLine(position.line) - topLine());
    const int x1 = leftMargin() + int(columnX(line, columns.visualColumn(line, first), nullptr, leftColumn()));
    const int x2 = leftMargin() + int(columnX(line, columns.visualColumn(line, last), nullptr, leftColumn()));
    // The tip opens below the row, so the text it describes stays readable.
    const QPoint global = widget->mapToGlobal(QPoint(x1, rowTop + lineHeight));
    CodeEditToolTip::showToolTip(this, global, text, widget, QRect(x1, rowTop, x2 - x1, lineHeight), position);
}

// Derives the style fonts and metrics from editorFont, which must be set before the call. Painting
// and scrolling count in lineHeight and averageCharWidth, so those need to be current before the
// views are refreshed.
void CodeEdit::setupFonts()
{
    // Reading the font back from the widget gives the resolved font, with attributes missing in
    // editorFont filled in.
    setFont(editorFont);
    const QFont base = font();
    for (int i = 0; i < 8; ++i) {
        QFont variant = base;
        // The index is a set of bits: 1 is bold, 2 italic and 4 underlined, so entry 5 is bold and
        // underlined.
        variant.setWeight(i & 1 ? QFont::Bold : QFont::Normal);
        variant.setItalic(i & 2);
        variant.setUnderline(i & 4);
        styleFonts[i] = variant;
        rawStyleFonts[i] = QRawFont::fromFont(variant);
    }
    lineHeight = 1;
    ascent = 0;
    // The plain font and each single attribute are measured, and the largest result serves as the
    // height and ascent of all rows. The start value of 1 keeps the row height above zero.
    for (int i : {0, 1, 2, 4}) {
        const QFontMetrics metrics(styleFonts[i]);
        lineHeight = qMax(lineHeight, metrics.height());
        ascent = qMax(ascent, metrics.ascent());
    }
    averageCharWidth = QFontMetricsF(base).horizontalAdvance(QLatin1Char(' '));
    smallFont = base;
    // The size is cut to whole points: 11 gives 9.9 and so 9. The lower bound of 1 matters because
    // Qt rejects a point size of zero or less, and a font sized in pixels reports -1.
    smallFont.setPointSize(qMax(1, int(0.9 * base.pointSizeF())));
    numberCharWidth = QFontMetrics(smallFont).horizontalAdvance(QLatin1Char('0'));
    rawSmallFont = QRawFont::fromFont(smallFont);
    if (ready)
        updateFoldGutter();
    CodeEditPixmaps::fontChanged(lineHeight, fontSetExplicitly, ownPixmaps);
    // Widths cached on the lines were measured with the previous font, so their valid flag is
    // dropped.
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->flags &= ~quint32(CodeEditLine::WidthValid);
}

void CodeEdit::setEditorFont(const QFont &font)
{
    editorFont = font;
    // With a threshold of 10, a 9 point font is drawn without antialiasing and a 10 point font
    // with Qt's default. A threshold of 0 turns the comparison off and prefers antialiasing at all
    // sizes.
    const int threshold = editorIntSetting("Text Editor/Antialias Threshold", 0);
    if (threshold != 0)
        editorFont.setStyleStrategy(font.pointSize() < threshold ? QFont::NoAntialias : QFont::PreferDefault);
    else
        editorFont.setStyleStrategy(QFont::PreferAntialias);
    setupFonts();
    updateFromSetting();
    refreshViews();
    requestRepaint();
    // With a zoom control the new size goes there and the setting is left alone. While settings
    // are being read the font came from them, so it is not written back.
    if (zoomControl)
        zoomControl->setValue(editorFont.pointSize());
    else if (readingSettings)
        return;
    else if (EnvironmentPropertyValue *value = editorSetting("Text Editor/Font"))
        value->setValue(editorFont.toString());
}

void CodeEdit::setHighlightSelectedText(bool on)
{
    if (on == highlightAllSelectedText)
        return;
    highlightAllSelectedText = on;
    // Without a selection there is no highlight to build or remove, so storing the switch is
    // enough.
    if (!hasSelection())
        return;
    beginEdit();
    if (on)
        refreshSelectionHighlight();
    else
        highlightPattern = QRegExp();
    endEdit(RepaintAll);
}

void CodeEdit::refreshReferenceHighlights()
{
    if (editorBoolSetting("Text Editor/Highlight References", false)) {
        requestReferenceHighlights();
        return;
    }
    // With the setting off no new answer will replace the highlights, so those already on the
    // lines are removed here.
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->removeAnnotations(CodeEditLineAnnotation::Reference);
    requestRepaint();
}

// Picks the pointer shape for the last mouse position. It takes the modifiers as an argument, so
// pressing or releasing Ctrl can change the shape without a mouse move.
void CodeEdit::updateMouseCursor(Qt::KeyboardModifiers modifiers)
{
    if (!activeView)
        return;
    const QPoint point = activeView->mapFrom(this, lastMousePosition);
    // The margins on the left and whatever lies right of the text area, such as the scroll bar,
    // get the arrow.
    if (point.x() < leftMargin() || !activeView->rect().contains(point) || point.x() >= leftMargin() + textAreaWidth()) {
        setPointerShape(Qt::ArrowCursor);
        return;
    }
    const CodeEditBufferPosition under = positionAtPoint(point, topLine(), leftColumn(), false);
    // The arrow over selected text shows that it can be dragged. This test precedes the link test,
    // so a link inside the selection does not turn the pointer into a hand.
    if (editorBoolSetting("Text Editor/Drag Drop Editing", false) && isInSelection(under) && pointerMode != 4)
        setPointerShape(Qt::ArrowCursor);
    else if (modifiers == Qt::ControlModifier && !hasSelection() &&
             lines.findAnnotationOfKinds(CodeEditLineAnnotation::LinkKinds, under))
        setPointerShape(Qt::PointingHandCursor);
    else
        setPointerShape(ibeamCursor ? Qt::IBeamCursor : Qt::ArrowCursor);
}
