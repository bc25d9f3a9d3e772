/*
 * Compares two lists of lines by position and shows the result as coloured text in two views. Each
 * batch given to append runs pair by pair through appendLinePair, which builds the marked rows and
 * notes the numbers of the differing ones, and then goes to both views in one piece. The stepping
 * slots move currentDifferentRow through those numbers and leave the showing to
 * locateCurrentDifferentLine. Scrolling or selecting in either view comes back as a signal, and
 * the other view is made to follow.
 */
#include "SimpleTextDiffWidget.h"
#include "TextView.h"

#include <gui/actions/GuiSettings.h>
#include <gui/paint/ToolkitLook.h>

#include <QBoxLayout>
#include <QFontInfo>
#include <QLabel>
#include <QTimer>

namespace {
const QString redOn = QStringLiteral("\33[31m");
const QString colourOff = QStringLiteral("\33[0m");
} // namespace

SimpleTextDiffWidget::SimpleTextDiffWidget(const QString &leftTitle, const QString &rightTitle, QWidget *parent)
    : QWidget(parent)
{
    // The views lay text out in character cells: a list-view font that is not fixed-pitch gives way.
    QFont bold = listViewFont() && QFontInfo(*listViewFont()).fixedPitch() ? *listViewFont() : defaultMonospaceFont();
    bold.setWeight(75);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    TextView **views[2] = {&leftView, &rightView};
    const QString titles[2] = {leftTitle, rightTitle};
    const char *names[2] = {"simple-text-diff-widget-left-view", "simple-text-diff-widget-right-view"};
    for (int side = 0; side < 2; ++side) {
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->setContentsMargins(0, 0, 0, 0);
        auto *title = new QLabel(titles[side], this);
        title->setFont(bold);
        title->setAlignment(Qt::AlignCenter);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        column->addWidget(title);
        TextView *view = new TextView(this, names[side]);
        view->setObjectName(QLatin1String(names[side]));
        view->setTextFont(bold);
        column->addWidget(view);
        columns->addLayout(column);
        connect(view, &TextLogWidget::contentsMoving, this, &SimpleTextDiffWidget::setContentsPos);
        connect(view, &TextLogWidget::selectionChanged, this, &SimpleTextDiffWidget::selectionChanged);
        *views[side] = view;
    }
    // The stepping slots compare this iterator with the vector's begin and end, so it needs a
    // value before the first append.
    currentDifferentRow = differentRows.cend();
    // The dialog appends its lines before the event loop runs this.
    QTimer::singleShot(0, this, &SimpleTextDiffWidget::locateNextDifferentLine);
}

// Both indexes move in step, so characters are compared at equal offsets: an inserted character
// marks what follows until two characters agree again. For "abc" and "abxy" the common "ab" stays
// plain, then "c" turns red on the left and "xy" on the right.
void SimpleTextDiffWidget::appendLinePair(const QString &left, const QString &right, QString &leftRow,
                                          QString &rightRow)
{
    const QString &a = left, &b = right;
    if (a == b) {
        leftRow = left;
        rightRow = right;
        ++rowCount;
        return;
    }
    // The lines are still read below, so the row strings must not be the same objects as the
    // lines.
    leftRow.clear();
    rightRow.clear();
    int i = 0, j = 0;
    while (true) {
        while (i < a.size() && j < b.size() && a[i] == b[j]) {
            leftRow += a[i++];
            rightRow += b[j++];
        }
        if (i == a.size() && j == b.size())
            break;
        leftRow += redOn;
        rightRow += redOn;
        bool ended = false;
        while (true) {
            // The rest of the longer side goes inside the red stretch. Two lines that run out
            // together end here too, with mid giving an empty string.
            if (i == a.size()) {
                rightRow += b.mid(j);
                j = b.size();
                ended = true;
                break;
            }
            if (j == b.size()) {
                leftRow += a.mid(i);
                i = a.size();
                ended = true;
                break;
            }
            if (a[i] == b[j])
                break;
            leftRow += a[i++];
            rightRow += b[j++];
        }
        leftRow += colourOff;
        rightRow += colourOff;
        if (ended)
            break;
    }
    // The number stored is the zero-based row, taken before the count goes up. Growing the vector
    // can invalidate currentDifferentRow, which append sets again afterwards.
    differentRows.push_back(rowCount++);
}

void SimpleTextDiffWidget::append(const QStringList &left, const QStringList &right)
{
    QStringList leftRows, rightRows;
    // Rows of a later call start below those already shown instead of continuing the last one.
    if (rowCount > 0) {
        leftRows.append(QString());
        rightRows.append(QString());
    }
    // value() gives an empty string past the end of the shorter list, so both views get the same
    // number of rows.
    for (int i = 0; i < left.size() || i < right.size(); ++i) {
        QString leftRow, rightRow;
        appendLinePair(left.value(i), right.value(i), leftRow, rightRow);
        leftRows.append(leftRow);
        rightRows.append(rightRow);
    }
    leftView->appendLines(leftRows);
    rightView->appendLines(rightRows);
    currentDifferentRow = differentRows.cend();
}

void SimpleTextDiffWidget::locateCurrentDifferentLine()
{
    const int row = currentDifferentRow == differentRows.cend() ? -1 : *currentDifferentRow;
    for (TextView *view : {leftView, rightView}) {
        view->setContentsCenterLine(row);
        view->setSelection(TextPosition(0, row), TextPosition(0, row + 1));
    }
}

void SimpleTextDiffWidget::locateNextDifferentLine()
{
    // With differing rows 2 and 5 the stops are 2, 5, none and 2 again. Without differing rows
    // begin equals end and the position stays put.
    if (currentDifferentRow == differentRows.cend())
        currentDifferentRow = differentRows.cbegin();
    else
        ++currentDifferentRow;
    locateCurrentDifferentLine();
}

void SimpleTextDiffWidget::locatePreviousDifferentLine()
{
    // Tested before stepping back, since begin, which is also end in an empty vector, must not be
    // decremented.
    if (currentDifferentRow == differentRows.cbegin())
        currentDifferentRow = differentRows.cend();
    else
        --currentDifferentRow;
    locateCurrentDifferentLine();
}

void SimpleTextDiffWidget::setContentsPos(int column, int row)
{
    TextLogWidget::followScroll(leftView, rightView, sender(), column, row);
}

void SimpleTextDiffWidget::selectionChanged()
{
    // A signal from the right view moves the left one; with any other sender, or none, the right
    // one follows.
    TextLogWidget::followSelection(sender() == rightView ? leftView : rightView);
}
