/*
 * Draws a scrolling log whose lines carry their colours and styles as escape sequences inside the
 * text. Raw positions (character index, line index) count escape sequences and hidden lines, while
 * visual ones (cell column, shown row) do not; visualColumn, visualRow and their inverses convert
 * between them for the mouse, scrolling and painting. paintEvent walks the rows on screen through
 * paintLine and paintText, which cut a line into runs of one look for applyAttributes and
 * paintTextRun. The cell counts come from font, margin and size, so a change to one of these
 * measures them again.
 */
#include "TextLogWidget.h"


#include <base/core/FileNameClasses.h>
#include <base/core/HostQueries.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GuiSettings.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/clipboard/CorvelClipboard.h>
#include <gui/edits/SearchBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Action.h>
#include <gui/schemes/SchemeColors.h>
#include <settings/ColorSchemes.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>
#include <memory>

namespace {

const QChar escape(27);

// For ESC '[' at `at` (the '[' before `end`): the index after the digits and ';' that follow; the
// one character there ends the sequence. -1 when no sequence starts at `at`. The plain text also
// takes other numeric characters ('²' and the like) as parameters; columns count only digits.
int escapeParametersEnd(const QString &text, int at, int end, bool anyNumber = false)
{
    if (text[at] != escape || at + 1 >= end || text[at + 1] != QLatin1Char('['))
        return -1;
    int i = at + 2;
    while (i < end && ((anyNumber ? text[i].isNumber() : text[i].isDigit()) || text[i] == QLatin1Char(';')))
        ++i;
    // In ESC[31m at index 0 this is 4, the place of the 'm'. It equals `end` when the text stops
    // before the final character, so callers check for that before they read there.
    return i;
}

// Moves on by at least one cell: with a width of 8, column 3 goes to 8 and column 8 to 16. The
// width must not be zero.
int nextTabStop(int column, int tabWidth)
{
    return tabWidth * (column / tabWidth + 1);
}

// A colour index with its bright flag set to `bright`, or with `rgb` an RGB value, which leaves the
// bright flag as it was.
void setColor(TextAttributes &attributes, bool background, quint64 value, bool bright, bool rgb)
{
    const int shift = background ? TextAttribute::BackgroundShift : 0;
    const quint64 brightBit = background ? TextAttribute::BrightBackground : TextAttribute::BrightForeground;
    const quint64 rgbBit = background ? TextAttribute::RgbBackground : TextAttribute::RgbForeground;
    // The RGB flag is cleared in both cases, so an index that follows an RGB value is not read as
    // one.
    attributes &= ~((TextAttribute::ForegroundMask << shift) | (rgb ? 0 : brightBit) | rgbBit);
    attributes |= (value & TextAttribute::ForegroundMask) << shift;
    if (bright)
        attributes |= brightBit;
    if (rgb)
        attributes |= rgbBit;
}

// Takes a component from 0 to 5; 1 gives 95 and 5 gives 255.
int cubeLevel(int component)
{
    return component == 0 ? 0 : 40 * component + 55;
}

// A 256-colour index into the word.
void setIndexedColor(TextAttributes &attributes, bool background, int n)
{
    // Indexes 0 to 7 and 8 to 15 are the same eight colours, the second group with the bright
    // flag. A number outside 0 to 255 matches no branch and leaves the colour alone.
    if (n >= 0 && n <= 7) {
        setColor(attributes, background, quint64(n), false, false);
    } else if (n >= 8 && n <= 15) {
        setColor(attributes, background, quint64(n - 8), true, false);
    } else if (n >= 16 && n <= 231) {
        // The index is a three-digit number in base 6. For 208, m is 192, its digits are 5, 2 and
        // 0, and the colour is 255, 135, 0.
        const int m = n - 16;
        setColor(attributes, background,
                 quint64(cubeLevel(m / 36)) << 16 | quint64(cubeLevel((m / 6) % 6)) << 8 | quint64(cubeLevel(m % 6)),
                 false, true);
    } else if (n >= 232 && n <= 255) {
        // The greys run from 8 at index 232 to 238 at index 255.
        const quint64 grey = quint64((n - 232) * 10 + 8);
        setColor(attributes, background, grey << 16 | grey << 8 | grey, false, true);
    }
}

} // namespace

// Drops each sequence together with its final character, whatever that character is. An ESC
// without '[' after it stays in the result.
QString stripEscapeSequences(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int final = escapeParametersEnd(text, i, text.size(), true);
        if (final >= 0) {
            // A sequence cut off by the end of the text puts i one past the size, which ends the
            // loop and drops the fragment.
            i = final + 1;
        } else {
            plain += text[i];
            ++i;
        }
    }
    return plain;
}

TextLogWidgetScrollBar::TextLogWidgetScrollBar(Qt::Orientation orientation, TextLogWidget *log)
    : CorvelScrollBar(orientation, log, nullptr)
{
    // Without a cursor of its own the bar would take over the log's I-beam.
    setCursor(Qt::ArrowCursor);
}

TextLogWidgetVerticalScrollBar::TextLogWidgetVerticalScrollBar(TextLogWidget *log)
    : TextLogWidgetScrollBar(Qt::Vertical, log), log(log)
{
    setFixedWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TextLogWidgetVerticalScrollBar::setShowCursorMarker(bool on)
{
    cursorMarker = on;
    update();
}

TextLogWidgetHorizontalScrollBar::TextLogWidgetHorizontalScrollBar(TextLogWidget *log)
    : TextLogWidgetScrollBar(Qt::Horizontal, log)
{
    setFixedHeight(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TextLogWidgetVerticalScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!log->showScrollBarMarkers())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const int shown = log->visibleLineCount();
    // One shown line gives no finite scale: neither markers nor the cursor line.
    if (shown == 1)
        return;
    // Spreads the first to the last shown row over the whole groove: 101 rows on 200 pixels are 2
    // pixels apart, and the last lands at 200.
    const double perRow = double(groove.height()) / double(shown - 1);
    QPainter painter(this);
    if (cursorMarker) {
        // The cursor's line index is turned into a shown row first, because hidden lines take no
        // space on the bar. The minimum holds the line at the foot of the groove.
        const int y = qMin(groove.top() + int(log->visualRow(log->cursorPosition().y()) * perRow),
                           groove.top() + groove.height());
        painter.setPen(schemeTextColor(log));
        painter.drawLine(0, y, width() - 1, y);
    }
    QPixmap markers;
    int row = 0;
    for (int i = 0; i < log->lineCount(); ++i) {
        const TextLogWidgetLine *line = log->line(i);
        if (line->isHidden())
            continue;
        const QColor color = line->markerColor();
        if (color.isValid()) {
            // The pixmap is made for the first line that has a marker colour, so a log without
            // markers costs none. Collecting the markers there lets the opacity below apply once
            // to them all.
            if (markers.isNull()) {
                markers = QPixmap(groove.size());
                markers.fill(Qt::transparent);
            }
            QPainter onto(&markers);
            CorvelScrollBar::paintMarker(&onto, int(row * perRow), color, groove.width() / 2.0);
        }
        // Counts shown lines only, which keeps the markers on the same scale as the cursor line.
        ++row;
    }
    if (!markers.isNull()) {
        painter.setOpacity(0.75);
        painter.drawPixmap(groove.topLeft(), markers);
    }
}

TextLogWidget::TextLogWidget(QWidget *parent, const char *name)
    : QWidget(parent), vertical(new TextLogWidgetVerticalScrollBar(this)),
      horizontal(new TextLogWidgetHorizontalScrollBar(this)), corner(new QFrame(this))
{
    // The shared list font, in a fixed pitch: text is laid out in character cells, and a
    // proportional font would draw each run over or apart from the next.
    setTextFont(fixedPitchFont(*listViewFont()));
    if (name)
        setObjectName(QLatin1String(name));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Qt no longer clears the background before a paint event, so the rows have to be filled out
    // to the right edge, as the last flush in paintText does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(vertical, &QScrollBar::valueChanged, this, &TextLogWidget::verticalScrollBarValueChanged);
    // These values hold until updateScrollBars works them out from the widest line.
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
    clear();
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

// Takes one parameter and keeps in `state` what the next one means: 0 is a plain code, 1 and 2
// follow 38 and 48, 3 and 4 await a colour index, 5 to 7 the red, green and blue of the
// foreground, 8 to 10 those of the background. So 38;2;255;0;0 passes through 1, 5, 6, 7 and back
// to 0. The result is nonzero when the word changed, except that the RGB steps return a fixed 1
// for red and 0 for the other two.
int TextLogWidget::applySgrParameter(TextAttributes &attributes, const QString &parameter, int &state)
{
    // An empty parameter converts to 0, so ESC[m resets the rendition just as ESC[0m does.
    const int n = parameter.toInt();
    const TextAttributes before = attributes;
    switch (state) {
    case 1:
    case 2:
        // After 38 or 48, a 2 announces an RGB value and a 5 an index; any other number is used up
        // and ends the extended colour.
        state = n == 2 ? (state == 1 ? 5 : 8) : n == 5 ? (state == 1 ? 3 : 4) : 0;
        return 0;
    case 3:
    case 4:
        setIndexedColor(attributes, state == 4, n);
        state = 0;
        return attributes != before;
    case 5:
    case 8:
        // Red replaces the whole old colour, leaving green and blue at zero until their own
        // parameters arrive. Each component keeps its low eight bits, so 300 counts as 44.
        setColor(attributes, state == 8, quint64(n & 0xff) << 16, false, true);
        ++state;
        return 1;
    case 6:
    case 9: {
        const int shift = state == 9 ? TextAttribute::BackgroundShift : 0;
        // Only the green byte is replaced, so the red set one step earlier survives.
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
    // Code 0 drops all colours and styles at once. Codes 90 to 97 select the same indexes as 30 to
    // 37 but set the bright flag, which the lower range clears. A code not listed changes nothing.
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

// Brings a rendition forward over a piece of text. Only sequences ending in 'm' have an effect;
// others are skipped whole.
void TextLogWidget::applyEscapeSequences(const QString &text, TextAttributes &attributes)
{
    for (int i = 0; i < text.size(); ++i) {
        const int final = escapeParametersEnd(text, i, text.size());
        if (final < 0)
            continue;
        if (final >= text.size())
            return;
        if (text[final] == QLatin1Char('m')) {
            // Starts at 0 for each sequence, so a 38 left without its colour does not change how
            // the next sequence is read. In ESC[1;31m the final index is 6 and mid takes the four
            // characters "1;31".
            int state = 0;
            for (const QString &parameter : text.mid(i + 2, final - i - 2).split(QLatin1Char(';')))
                applySgrParameter(attributes, parameter, state);
        }
        // The loop's own increment then steps past the final character.
        i = final;
    }
}

// Turns a rendition into the painter's pen, background and font. The background is only stored
// here; paintTextRun fills with it.
void TextLogWidget::applyAttributes(QPainter &painter, TextAttributes attributes, bool selected, bool inLink) const
{
    const bool bold = attributes & TextAttribute::Bold;
    // Bold also picks the bright variant of an indexed colour, while an RGB colour is used as
    // given.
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
            // Without a valid selection colour the selection is shown by inverting: white on black
            // becomes black on white. Inverting also clears the alpha byte, hence the OR that
            // makes the colour opaque again. An RGB foreground keeps its colour.
            brush = QColor(~background.rgb() | 0xff000000u);
            if (!(attributes & TextAttribute::RgbForeground))
                pen = QColor(~foreground.rgb() | 0xff000000u);
        }
    }
    // Comes after the selection, so a link keeps the link colour even when it is selected.
    if (inLink) {
        const QColor link = ColorSchemes::instance().currentScheme().entries[ColorScheme::Link].color;
        pen = link.isValid() ? link : palette().color(QPalette::Link);
    }
    painter.setPen(pen);
    painter.setBackground(brush);
    QFont look = painter.font();
    // Starts from the font already in the painter, which flush has just set to the widget's own,
    // so no style is left over from the run before.
    look.setWeight(bold ? 75 : 50);
    look.setUnderline(attributes & TextAttribute::Underline);
    look.setItalic(attributes & TextAttribute::Italic);
    painter.setFont(look);
}

// Drops the text, so with this class alone paste() has no effect even when pasteAllowed is set.
void TextLogWidget::pasteText(const QString &)
{
}

void TextLogWidget::paste()
{
    if (pasteAllowed)
        pasteText(CorvelClipboard::instance()->text());
}


void TextLogWidget::populateContextMenu(QMenu *menu)
{
    // The shared commands are in the registry of the main window the log sits in.
    Actions *registry = nullptr;
    // Climbs from the log through its ancestors and looks only at direct children, so the nearest
    // registry wins. When none is found, addGlobal adds nothing and the menu is left with Clear.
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
    menu->addAction(catalogueIcon("ClearAllLines"), QStringLiteral("Clea&r"), this,
                    &TextLogWidget::clear);
    menu->addSeparator();
    addGlobal("EditSelectAll");
}

// Gives the cell column at which a raw index is drawn. In "a<tab>b" with a tab width of 8, index 1
// is column 1, index 2 is column 8 and index 3 is column 9. A line without tabs or escapes returns
// the index as it is, even past its end.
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
            // The index lies inside this sequence, which has no width, so the column is the one
            // before it.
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

// The inverse of visualColumn. A column inside a tab gives the index after the tab, and one past
// the end gives the text length; with `exact` both give -1. In "a<tab>b" with width 8, column 4
// gives 2, or -1 when exact. Without a line, tabs or escapes the column comes back unchanged, so
// the result can lie past the text.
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
    // A fractional width: rounding it to whole pixels would add up to a visible shift along a long
    // line.
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
}

void TextLogWidget::setTextFont(const QFont &font)
{
    setFont(font);
    updateLeftMargin();
}

void TextLogWidget::updateLeftMargin()
{
    // With icons the margin is one and a half line heights, so a height of 16 gives 24 pixels.
    leftMargin = lineIcons ? lineHeight() + lineHeight() / 2 : 2;
    // A new font or margin changes how many cells the same size shows.
    if (rowsShown >= 0) {
        measureVisibleCells();
        updateScrollBars();
    }
    update();
}

void TextLogWidget::measureVisibleCells()
{
    const QRect area = contentsRect();
    // Counts whole rows only: 205 pixels at 16 a row are 12. paintEvent still draws the row cut
    // off at the bottom.
    rowsShown = area.height() / lineHeight();
    columnsShown = int((area.width() - textLeft()) / characterWidth());
}

int TextLogWidget::lineIndexOfRow(int row) const
{
    if (!hasHiddenLines())
        return row;
    for (int i = 0, shown = 0; i < lineCount(); ++i)
        if (!line(i)->isHidden() && shown++ == row)
            return i;
    // Rows below the last line map to indexes from lineCount() on: in that same example, row 3
    // gives 4. Callers take such an index as "no line".
    return row + hiddenLines;
}

int TextLogWidget::visualRow(int lineIndex) const
{
    if (lineIndex < 0 || !hasHiddenLines())
        return lineIndex;
    int row = 0;
    // A hidden line gets the row of the next shown one, and indexes past the last line count as
    // shown.
    for (int i = 0; i < lineIndex; ++i)
        row += i < lineCount() && line(i)->isHidden() ? 0 : 1;
    return row;
}

QPoint TextLogWidget::visualPosition(const TextPosition &position) const
{
    return QPoint(visualColumn(line(position.y()), position.x()), visualRow(position.y()));
}

void TextLogWidget::updateScrollBars()
{
    vertical->setPageStep(visibleRows());
    vertical->setRange(0, lastTopRow());
    // A move made while the range was short of the new lines shows once the range has them.
    const QSignalBlocker quiet(vertical);
    // Quiet because the position comes from the log itself and need not return through
    // verticalScrollBarValueChanged.
    vertical->setValue(firstRow);
    horizontal->setPageStep(visibleColumns());
    // A widest line of 120 cells in a view of 80 gives a range of 0 to 40.
    horizontal->setRange(0, qMax(0, widest - visibleColumns()));
}

// Maps a widget point to a character index (x) and a line index (y). Points above the text go to
// the first line and points below it to the last.
TextPosition TextLogWidget::positionAt(const QPoint &point, bool exact) const
{
    const int y = point.y() - contentsRect().top();
    // Integer division rounds towards zero, so without the shift a point just above the area would
    // count as in the top row: at a height of 16, y = -1 becomes -17 / 16 = -1.
    const int row = (y < 0 ? y - lineHeight() : y) / lineHeight() + topLine();
    const qreal width = characterWidth();
    const int x = point.x() - contentsRect().left() - textLeft();
    // Half a cell is added so that the nearer edge of a character wins: with 8-pixel cells, x = 11
    // gives column 1 and x = 13 gives column 2.
    const int column = int((0.5 * width + (x < 0 ? std::trunc(x - width) : x)) / width) + firstColumn;
    int index = row < 0 ? 0 : lineIndexOfRow(row);
    if (index >= lineCount())
        index = qMax(0, lineCount() - 1);
    return TextPosition(rawIndexAtColumn(line(index), column, exact), index);
}

void TextLogWidget::ensureVisible(const TextPosition &position, int margin)
{
    // Until then the view has no final size; the first paint brings the cursor into view.
    if (!paintedOnce)
        return;
    // Scrolls only when the position is outside the view, and then just far enough. Column 100 in
    // a view of 80 with a margin of 5 moves the left column to 25; row 30 in a view of 24 rows
    // moves the top to 7.
    const int column = visualColumn(line(position.y()), position.x());
    if (column < firstColumn)
        setLeftColumn(column);
    else if (column >= firstColumn + visibleColumns())
        setLeftColumn(column + margin - visibleColumns());
    const int row = visualRow(position.y());
    if (row < topLine())
        setTopLine(row);
    else if (row >= topLine() + visibleRows())
        setTopLine(row + 1 - visibleRows());
}

TextLogWidgetLineAnnotation *TextLogWidget::linkAt(int lineIndex, int column) const
{
    TextLogWidgetLine *found = line(lineIndex);
    if (!highlight || !found)
        return nullptr;
    // The scan marks the links on first use.
    std::unique_ptr<QList<TextLogWidgetLineAnnotation *>> links(found->linkRanges());
    // The list above is held only to be freed, and freeing it leaves the annotations alone. The
    // mask limits the search to links.
    return TextLogWidgetLine::annotationAt(found, 1u << TextLogWidgetLine::LinkKind, column);
}

QCursor TextLogWidget::mouseCursorAt(Qt::KeyboardModifiers modifiers, int line, int column) const
{
    // The modifiers must be Control alone; with Shift held as well the I-beam stays.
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
    // A font set past setTextFont moves the margin too.
    if (event->type() == QEvent::FontChange)
        updateLeftMargin();
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const TextPosition position = positionAt(help->pos(), true);
    const QString tip = line(position.y()) ? toolTipAt(position.y(), position.x()) : QString();
    // Hides a tip that is still up from a link the mouse has left.
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        // The tip stays while the mouse is on the row.
        const int top = lineHeight() * (visualRow(position.y()) - topLine());
        QToolTip::showText(help->globalPos(), tip, this, QRect(0, top, width(), lineHeight()));
    }
    event->accept();
    return true;
}

void TextLogWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    measureVisibleCells();
    updateContentsMargins();
    // A log that follows its output keeps its last line in view when its pane is made smaller.
    if (autoScrollOn && atEnd)
        setTopLine(lastTopRow());
}

void TextLogWidget::wheelEvent(QWheelEvent *event)
{
    // With Ctrl a notch turns a page, without it scrolls four rows.
    const int delta = event->angleDelta().y();
    // Sideways movement counts only when there is no vertical part, so a slanted gesture scrolls
    // up or down. A full 120 units move one column.
    if (const int sideways = event->angleDelta().x(); sideways != 0 && delta == 0) {
        beginUpdate();
        setLeftColumn(firstColumn - sideways / 120);
        endUpdate(0);
    } else if (delta != 0 && (event->modifiers() & Qt::ControlModifier)) {
        delta < 0 ? pageDown() : pageUp();
    } else {
        beginUpdate();
        setTopLine(topLine() - delta / 30);
        endUpdate(0);
    }
    event->accept();
}

void TextLogWidget::keyPressEvent(QKeyEvent *event)
{
    // The event stays ignored, so the key also reaches the parent; subclasses add their keys.
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_PageUp)
        pageUp();
    else if (event->key() == Qt::Key_PageDown)
        pageDown();
}

void TextLogWidget::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new CorvelPopupMenu(this, "text-log-context-menu");
    populateContextMenu(menu);
    clearShortcuts(menu);
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
    // exec returns only once the menu has closed, so the menu can be deleted right after it.
    menu->exec(event->globalPos());
    delete menu;
}

void TextLogWidget::paintEvent(QPaintEvent *event)
{
    // A log filled before it was shown opens at its end.
    if (!paintedOnce) {
        paintedOnce = true;
        if (autoScrollOn)
            ensureCursorVisible();
    }
    QPainter painter(this);
    // Kept in a member because meetsPaintArea tests each row against it while the row is painted.
    paintArea = event->rect();
    const QRect area = contentsRect();
    const int height = lineHeight();
    const QPoint cursorAt = cursorPoint();
    // Rows below the last line keep the rendition the last line ended in.
    TextAttributes carried = TextAttributesDefault;
    int index = lineIndexOfRow(topLine());
    // Starts at the top of the contents even when only lower rows need paint, so that `index` and
    // `carried` are right when those are reached; meetsPaintArea keeps the others from drawing.
    for (int top = area.top(); top <= area.bottom() && top <= paintArea.bottom(); top += height) {
        paintLine(painter, index, top, cursorAt, carried);
        do
            ++index;
        while (index < lineCount() && line(index)->isHidden());
    }
    if (!status.isEmpty() && visibleLineCount() == 0)
        FillStyle(0x0F21).paintText(&painter, status, font(), area, Qt::AlignCenter, -1, 15, 10, 8, 0);
}

// Runs of equal rendition, tabs as spaces and escape sequences applied; links in the link colour.
void TextLogWidget::paintLine(QPainter &painter, int index, int top, const QPoint &cursorAt, TextAttributes &attributes)
{
    // Null below the last line; the row is then painted as empty, with margin and background.
    TextLogWidgetLine *line = this->line(index);
    const QRect area = contentsRect();
    const int height = lineHeight();
    if (textLeft() > 0 && meetsPaintArea(top)) {
        painter.fillRect(QRect(area.left(), top, textLeft(), height), palette().base());
        // The icon at its own size, centred in the margin cell.
        if (const QPixmap *icon = line && lineIcons ? line->icon() : nullptr)
            painter.drawPixmap(area.left() + (textLeft() - icon->width()) / 2, top + (height - icon->height()) / 2,
                               *icon);
    }
    // Saving here keeps the clip and this row's font and colours from reaching the next row.
    painter.save();
    // Columns scrolled off to the left stay out of the icon margin.
    painter.setClipRect(QRect(area.left() + textLeft(), top, area.width() - textLeft(), height));
    paintText(painter, line, index, top, cursorAt, attributes);
    painter.restore();
    if (line && line == marked && meetsPaintArea(top)) {
        painter.save();
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        painter.setBrush(Qt::NoBrush);
        painter.setOpacity(0.2);
        painter.drawRect(QRect(QPoint(area.left(), top), QPoint(area.left() + area.width() - 2, top + height - 2)));
        painter.restore();
    }
}

// The rectangle's bottom is its last pixel, so it is compared inclusively. A row at 32 with height
// 16 covers 32 to 47: an area starting at 47 meets it, one starting at 48 does not.
bool TextLogWidget::meetsPaintArea(int top) const
{
    return paintArea.top() < top + lineHeight() && top <= paintArea.bottom();
}

// Collects characters into `run` and flushes it whenever selection, link or rendition is about to
// change. flush reads those three as they stand, so it has to come before the change.
void TextLogWidget::paintText(QPainter &painter, TextLogWidgetLine *line, int index, int top, const QPoint &cursorAt,
                              TextAttributes &attributes)
{
    // Only lines the selection meets change state while the characters are walked.
    const bool anySelected = hasSelection() && showsSelection() && index >= selectionStart().y() &&
                             index <= selectionStop().y();
    bool selected = false;
    std::unique_ptr<QList<TextLogWidgetLineAnnotation *>> links(highlight && line ? line->linkRanges() : nullptr);
    static const QString none;
    const QString &text = line ? line->text() : none;
    // Starts left of the view by the scrolled columns, 80 pixels for 10 columns of 8; the clip set
    // in paintLine hides that part.
    qreal x = contentsRect().left() + textLeft() - firstColumn * characterWidth();
    // Each line knows the rendition it begins in, so painting can start at any line. Without a
    // line the caller's value stays.
    if (line)
        attributes = line->startAttributes();
    QString run;
    int column = 0, nextLink = 0;
    bool inLink = false;
    auto flush = [&](bool fill) {
        if (run.isEmpty() && !fill)
            return;
        painter.setFont(font());
        applyAttributes(painter, attributes, selected, inLink);
        paintTextRun(painter, run, x, top, cursorAt, fill);
        run.clear();
    };
    for (int i = 0; i < text.size();) {
        if (anySelected && selected != isInSelection(TextPosition(i, index))) {
            flush(false);
            selected = !selected;
        }
        if (links) {
            // nextLink only moves forward, which relies on the links being in order of their
            // start.
            while (nextLink < links->size() && i >= links->at(nextLink)->start + links->at(nextLink)->length)
                ++nextLink;
            const bool linkNow = nextLink < links->size() && i >= links->at(nextLink)->start;
            if (linkNow != inLink) {
                flush(false);
                inLink = linkNow;
            }
        }
        if (text[i] == QLatin1Char('\t')) {
            const int stop = nextTabStop(column, tabWidth);
            // A tab at column 3 with a width of 8 adds five spaces, the same stops that
            // visualColumn counts.
            run += QString(stop - column, QLatin1Char(' '));
            column = stop;
            ++i;
        } else if (const int final = escapeParametersEnd(text, i, text.size()); final >= 0) {
            flush(false);
            // The piece includes the final character, without which applyEscapeSequences would
            // change nothing.
            applyEscapeSequences(text.mid(i, final + 1 - i), attributes);
            i = final + 1;
        } else {
            run += text[i];
            ++column;
            ++i;
        }
    }
    flush(false);
    // A selection that goes on to the next line fills the rest of the row.
    selected = anySelected && isInSelection(TextPosition(text.size(), index));
    inLink = false;
    // Fills from the end of the text to the right edge in the last rendition, even with an empty
    // run; the space there belongs to no link.
    flush(true);
}

// Draws one run and moves `x` to its end for the next. With `fill` the background reaches to the
// right edge instead.
void TextLogWidget::paintTextRun(QPainter &painter, const QString &run, qreal &x, int top, const QPoint &cursorAt,
                                 bool fill)
{
    const QRect area = contentsRect();
    const int height = lineHeight();
    const qreal cell = characterWidth();
    const qreal width = fill ? area.left() + area.width() - x : run.size() * cell;
    // Leaving `x` unmoved does no harm for a row outside the paint area, as all runs of the row
    // share `top` and return here too.
    if (width <= 0 || !meetsPaintArea(top))
        return;
    painter.fillRect(QRectF(x, top, width, height), painter.background());
    // The cursor's cell starts at a whole pixel, as the cursor point does.
    if (cursorAt.y() == top && cursorAt.x() >= std::floor(x) && cursorAt.x() < std::floor(x + width)) {
        // The cursor is drawn between background and text, so a character still shows on top of a
        // block cursor.
        const int w = qMax(1, int(cell));
        const QBrush text = palette().text();
        switch (cursorShape) {
        case BlockCursor:
            painter.fillRect(cursorAt.x(), top, w, height, text);
            break;
        case BarCursor:
            painter.fillRect(cursorAt.x(), top, 2, height, text);
            break;
        case UnderlineCursor:
            painter.fillRect(cursorAt.x(), top + height - 2, w, 2, text);
            break;
        case ProgressDotsCursor:
            if (phase > 0)
                painter.drawText(QPointF(cursorAt.x(), top + fontMetrics().ascent()), QString(phase, QLatin1Char('.')));
            break;
        }
    }
    // drawText places the baseline, so the ascent is added to the row's top.
    painter.drawText(QPointF(x, top + fontMetrics().ascent()), run);
    x += width;
}
