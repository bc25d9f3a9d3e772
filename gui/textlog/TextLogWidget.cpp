#include "TextLogWidget.h"


#include <base/core/FileNameClasses.h>
#include <base/core/HostQueries.h>
#include <gui/actions/Actions.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Action.h>
#include <gui/schemes/SchemeColors.h>
#include <settings/ColorSchemes.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <climits>
#include <cmath>
#include <memory>

namespace {

const QChar escape(27);

// For ESC '[' at `at` (the '[' before `end`): the index after the digits and ';' that follow; the
// one character there ends the sequence. -1 when no sequence starts at `at`.
int escapeParametersEnd(const QString &text, int at, int end)
{
    if (text[at] != escape || at + 1 >= end || text[at + 1] != QLatin1Char('['))
        return -1;
    int i = at + 2;
    while (i < end && (text[i].isDigit() || text[i] == QLatin1Char(';')))
        ++i;
    return i;
}

int nextTabStop(int column, int tabWidth)
{
    return tabWidth * (column / tabWidth + 1);
}

// A colour index with its bright flag cleared and its RGB flag set to `rgb`.
void setColor(TextAttributes &attributes, bool background, quint64 value, bool bright, bool rgb)
{
    const int shift = background ? TextAttribute::BackgroundShift : 0;
    const quint64 brightBit = background ? TextAttribute::BrightBackground : TextAttribute::BrightForeground;
    const quint64 rgbBit = background ? TextAttribute::RgbBackground : TextAttribute::RgbForeground;
    attributes &= ~((TextAttribute::ForegroundMask << shift) | brightBit | rgbBit);
    attributes |= (value & TextAttribute::ForegroundMask) << shift;
    if (bright)
        attributes |= brightBit;
    if (rgb)
        attributes |= rgbBit;
}

int cubeLevel(int component)
{
    return component == 0 ? 0 : 40 * component + 55;
}

// A 256-colour index into the word.
void setIndexedColor(TextAttributes &attributes, bool background, int n)
{
    if (n >= 0 && n <= 7) {
        setColor(attributes, background, quint64(n), false, false);
    } else if (n >= 8 && n <= 15) {
        setColor(attributes, background, quint64(n - 8), true, false);
    } else if (n >= 16 && n <= 231) {
        const int m = n - 16;
        setColor(attributes, background,
                 quint64(cubeLevel(m / 36)) << 16 | quint64(cubeLevel((m / 6) % 6)) << 8 | quint64(cubeLevel(m % 6)),
                 false, true);
    } else if (n >= 232 && n <= 255) {
        const quint64 grey = quint64((n - 232) * 10 + 8);
        setColor(attributes, background, grey << 16 | grey << 8 | grey, false, true);
    }
}

} // namespace

QString stripEscapeSequences(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int final = escapeParametersEnd(text, i, text.size());
        if (final >= 0) {
            i = final + 1;
        } else {
            plain += text[i];
            ++i;
        }
    }
    return plain;
}

TextLogWidgetVerticalScrollBar::TextLogWidgetVerticalScrollBar(TextLogWidget *log)
    : QScrollBar(Qt::Vertical, log), log(log)
{
    setCursor(Qt::ArrowCursor);
    setFixedWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TextLogWidgetHorizontalScrollBar::TextLogWidgetHorizontalScrollBar(TextLogWidget *log)
    : QScrollBar(Qt::Horizontal, log)
{
    setCursor(Qt::ArrowCursor);
    setFixedHeight(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TextLogWidgetVerticalScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    const int shown = log->visibleLineCount();
    if (!log->showScrollBarMarkers() || shown == 0)
        return;
    QPainter painter(this);
    const int extent = qMax(1, height() - 2 * width());
    int row = 0;
    for (int i = 0; i < log->lineCount(); ++i) {
        const TextLogWidgetLine *line = log->line(i);
        if (line->isHidden())
            continue;
        const QColor color = line->markerColor();
        if (color.isValid())
            painter.fillRect(2, width() + row * extent / shown, width() - 4, 2, color);
        ++row;
    }
}

TextLogWidget::TextLogWidget(QWidget *parent)
    : QWidget(parent), vertical(new TextLogWidgetVerticalScrollBar(this)),
      horizontal(new TextLogWidgetHorizontalScrollBar(this)), corner(new QFrame(this))
{
    // Text is laid out in character cells: a proportional font (what some platforms give as their
    // fixed font) would draw each run over or apart from the next.
    setFont(defaultMonospaceFont());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(vertical, &QScrollBar::valueChanged, this, &TextLogWidget::verticalScrollBarValueChanged);
    horizontal->setRange(0, 1000);
    horizontal->setPageStep(50);
    connect(horizontal, &QScrollBar::valueChanged, this, &TextLogWidget::horizontalScrollBarValueChanged);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    corner->setCursor(Qt::ArrowCursor);
    corner->setFixedSize(extent, extent);
    corner->setAutoFillBackground(true);
    connect(&cursorTimer, &QTimer::timeout, this, &TextLogWidget::blinkCursor);
    connect(&mouseTimer, &QTimer::timeout, this, &TextLogWidget::mouseTick);
    // The IDE's application object tells of the Control key; a plain application has no such signal.
    if (qApp && qApp->metaObject()->indexOfSignal("controlKeyboardModifierChanged(Qt::KeyboardModifiers)") >= 0)
        connect(qApp, SIGNAL(controlKeyboardModifierChanged(Qt::KeyboardModifiers)), this,
                SLOT(controlKeyboardModifierChanged(Qt::KeyboardModifiers)));
    updateContentsMargins();
    setCursorStyle(UnderlineCursor);
}

TextLogWidget::~TextLogWidget() = default;

QColor TextLogWidget::terminalColor(int index, bool bright) const
{
    return terminalSchemeColor(this, index, bright);
}

QColor TextLogWidget::selectionColor() const
{
    return schemeSelectionColor(this);
}

int TextLogWidget::applySgrParameter(TextAttributes &attributes, const QString &parameter, int &state)
{
    const int n = parameter.toInt();
    const TextAttributes before = attributes;
    switch (state) {
    case 1:
    case 2:
        state = n == 2 ? (state == 1 ? 5 : 8) : n == 5 ? (state == 1 ? 3 : 4) : 0;
        return 0;
    case 3:
    case 4:
        setIndexedColor(attributes, state == 4, n);
        state = 0;
        return attributes != before;
    case 5:
    case 8:
        setColor(attributes, state == 8, quint64(n & 0xff) << 16, false, true);
        ++state;
        return 1;
    case 6:
    case 9: {
        const int shift = state == 9 ? TextAttribute::BackgroundShift : 0;
        attributes = (attributes & ~(0xff00ull << shift)) | (quint64(n & 0xff) << 8 << shift);
        ++state;
        return 0;
    }
    case 7:
    case 10: {
        const int shift = state == 10 ? TextAttribute::BackgroundShift : 0;
        attributes = (attributes & ~(0xffull << shift)) | (quint64(n & 0xff) << shift);
        state = 0;
        return 0;
    }
    default:
        break;
    }
    if (n == 0)
        attributes = TextAttributesDefault;
    else if (n == 1)
        attributes |= TextAttribute::Bold;
    else if (n == 3)
        attributes |= TextAttribute::Italic;
    else if (n == 4)
        attributes |= TextAttribute::Underline;
    else if (n == 22)
        attributes &= ~TextAttribute::Bold;
    else if (n == 24)
        attributes &= ~TextAttribute::Underline;
    else if (n >= 30 && n <= 37)
        setColor(attributes, false, quint64(n - 30), false, false);
    else if (n >= 40 && n <= 47)
        setColor(attributes, true, quint64(n - 40), false, false);
    else if (n >= 90 && n <= 97)
        setColor(attributes, false, quint64(n - 90), true, false);
    else if (n >= 100 && n <= 107)
        setColor(attributes, true, quint64(n - 100), true, false);
    else if (n == 38)
        state = 1;
    else if (n == 48)
        state = 2;
    return attributes != before;
}

void TextLogWidget::applyEscapeSequences(const QString &text, TextAttributes &attributes)
{
    for (int i = 0; i < text.size(); ++i) {
        const int final = escapeParametersEnd(text, i, text.size());
        if (final < 0)
            continue;
        if (final >= text.size())
            return;
        if (text[final] == QLatin1Char('m')) {
            int state = 0;
            for (const QString &parameter : text.mid(i + 2, final - i - 2).split(QLatin1Char(';')))
                applySgrParameter(attributes, parameter, state);
        }
        i = final;
    }
}

void TextLogWidget::applyAttributes(QPainter &painter, TextAttributes attributes, bool selected, bool inLink) const
{
    const bool bold = attributes & TextAttribute::Bold;
    const QColor foreground =
        (attributes & TextAttribute::RgbForeground)
            ? QColor(QRgb(attributes & TextAttribute::ForegroundMask))
            : terminalColor(int(attributes & TextAttribute::ForegroundMask),
                            bold || (attributes & TextAttribute::BrightForeground));
    const quint64 back = (attributes & TextAttribute::BackgroundMask) >> TextAttribute::BackgroundShift;
    const QColor background = (attributes & TextAttribute::RgbBackground)
                                  ? QColor(QRgb(back))
                                  : terminalColor(int(back), attributes & TextAttribute::BrightBackground);
    QColor pen = foreground, brush = background;
    // A run whose background index is not the chosen one keeps its own look inside a selection.
    if (selectionBackground >= 0 && ((attributes & TextAttribute::RgbBackground) || back != quint64(selectionBackground)))
        selected = false;
    if (selected) {
        const QColor selection = selectionColor();
        if (selection.isValid()) {
            brush = selection;
        } else {
            brush = QColor(~background.rgb() | 0xff000000u);
            if (!(attributes & TextAttribute::RgbForeground))
                pen = QColor(~foreground.rgb() | 0xff000000u);
        }
    }
    if (inLink) {
        const QColor link = ColorSchemes::instance().currentScheme().entries[ColorScheme::Link].color;
        pen = link.isValid() ? link : palette().color(QPalette::Link);
    }
    painter.setPen(pen);
    painter.setBackground(brush);
    QFont look = painter.font();
    look.setWeight(bold ? 75 : 50);
    look.setUnderline(attributes & TextAttribute::Underline);
    look.setItalic(attributes & TextAttribute::Italic);
    painter.setFont(look);
}

int TextLogWidget::lineCount() const
{
    return lines.size();
}

TextLogWidgetLine *TextLogWidget::line(int index) const
{
    return index >= 0 && index < lines.size() ? lines[index] : nullptr;
}

int TextLogWidget::indexOfLine(const TextLogWidgetLine *wanted) const
{
    return lines.indexOf(const_cast<TextLogWidgetLine *>(wanted));
}

TextLogWidgetLine *TextLogWidget::seekLine(int index)
{
    if (index < 0 || index >= lines.size())
        return nullptr;
    iterator = index;
    return lines[index];
}

TextLogWidgetLine *TextLogWidget::nextLine()
{
    if (iterator < 0 || iterator >= lines.size())
        return nullptr;
    ++iterator;
    return iterator < lines.size() ? lines[iterator] : nullptr;
}

TextLogWidgetLine *TextLogWidget::previousLine()
{
    if (iterator <= 0 || iterator >= lines.size())
        return nullptr;
    return lines[--iterator];
}

QString TextLogWidget::lineText(int index) const
{
    const TextLogWidgetLine *found = line(index);
    return found ? found->text() : QString();
}

TextLogWidgetLine *TextLogWidget::createLine(const QString &text, TextAttributes attributes)
{
    return new TextLogWidgetLine(text, attributes);
}

TextLogWidgetLine *TextLogWidget::lastLine()
{
    if (lines.isEmpty())
        newLine(QString());
    return lines.last();
}

void TextLogWidget::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    emit textAppended(text);
    appendLines(text.split(QLatin1Char('\n')));
}

void TextLogWidget::appendLines(const QStringList &pieces)
{
    if (pieces.isEmpty())
        return;
    const bool atEnd = autoScrollOn && isAtEnd();
    beginUpdate();
    appendToLastLine(pieces.first());
    for (int i = 1; i < pieces.size(); ++i)
        newLine(pieces[i]);
    endUpdate(atEnd ? MoveCursorToEnd | ShowCursor : MoveCursorToEnd);
}

void TextLogWidget::followScroll(TextLogWidget *first, TextLogWidget *second, const QObject *sender, int column,
                                 int row)
{
    first->beginUpdate();
    second->beginUpdate();
    TextLogWidget *other = sender == second ? first : second;
    {
        const QSignalBlocker quiet(other);
        other->setContentsPos(column, row);
    }
    first->endUpdate(RepaintNow);
    second->endUpdate(RepaintNow);
}

void TextLogWidget::followSelection(TextLogWidget *other)
{
    const QSignalBlocker quiet(other);
    other->findFailed();
}

void TextLogWidget::newLine(const QString &text)
{
    beginUpdate();
    TextAttributes attributes = TextAttributesDefault;
    if (!lines.isEmpty()) {
        attributes = lines.last()->startAttributes();
        applyEscapeSequences(lines.last()->text(), attributes);
    }
    lines.append(createLine(QString(), attributes));
    carriageReturnPending = false;
    appendToLastLine(text);
    endUpdate(Trim | UpdateScrollBars);
}

void TextLogWidget::appendToLastLine(const QString &text)
{
    TextLogWidgetLine *last = lastLine();
    if (carriageReturnPending && !text.isEmpty()) {
        last->setText(QString());
        carriageReturnPending = false;
    }
    QString s = last->text() + text;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        if (i + 3 < s.size() && c == escape && s[i + 1] == QLatin1Char('[')
            && (s[i + 2] == QLatin1Char('1') || s[i + 2] == QLatin1Char('2'))
            && (s[i + 3] == QLatin1Char('J') || s[i + 3] == QLatin1Char('K'))) {
            // The text before the erase goes, its rendition stays.
            TextAttributes attributes = last->startAttributes();
            applyEscapeSequences(s.left(i), attributes);
            if (s[i + 3] == QLatin1Char('J'))
                clear();
            last = lastLine();
            last->setStartAttributes(attributes);
            s = s.mid(i + 4);
            i = 0;
        } else if (c == QChar(8)) {
            const int from = qMax(0, i - 1);
            s.remove(from, i + 1 - from);
            i = from;
        } else if (c == QChar(13)) {
            int after = i + 1;
            while (after < s.size() && s[after] == QChar(13))
                ++after;
            if (after == s.size()) {
                s.truncate(i);
                carriageReturnPending = true;
            } else {
                s = s.mid(i + 1);
                i = 0;
            }
        } else {
            ++i;
        }
    }
    last->setText(s);
    update();
}

void TextLogWidget::removeTrailingCharacters(int count, bool countLineBreaks)
{
    if (count <= 0)
        return;
    beginUpdate();
    while (lastLine()->text().size() < count && lines.size() > 1) {
        count -= lines.last()->text().size() + (countLineBreaks ? 1 : 0);
        removeLastLine();
    }
    TextLogWidgetLine *last = lastLine();
    QString text = last->text();
    text.chop(qMax(0, count));
    last->setText(text);
    endUpdate(MoveCursorToEnd | MeasureWidth);
}

void TextLogWidget::clearCurrentLine()
{
    const int length = lastLine()->text().size();
    if (length > 0)
        removeTrailingCharacters(length, false);
}

void TextLogWidget::removeLastLines(int count)
{
    if (count <= 0)
        return;
    beginUpdate();
    eraseLines(qMax(0, lines.size() - count), lines.size());
    newLine(QString());
    endUpdate(MoveCursorToEnd);
}

void TextLogWidget::forgetLine(TextLogWidgetLine *gone)
{
    if (gone->isHidden())
        --hiddenLines;
    if (gone == marked)
        marked = nullptr;
}

void TextLogWidget::setLineHidden(TextLogWidgetLine *target, bool hidden)
{
    if (target->isHidden() == hidden)
        return;
    target->setHidden(hidden);
    hiddenLines += hidden ? 1 : -1;
    update();
}

void TextLogWidget::eraseLines(int first, int last)
{
    first = qMax(0, first);
    last = qMin(last, lines.size());
    for (int i = first; i < last; ++i) {
        forgetLine(lines[i]);
        delete lines[i];
    }
    if (first < last)
        lines.erase(lines.begin() + first, lines.begin() + last);
}

void TextLogWidget::removeFirstLine()
{
    eraseLines(0, 1);
}

void TextLogWidget::removeLastLine()
{
    eraseLines(lines.size() - 1, lines.size());
}

void TextLogWidget::beginUpdate()
{
    if (nesting++ == 0)
        pendingFlags = 0;
}

bool TextLogWidget::trim()
{
    const int excess = lines.size() - lineLimit;
    if (lineLimit <= 0 || excess <= 0)
        return false;
    const bool atEnd = isAtEnd();
    // The selection stays on its text; an end on a deleted line goes to the start.
    for (TextPosition *end : {&anchor, &selectionEnd}) {
        end->ry() -= excess;
        if (end->y() < 0)
            *end = TextPosition();
    }
    for (int i = 0; i < excess; ++i)
        removeFirstLine();
    measuredLines = qMax(0, measuredLines - excess);
    if (!atEnd)
        vertical->setValue(qMax(0, vertical->value() - excess));
    return true;
}

void TextLogWidget::endUpdate(int flags)
{
    pendingFlags |= flags;
    if (--nesting > 0)
        return;
    nesting = 0;
    const int work = pendingFlags;
    const bool trimmed = (work & Trim) && trim();
    if ((work & MoveCursorToEnd) || trimmed)
        cursor = TextPosition(lastLine()->text().size(), lines.size() - 1);
    if (work & ClearSelection) {
        anchor = selectionEnd = TextPosition();
        stopMouseSelection();
    }
    if (work & RecountHidden) {
        hiddenLines = 0;
        for (const TextLogWidgetLine *each : lines)
            hiddenLines += each->isHidden() ? 1 : 0;
        status = !filterWords.isEmpty() && visibleLineCount() == 0 ? QStringLiteral("No results") : QString();
    }
    // Appends only touch the last measured line and the lines after it.
    if ((work & MeasureWidth) || lines.size() < measuredLines)
        widest = measuredLines = 0;
    measureWidth(qMax(0, measuredLines - 1));
    updateScrollBar();
    if (work & ShowCursor)
        vertical->setValue(vertical->maximum());
    if (work & RepaintNow)
        repaint();
    else
        update();
    vertical->update();
}

void TextLogWidget::setCursorPosition(const TextPosition &position)
{
    if (position == cursor)
        return;
    beginUpdate();
    cursor = position;
    endUpdate(0);
}

void TextLogWidget::setMaximumLines(int count)
{
    lineLimit = count;
    if (count != 0) {
        beginUpdate();
        endUpdate(Trim | UpdateScrollBars);
    }
}

void TextLogWidget::clear()
{
    beginUpdate();
    lines.deleteAll();
    iterator = -1;
    hiddenLines = 0;
    marked = nullptr;
    carriageReturnPending = false;
    cursor = TextPosition();
    vertical->setValue(0);
    widest = measuredLines = 0;
    setLeftColumn(0);
    endUpdate(UpdateScrollBars | ClearSelection);
}

void TextLogWidget::setHighlightLinks(bool on)
{
    highlight = on;
    update();
}

void TextLogWidget::setShowLineIcons(bool on)
{
    lineIcons = on;
    update();
}

void TextLogWidget::setShowScrollBarMarkers(bool on)
{
    scrollBarMarkers = on;
    vertical->update();
}

void TextLogWidget::setHeaderVisible(bool visible)
{
    if (visible && !header) {
        header = new QWidget(this);
        if (parentWidget()) {
            header->setFont(parentWidget()->font());
            header->setCursor(parentWidget()->cursor());
        } else {
            header->setFont(QApplication::font());
        }
        header->setCursor(Qt::ArrowCursor);
        headerBox = new QHBoxLayout(header);
        headerBox->setAlignment(Qt::AlignLeft);
        headerBox->setContentsMargins(5, 0, 5, 5);
    }
    if (header && header->isVisibleTo(this) != visible) {
        header->setVisible(visible);
        updateContentsMargins();
    }
}

void TextLogWidget::setFilterBoxVisible(bool visible)
{
    if (!visible || filter)
        return;
    setHeaderVisible(true);
    filter = new SearchBox(header, "text-log-filter-box", SearchBox::ClearButton);
    filter->setHintText(QStringLiteral("Filter output"));
    filter->setMaximumWidth(40 * QFontMetrics(font()).averageCharWidth());
    connect(filter->lineEdit(), &QLineEdit::textChanged, this, &TextLogWidget::setFilterText);
    headerBox->addWidget(filter, 0);
    updateContentsMargins();
}

void TextLogWidget::updateContentsMargins()
{
    const int top = header && header->isVisibleTo(this) ? header->sizeHint().height() : 0;
    setContentsMargins(0, top, vertical->width(), horizontal->height());
    layoutScrollBars();
    updateScrollBar();
    update();
}

void TextLogWidget::layoutScrollBars()
{
    const QRect area = contentsRect();
    horizontal->setFixedWidth(qMax(0, area.width()));
    horizontal->move(area.left(), area.top() + area.height());
    vertical->setFixedHeight(qMax(0, area.height()));
    vertical->move(area.left() + area.width(), area.top());
    corner->move(area.left() + area.width(), area.top() + area.height());
    if (header)
        header->setGeometry(0, 0, width(), header->sizeHint().height());
}

QSize TextLogWidget::sizeHint() const
{
    return sizeForText(40, 25);
}

QSize TextLogWidget::minimumSizeHint() const
{
    return QSize(40, 30);
}

QSize TextLogWidget::sizeForText(int columns, int lineCount) const
{
    return QSize(int(vertical->width() + columns * characterWidth()), horizontal->height() + lineCount * lineHeight());
}

QSize TextLogWidget::contentsSize() const
{
    return sizeForText(widest, lineCount());
}

void TextLogWidget::measureWidth(int first)
{
    for (int i = first; i < lines.size(); ++i)
        widest = qMax(widest, visualWidth(lines[i]));
    measuredLines = lines.size();
}

void TextLogWidget::setLeftColumn(int column)
{
    const int shown = visibleColumns();
    column = qMax(0, column);
    if (column > widest - shown)
        column = qMax(0, widest - shown + 1);
    if (column == firstColumn)
        return;
    emit contentsMoving(column, topRow());
    firstColumn = column;
    // The bar's range may stop short of the stored column; its clamped value must not scroll back.
    const QSignalBlocker quiet(horizontal);
    horizontal->setValue(column);
    update();
}

void TextLogWidget::setTopLine(int row)
{
    if (visibleRows() <= 0)
        return;
    // The bar holds the top row, so its change signal tells of every vertical move.
    vertical->setValue(qBound(0, row, vertical->maximum()));
}

void TextLogWidget::setContentsPos(int column, int row)
{
    beginUpdate();
    setLeftColumn(column);
    setTopLine(row);
    endUpdate(0);
}

void TextLogWidget::setContentsCenterLine(int row)
{
    beginUpdate();
    setTopLine(row - visibleRows() / 2);
    endUpdate(0);
}

void TextLogWidget::verticalScrollBarValueChanged(int value)
{
    emit contentsMoving(firstColumn, value);
    update();
}

void TextLogWidget::horizontalScrollBarValueChanged(int value)
{
    beginUpdate();
    setLeftColumn(value);
    endUpdate(0);
}

void TextLogWidget::setCursorStyle(int style)
{
    if (style != ProgressDotsCursor) {
        if (style != NoCursor && !mouseSelecting && focused) {
            phase = 1;
            // A non-positive flash time keeps the cursor steady.
            if (QApplication::cursorFlashTime() > 0)
                cursorTimer.start(QApplication::cursorFlashTime() / 2);
            else
                cursorTimer.stop();
        } else {
            cursorTimer.stop();
            phase = 0;
        }
    } else if (cursorShape != ProgressDotsCursor) {
        // The first dot shows three seconds after the dots start.
        phase = -2;
        cursorTimer.start(1000);
    }
    cursorShape = style;
    repaintCursorRow();
}

void TextLogWidget::blinkCursor()
{
    if (cursorShape == ProgressDotsCursor)
        phase = phase >= 3 ? 0 : phase + 1;
    else if (focused && !mouseSelecting)
        phase = phase > 0 ? 0 : 1;
    repaintCursorRow();
}

void TextLogWidget::repaintCursorRow()
{
    const QRect area = contentsRect();
    const int y = area.top() + (rowOfIndex(cursor.y()) - topRow()) * lineHeight();
    if (y + lineHeight() > area.top() && y <= area.bottom())
        update(QRect(0, y, width(), lineHeight()));
}

QPoint TextLogWidget::cursorPoint() const
{
    if (cursorShape == NoCursor || (cursorShape != ProgressDotsCursor && phase <= 0))
        return QPoint(-1, -1);
    const QRect area = contentsRect();
    const int column = visualColumn(line(cursor.y()), cursor.x());
    return QPoint(int((column - firstColumn) * characterWidth()) + area.left() + textLeft(),
                  area.top() + (rowOfIndex(cursor.y()) - topRow()) * lineHeight());
}

void TextLogWidget::paintCursor(QPainter &painter)
{
    const QPoint at = cursorPoint();
    if (at.x() < contentsRect().left() + textLeft() || at.y() < contentsRect().top())
        return;
    const int width = qMax(1, int(characterWidth())), height = lineHeight();
    const QBrush text = palette().text();
    switch (cursorShape) {
    case BlockCursor:
        painter.fillRect(at.x(), at.y(), width, height, text);
        break;
    case BarCursor:
        painter.fillRect(at.x(), at.y(), 2, height, text);
        break;
    case UnderlineCursor:
        painter.fillRect(at.x(), at.y() + height - 2, width, 2, text);
        break;
    case ProgressDotsCursor:
        if (phase > 0) {
            painter.setFont(font());
            painter.setPen(terminalColor(8, false));
            painter.drawText(QPointF(at.x(), at.y() + fontMetrics().ascent()), QString(phase, QLatin1Char('.')));
        }
        break;
    }
}

void TextLogWidget::setMarkedLine(TextLogWidgetLine *wanted, bool ensureVisible)
{
    if (wanted == marked)
        return;
    beginUpdate();
    marked = wanted;
    if (wanted && ensureVisible) {
        const int row = rowOfIndex(indexOfLine(wanted));
        if (row >= 0 && (row < topRow() + 1 || row >= topRow() + visibleRows() - 1))
            vertical->setValue(qMax(0, row - 1));
    }
    endUpdate(0);
}

void TextLogWidget::setFilterText(const QString &text)
{
    filterWords = splitCommandLine(text);
    applyFilter();
}

bool TextLogWidget::isLineFilteredOut(TextLogWidgetLine *candidate) const
{
    if (filterWords.isEmpty())
        return false;
    const QString plain = stripEscapeSequences(candidate->text());
    for (const QString &word : filterWords)
        if (plain.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

void TextLogWidget::applyFilter()
{
    beginUpdate();
    for (TextLogWidgetLine *each : lines)
        each->setHidden(isLineFilteredOut(each));
    endUpdate(RecountHidden | UpdateScrollBars | MeasureWidth);
}

void TextLogWidget::pasteText(const QString &)
{
}

void TextLogWidget::paste()
{
    if (pasteAllowed)
        pasteText(QApplication::clipboard()->text());
}


void TextLogWidget::populateContextMenu(QMenu *menu)
{
    // The shared commands are in the registry of the main window the log sits in.
    Actions *registry = nullptr;
    for (QWidget *w = this; w && !registry; w = w->parentWidget())
        registry = w->findChild<Actions *>(QString(), Qt::FindDirectChildrenOnly);
    auto addGlobal = [menu, registry](const char *name) {
        if (registry)
            if (auto *action = qobject_cast<Q3Action *>(registry->actionByName(QLatin1String(name))))
                action->addTo(menu);
    };
    addGlobal("EditCopy");
    if (linkAt(pressed.y(), pressed.x()))
        addGlobal("EditCopyLink");
    addGlobal("EditPaste");
    menu->addAction(QIcon::fromTheme(QStringLiteral("edit-clear")), QStringLiteral("Clea&r"), this,
                    &TextLogWidget::clear);
    menu->addSeparator();
    addGlobal("EditSelectAll");
}

int TextLogWidget::visualColumn(TextLogWidgetLine *line, int index) const
{
    if (!line || !line->hasTabOrEscape())
        return index;
    const QString &text = line->text();
    const int end = qMin(index, text.size());
    int column = 0;
    for (int i = 0; i < end;) {
        if (text[i] == QLatin1Char('\t')) {
            column = nextTabStop(column, tabWidth);
            ++i;
        } else if (const int final = escapeParametersEnd(text, i, end); final >= 0) {
            if (final >= end)
                return column;
            i = final + 1;
        } else {
            ++column;
            ++i;
        }
    }
    return column;
}

int TextLogWidget::visualWidth(TextLogWidgetLine *line) const
{
    return visualColumn(line, line ? line->text().size() : 0);
}

int TextLogWidget::rawIndexAtColumn(TextLogWidgetLine *line, int column, bool exact) const
{
    if (!line || column < 1 || !line->hasTabOrEscape())
        return column;
    const QString &text = line->text();
    const int length = text.size();
    int i = 0, counted = 0;
    while (i < length && counted < column) {
        if (text[i] == QLatin1Char('\t')) {
            counted = nextTabStop(counted, tabWidth);
            ++i;
        } else if (const int final = escapeParametersEnd(text, i, length); final >= 0) {
            i = qMin(final + 1, length);
        } else {
            ++counted;
            ++i;
        }
    }
    return exact && counted != column ? -1 : i;
}

int TextLogWidget::lineHeight() const
{
    return fontMetrics().lineSpacing() + 1;
}

qreal TextLogWidget::characterWidth() const
{
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
}

int TextLogWidget::textLeft() const
{
    // Icons take one and a half rows' width.
    return lineIcons ? lineHeight() * 3 / 2 : 2;
}

int TextLogWidget::visibleRows() const
{
    return qMax(1, contentsRect().height() / lineHeight());
}

int TextLogWidget::visibleColumns() const
{
    return qMax(0, int((contentsRect().width() - textLeft()) / characterWidth()));
}

int TextLogWidget::indexAtRow(int row) const
{
    if (row < 0)
        return -1;
    if (hiddenLines == 0)
        return row < lineCount() ? row : -1;
    for (int i = 0, shown = 0; i < lineCount(); ++i)
        if (!line(i)->isHidden() && shown++ == row)
            return i;
    return -1;
}

int TextLogWidget::rowOfIndex(int index) const
{
    if (index < 0 || hiddenLines == 0)
        return index;
    int row = 0;
    for (int i = 0; i < index; ++i)
        row += line(i)->isHidden() ? 0 : 1;
    return row;
}

void TextLogWidget::updateScrollBar()
{
    vertical->setPageStep(visibleRows());
    vertical->setRange(0, qMax(0, visibleLineCount() - visibleRows()));
    horizontal->setPageStep(visibleColumns());
    horizontal->setRange(0, qMax(0, widest - visibleColumns()));
}

TextPosition TextLogWidget::positionAt(const QPoint &point, bool exact) const
{
    const int y = point.y() - contentsRect().top();
    const int row = (y < 0 ? y - lineHeight() : y) / lineHeight() + topRow();
    const qreal width = characterWidth();
    const int x = point.x() - contentsRect().left() - textLeft();
    const int column = int((0.5 * width + (x < 0 ? std::floor(x - width) : x)) / width) + firstColumn;
    int index = row < 0 ? 0 : indexAtRow(row);
    if (index < 0)
        index = qMax(0, lineCount() - 1);
    return TextPosition(rawIndexAtColumn(line(index), column, exact), index);
}

void TextLogWidget::ensureVisible(const TextPosition &position, int margin)
{
    const int column = visualColumn(line(position.y()), position.x());
    if (column < firstColumn)
        setLeftColumn(column);
    else if (column >= firstColumn + visibleColumns())
        setLeftColumn(column + margin - visibleColumns());
    const int row = rowOfIndex(position.y());
    if (row < topRow())
        vertical->setValue(row);
    else if (row >= topRow() + visibleRows())
        vertical->setValue(row + 1 - visibleRows());
}

TextLogWidgetLineAnnotation *TextLogWidget::linkAt(int lineIndex, int column) const
{
    TextLogWidgetLine *found = line(lineIndex);
    if (!highlight || !found)
        return nullptr;
    // The scan marks the links on first use.
    std::unique_ptr<QList<TextLogWidgetLineAnnotation *>> links(found->linkRanges());
    return TextLogWidgetLine::annotationAt(found, 1u << TextLogWidgetLine::LinkKind, column);
}

Qt::CursorShape TextLogWidget::mouseCursorAt(Qt::KeyboardModifiers modifiers, int line, int column) const
{
    return modifiers == Qt::ControlModifier && linkAt(line, column) ? Qt::PointingHandCursor : Qt::IBeamCursor;
}

QString TextLogWidget::toolTipAt(int lineIndex, int column) const
{
    const TextLogWidgetLineAnnotation *link = linkAt(lineIndex, column);
    if (!link)
        return QString();
    return QStringLiteral("<p>") + line(lineIndex)->annotationText(*link) + QStringLiteral("<br/>")
           + QTx::controlKeyName() + QStringLiteral(" + click to follow link</p>");
}

bool TextLogWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const TextPosition position = positionAt(help->pos(), true);
    const QString tip = toolTipAt(position.y(), position.x());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void TextLogWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateContentsMargins();
}

void TextLogWidget::wheelEvent(QWheelEvent *event)
{
    // With Ctrl a notch turns a page, without it scrolls four rows.
    const int delta = event->angleDelta().y();
    if (const int sideways = event->angleDelta().x(); sideways != 0 && delta == 0)
        setLeftColumn(firstColumn - sideways / 120);
    else if (delta != 0 && (event->modifiers() & Qt::ControlModifier))
        vertical->setValue(topRow() + (delta < 0 ? visibleRows() : -visibleRows()));
    else
        vertical->setValue(vertical->value() - delta / 30);
    event->accept();
}

void TextLogWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Find))
        find();
    else if (event->matches(QKeySequence::FindNext))
        findNext();
    else if (event->matches(QKeySequence::FindPrevious))
        findPrev();
    else if (event->key() == Qt::Key_PageUp)
        vertical->setValue(topRow() - visibleRows());
    else if (event->key() == Qt::Key_PageDown)
        vertical->setValue(topRow() + visibleRows());
    else if (event->matches(QKeySequence::MoveToStartOfDocument))
        vertical->setValue(0);
    else if (event->matches(QKeySequence::MoveToEndOfDocument))
        vertical->setValue(vertical->maximum());
    else
        QWidget::keyPressEvent(event);
}

void TextLogWidget::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new CorvelPopupMenu(this, "text-log-context-menu");
    populateContextMenu(menu);
    clearShortcuts(menu);
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
    menu->exec(event->globalPos());
    delete menu;
}

void TextLogWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), terminalColor(9, false));
    const QRect area = contentsRect();
    const int height = lineHeight();
    paintCursor(painter);
    int index = indexAtRow(topRow());
    for (int top = area.top(); index >= 0 && top <= event->rect().bottom(); top += height) {
        TextLogWidgetLine *row = line(index);
        if (lineIcons)
            if (const QPixmap *icon = row->icon())
                painter.drawPixmap(QRect(2, top, height, height), *icon);
        painter.save();
        // Columns scrolled off to the left stay out of the icon margin.
        painter.setClipRect(QRect(area.left() + textLeft(), top, area.width() - textLeft(), height));
        paintLine(painter, index, top);
        painter.restore();
        if (row == marked) {
            painter.setPen(palette().color(QPalette::Highlight));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(area.left(), top, area.width() - 1, height - 1));
        }
        do
            ++index;
        while (index < lineCount() && line(index)->isHidden());
        if (index >= lineCount())
            break;
    }
    if (!status.isEmpty() && visibleLineCount() == 0)
        FillStyle(0x0F21).paintText(&painter, status, font(), area, Qt::AlignCenter, -1, 15, 10, 8, 0);
}

bool TextLogWidget::selectedRange(int index, int &from, int &to) const
{
    const TextPosition start = selectionStart(), stop = selectionStop();
    if (!hasSelection() || !showsSelection() || index < start.y() || index > stop.y())
        return false;
    from = index == start.y() ? start.x() : 0;
    to = index == stop.y() ? stop.x() : INT_MAX;
    return from < to;
}

// Runs of equal rendition, tabs as spaces and escape sequences applied; links in the link colour.
void TextLogWidget::paintLine(QPainter &painter, int index, int top)
{
    TextLogWidgetLine *line = this->line(index);
    int selectedFrom = 0, selectedTo = 0;
    const bool anySelected = selectedRange(index, selectedFrom, selectedTo);
    bool selected = false;
    std::unique_ptr<QList<TextLogWidgetLineAnnotation *>> links(highlight ? line->linkRanges() : nullptr);
    const QString &text = line->text();
    const qreal width = characterWidth();
    const int height = lineHeight();
    const int baseline = top + fontMetrics().ascent();
    const qreal left = contentsRect().left() + textLeft() - firstColumn * width;
    TextAttributes attributes = line->startAttributes();
    QString run;
    int runColumn = 0, column = 0, nextLink = 0;
    bool inLink = false;
    auto flush = [&] {
        if (!run.isEmpty()) {
            painter.setFont(font());
            applyAttributes(painter, attributes, selected, inLink);
            if (inLink) {
                QFont look = painter.font();
                look.setUnderline(true);
                painter.setFont(look);
            }
            const QRectF box(left + runColumn * width, top, run.size() * width, height);
            if (attributes != TextAttributesDefault || selected)
                painter.fillRect(box, painter.background());
            painter.drawText(QPointF(box.left(), baseline), run);
        }
        run.clear();
        runColumn = column;
    };
    for (int i = 0; i < text.size();) {
        if (anySelected && selected != (i >= selectedFrom && i < selectedTo)) {
            flush();
            selected = !selected;
        }
        if (links) {
            while (nextLink < links->size() && i >= links->at(nextLink)->start + links->at(nextLink)->length)
                ++nextLink;
            const bool linkNow = nextLink < links->size() && i >= links->at(nextLink)->start;
            if (linkNow != inLink) {
                flush();
                inLink = linkNow;
            }
        }
        if (text[i] == QLatin1Char('\t')) {
            const int stop = nextTabStop(column, tabWidth);
            run += QString(stop - column, QLatin1Char(' '));
            column = stop;
            ++i;
        } else if (const int final = escapeParametersEnd(text, i, text.size()); final >= 0) {
            flush();
            applyEscapeSequences(text.mid(i, final + 1 - i), attributes);
            i = final + 1;
        } else {
            run += text[i];
            ++column;
            ++i;
        }
    }
    flush();
    // A selection that goes on to the next line fills the rest of the row.
    if (anySelected && selectedTo == INT_MAX) {
        applyAttributes(painter, attributes, true, false);
        const qreal x = left + column * width;
        painter.fillRect(QRectF(x, top, qMax(0.0, contentsRect().right() + 1 - x), height), painter.background());
    }
}
