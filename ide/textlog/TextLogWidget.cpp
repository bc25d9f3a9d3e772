#include "TextLogWidget.h"

#include <base/core/HostQueries.h>
#include <gui/groups/ShellHost.h>
#include <gui/schemes/SchemeColors.h>
#include <settings/ColorSchemes.h>

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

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

} // namespace

TextLogWidget::TextLogWidget(QWidget *parent) : QWidget(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TextLogWidget::terminalColor(int index, bool bright) const
{
    return terminalSchemeColor(this, index, bright);
}

QColor TextLogWidget::selectionColor() const
{
    return schemeSelectionColor(this);
}

TextLogWidgetLine *TextLogWidget::line(int index) const
{
    return index >= 0 && index < lines.size() ? lines[index] : nullptr;
}

QString TextLogWidget::lineText(int index) const
{
    const TextLogWidgetLine *found = line(index);
    return found ? found->text() : QString();
}

TextLogWidgetLine *TextLogWidget::createLine(const QString &text)
{
    return new TextLogWidgetLine(text);
}

void TextLogWidget::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    emit textAppended(text);
    const QStringList pieces = text.split(QLatin1Char('\n'));
    if (lines.isEmpty())
        lines.append(createLine(QString()));
    lines.last()->setText(lines.last()->text() + pieces.first());
    for (int i = 1; i < pieces.size(); ++i)
        lines.append(createLine(pieces[i]));
    update();
}

void TextLogWidget::clear()
{
    lines.deleteAll();
    update();
}

void TextLogWidget::setHighlightLinks(bool on)
{
    highlight = on;
    update();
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

QPoint TextLogWidget::positionAt(const QPoint &point) const
{
    const int row = point.y() / lineHeight();
    const int column = qMax(0, int(std::floor((point.x() - leftMargin) / characterWidth())));
    return QPoint(rawIndexAtColumn(line(row), column, false), row);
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
    const QPoint position = positionAt(help->pos());
    const QString tip = toolTipAt(position.y(), position.x());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void TextLogWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = positionAt(event->pos());
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton
        && event->modifiers() == Qt::ControlModifier)
        if (const TextLogWidgetLineAnnotation *link = linkAt(position.y(), position.x())) {
            ShellHost::current()->focusURL(line(position.y())->annotationText(*link));
            return;
        }
    QWidget::mousePressEvent(event);
}

void TextLogWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = positionAt(event->pos());
    setCursor(mouseCursorAt(event->modifiers(), position.y(), position.x()));
    QWidget::mouseMoveEvent(event);
}

void TextLogWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), terminalColor(9, false));
    const int height = lineHeight();
    const int first = qMax(0, event->rect().top() / height);
    for (int row = first; row < lines.size() && row * height <= event->rect().bottom(); ++row)
        paintLine(painter, lines[row], row * height);
}

// Runs of equal look, tabs as spaces and escape sequences left out; links in the scheme's link colour.
void TextLogWidget::paintLine(QPainter &painter, TextLogWidgetLine *line, int top)
{
    std::unique_ptr<QList<TextLogWidgetLineAnnotation *>> links(highlight ? line->linkRanges() : nullptr);
    const QColor schemeLink = ColorSchemes::instance().currentScheme().entries[ColorScheme::Link].color;
    const QColor linkColor = schemeLink.isValid() ? schemeLink : palette().color(QPalette::Link);
    const QString &text = line->text();
    const qreal width = characterWidth();
    const int baseline = top + fontMetrics().ascent();
    QString run;
    int runColumn = 0, column = 0, nextLink = 0;
    bool inLink = false;
    auto flush = [&] {
        if (!run.isEmpty()) {
            QFont look = font();
            look.setUnderline(inLink);
            painter.setFont(look);
            painter.setPen(inLink ? linkColor : terminalColor(8, false));
            painter.drawText(QPointF(leftMargin + runColumn * width, baseline), run);
        }
        run.clear();
        runColumn = column;
    };
    for (int i = 0; i < text.size();) {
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
            i = final + 1;
        } else {
            run += text[i];
            ++column;
            ++i;
        }
    }
    flush();
}
