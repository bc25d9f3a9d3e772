#include "DiffDocument.h"
#include "LineAlignment.h"

#include <gui/edits/CorvelLineEdit.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

DiffDocument::DiffDocument(QWidget *parent, const char *name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);
    for (int side = 0; side < 2; ++side) {
        auto *column = new QWidget(splitter);
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        nameEdits[side] = new CorvelLineEdit(column, side == 0 ? "LeftFileName" : "RightFileName");
        nameEdits[side]->setPlaceholderText(side == 0 ? QStringLiteral("Left file") : QStringLiteral("Right file"));
        panes[side] = new QPlainTextEdit(column);
        panes[side]->setReadOnly(true);
        panes[side]->setLineWrapMode(QPlainTextEdit::NoWrap);
        columnLayout->addWidget(nameEdits[side]);
        columnLayout->addWidget(panes[side], 1);
        connect(nameEdits[side], &QLineEdit::returnPressed, this, [this, side] {
            if (side == 0)
                setLeftFileName(nameEdits[0]->text());
            else
                setRightFileName(nameEdits[1]->text());
        });
    }
}

Qt::Orientation DiffDocument::orientation() const
{
    return splitter->orientation();
}

void DiffDocument::setLeftFileName(const QString &name)
{
    fileNames[0] = name;
    nameEdits[0]->setText(name);
    refresh();
}

void DiffDocument::setRightFileName(const QString &name)
{
    fileNames[1] = name;
    nameEdits[1]->setText(name);
    refresh();
}

bool DiffDocument::readSide(int side, QStringList &lines)
{
    lines.clear();
    if (fileNames[side].isEmpty())
        return true;
    QFile file(fileNames[side]);
    if (!file.open(QIODevice::ReadOnly)) {
        emit message(QStringLiteral("Cannot open ") + fileNames[side]);
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return true;
}

void DiffDocument::refresh()
{
    readSide(0, contents[0]);
    readSide(1, contents[1]);
    recompare();
}

void DiffDocument::recompare()
{
    const LineAlignment alignment(contents[0], contents[1]);
    QStringList shown[2];
    for (const LineAlignment::Row &row : alignment.rows()) {
        shown[0].append(row.left >= 0 ? contents[0][row.left] : QString());
        shown[1].append(row.right >= 0 ? contents[1][row.right] : QString());
    }
    rowTotal = alignment.rows().size();
    differenceRows = alignment.differenceStarts();
    current = -1;
    for (int side = 0; side < 2; ++side) {
        panes[side]->setPlainText(shown[side].join(QLatin1Char('\n')));
        QList<QTextEdit::ExtraSelection> marks;
        for (int row = 0; row < rowTotal; ++row) {
            const LineAlignment::Row &r = alignment.rows()[row];
            if (r.same() && contents[0][r.left] == contents[1][r.right])
                continue;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(panes[side]->document()->findBlockByNumber(row));
            const bool gap = (side == 0 ? r.left : r.right) < 0;
            mark.format.setBackground(gap ? QColor(232, 232, 232) : QColor(255, 224, 224));
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks.append(mark);
        }
        panes[side]->setExtraSelections(marks);
    }
    if (!fileNames[0].isEmpty() && !fileNames[1].isEmpty())
        emit note(differenceRows.isEmpty() ? QStringLiteral("Files are identical")
                                           : QStringLiteral("%1 difference(s)").arg(differenceRows.size()));
}

void DiffDocument::showDifference(int index)
{
    if (index < 0 || index >= differenceRows.size()) {
        emit message(QStringLiteral("No more differences"));
        return;
    }
    current = index;
    for (QPlainTextEdit *pane : panes) {
        pane->setTextCursor(QTextCursor(pane->document()->findBlockByNumber(differenceRows[index])));
        pane->ensureCursorVisible();
    }
}

void DiffDocument::nextDifference()
{
    showDifference(current + 1);
}

void DiffDocument::prevDifference()
{
    showDifference(current < 0 ? differenceRows.size() - 1 : current - 1);
}

void DiffDocument::viewSideBySide()
{
    splitter->setOrientation(Qt::Horizontal);
}

void DiffDocument::viewAboveAndBelow()
{
    splitter->setOrientation(Qt::Vertical);
}

void DiffDocument::swapFiles()
{
    std::swap(fileNames[0], fileNames[1]);
    std::swap(contents[0], contents[1]);
    nameEdits[0]->setText(fileNames[0]);
    nameEdits[1]->setText(fileNames[1]);
    recompare();
}

void DiffDocument::focusLeftEdit()
{
    panes[0]->setFocus(Qt::OtherFocusReason);
}

void DiffDocument::focusRightEdit()
{
    panes[1]->setFocus(Qt::OtherFocusReason);
}
