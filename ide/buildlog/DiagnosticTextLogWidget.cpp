#include "DiagnosticTextLogWidget.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QTextBlock>

namespace {
bool cycleInOrder()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Text Editor/Diagnostic Cycle Mode"));
    return value && value->intValue() == 1;
}
} // namespace

DiagnosticTextLogWidget::DiagnosticTextLogWidget(BuildLog *log, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("build-log-text-view"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const BuildLogTextLine &line : log->textLines())
        addLine(line);
    connect(log, &BuildLog::textAdded, this, &DiagnosticTextLogWidget::addLine);
    connect(log, &BuildLog::cleared, this, &DiagnosticTextLogWidget::clearLines);
}

void DiagnosticTextLogWidget::addLine(const BuildLogTextLine &line)
{
    QString text = line.text;
    // The text page keeps the terminal's reset sequences out of sight.
    text.remove(QStringLiteral("\x1b[0m"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString &part : text.split(QLatin1Char('\n'))) {
        appendPlainText(part);
        lines.push_back({line.bookmark, false});
    }
}

void DiagnosticTextLogWidget::clearLines()
{
    clear();
    lines.clear();
    current = -1;
}

void DiagnosticTextLogWidget::setLineHidden(int line, bool hidden)
{
    if (line >= 0 && line < lineCount()) {
        lines[size_t(line)].hidden = hidden;
        document()->findBlockByNumber(line).setVisible(!hidden);
        viewport()->update();
    }
}

bool DiagnosticTextLogWidget::qualifies(int line) const
{
    const Record &record = lines[size_t(line)];
    return !record.hidden && !record.bookmark.file.isEmpty();
}

int DiagnosticTextLogWidget::find(int kind, int from, int to, bool forward) const
{
    from = qMax(from, 0);
    to = qMin(to, lineCount());
    if (forward) {
        for (int i = from; i < to; ++i)
            if (qualifies(i) && (kind < 0 || lines[size_t(i)].bookmark.kind == kind))
                return i;
    } else {
        for (int i = to - 1; i >= from; --i)
            if (qualifies(i) && (kind < 0 || lines[size_t(i)].bookmark.kind == kind))
                return i;
    }
    return -1;
}

void DiagnosticTextLogWidget::locateNextDiagnostic()
{
    const int count = lineCount();
    int found = -1;
    if (cycleInOrder()) {
        found = find(-1, current + 1, count, true);
        if (found < 0)
            found = find(-1, 0, count, true);
    } else if (current >= 0) {
        const int kind = lines[size_t(current)].bookmark.kind;
        found = find(kind, current + 1, count, true);
        for (int lower = kind - 1; found < 0 && lower >= 1; --lower)
            found = find(lower, 0, count, true);
    } else {
        for (int kind = 5; found < 0 && kind >= 1; --kind)
            found = find(kind, 0, count, true);
    }
    mark(found);
}

void DiagnosticTextLogWidget::locatePreviousDiagnostic()
{
    const int count = lineCount();
    int found = -1;
    if (cycleInOrder()) {
        found = find(-1, 0, current < 0 ? count : current, false);
        if (found < 0)
            found = find(-1, 0, count, false);
    } else if (current >= 0) {
        const int kind = lines[size_t(current)].bookmark.kind;
        found = find(kind, 0, current, false);
        for (int higher = kind + 1; found < 0 && higher <= 5; ++higher)
            found = find(higher, 0, count, false);
    } else {
        for (int kind = 0; found < 0 && kind <= 5; ++kind)
            found = find(kind, 0, count, false);
    }
    mark(found);
}

void DiagnosticTextLogWidget::mark(int line)
{
    current = line;
    if (line < 0) {
        setExtraSelections({});
        return;
    }
    QTextCursor cursor(document()->findBlockByNumber(line));
    setTextCursor(cursor);
    QTextEdit::ExtraSelection marked;
    marked.cursor = cursor;
    marked.format.setBackground(palette().color(QPalette::Highlight).lighter(160));
    marked.format.setProperty(QTextFormat::FullWidthSelection, true);
    setExtraSelections({marked});
    ensureCursorVisible();
    emit locateBookmark(lines[size_t(line)].bookmark);
}

void DiagnosticTextLogWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int line = cursorForPosition(event->pos()).blockNumber();
    if (line >= 0 && line < lineCount() && qualifies(line))
        mark(line);
    else
        QPlainTextEdit::mouseDoubleClickEvent(event);
}
