/*
 * Compares two line lists and writes them into a left and a right view, padded with empty rows so
 * that equal row numbers face each other. Each difference has the same index in engine->changes,
 * spans and colors, and currentDifference picks that index for stepping, messages and merging.
 * compare() fills all of these and starts a timer that locates the first difference once the event
 * loop runs. Scroll and selection signals from the views come back to slots here, which bring the
 * views into step.
 */
#include "DiffDisplayWidget.h"
#include "DiffTextView.h"

#include <settings/ColorSchemes.h>

#include <QBoxLayout>
#include <QLabel>

namespace {
QColor schemeColor(ColorScheme::Entry entry, Qt::GlobalColor fallback)
{
    const QColor color = ColorSchemes::instance().currentScheme().entries[entry].color;
    return color.isValid() ? color : QColor(fallback);
}

// The number stays uncoloured, since the escape sequence follows it. Width 4, number 7 and code 31
// give "   7 ", then the sequence for red, the text, a reset and the line end. Without the reset
// the colour would run on into later rows.
QString markedRow(int width, int number, int code, const QString &text)
{
    return QString::asprintf("% *d \33[%dm", width, number, code) + text + QStringLiteral("\33[0m\n");
}

const QString emptyRow = QStringLiteral("\n");
} // namespace

DiffDisplayWidget::DiffDisplayWidget(QWidget *parent, const char *name, Qt::WindowFlags flags, bool merge)
    : QWidget(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
    // The string is either the slot that keeps this side's change or "middle", which tells the
    // view's context menu that it has no side to keep.
    const auto makeView = [this](const char *slot) {
        auto *view = new DiffTextView(this, slot);
        connect(view, &TextLogWidget::contentsMoving, this, &DiffDisplayWidget::setContentsPos);
        connect(view, &TextLogWidget::selectionChanged, this, &DiffDisplayWidget::selectionChanged);
        return view;
    };
    leftView = makeView(SLOT(keepLeftChange()));
    if (merge)
        middleView = makeView("middle");
    rightView = makeView(SLOT(keepRightChange()));
    deletedLabel = legendLabel(QStringLiteral(" Deleted"), schemeColor(ColorScheme::TerminalBlue, Qt::blue));
    changedLabel = legendLabel(QStringLiteral(" Changed"), schemeColor(ColorScheme::TerminalRed, Qt::red));
    insertedLabel = legendLabel(QStringLiteral(" Inserted"), schemeColor(ColorScheme::TerminalGreen, Qt::darkGreen));
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("diff-status-label"));
    statusLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    locateTimer.setSingleShot(true);
    // With interval 0 the timeout comes when control is back in the event loop, so after compare()
    // has returned.
    locateTimer.setInterval(0);
    connect(&locateTimer, &QTimer::timeout, this, &DiffDisplayWidget::locateDifference);
    viewSideBySide();
}

DiffDisplayWidget::~DiffDisplayWidget() = default;

QLabel *DiffDisplayWidget::legendLabel(const QString &text, const QColor &color)
{
    auto *label = new QLabel(QChar(0x25a0) + text, this);
    label->setStyleSheet(QStringLiteral("QLabel { color : ") + color.name() + QStringLiteral(" }"));
    return label;
}

// Line numbers in a DiffChange count from 1, hence the "- 1" at each list access. For an
// insertion, leftFirst is the common line it follows, and for a deletion rightFirst is; 0 means
// before the first line.
void DiffDisplayWidget::compare(const QStringList &left, const QStringList &right)
{
    // The engine is kept as a member because currentChange() and firstCommonLine() read its
    // changes long after this call.
    engine = std::make_unique<DiffEngine>();
    const QList<DiffChange> changes = engine->compare(left, right);
    leftLines = left;
    rightLines = right;
    leftView->clear();
    rightView->clear();
    const int count = int(changes.size());
    statusLabel->setText(count == 0   ? QStringLiteral("Files are identical")
                         : count == 1 ? QStringLiteral("Files have 1 difference")
                                      : QStringLiteral("Files have %1 differences").arg(count));
    leftView->setAutoScroll(false);
    rightView->setAutoScroll(false);
    spans.clear();
    colors.clear();

    // One batch per view: the rows of a whole file cost one layout.
    leftView->beginUpdate();
    rightView->beginUpdate();
    const int leftWidth = leftView->lineNumberWidth, rightWidth = rightView->lineNumberWidth;
    // rows counts the rows of the left view alone. That is enough, because each case below pads
    // the shorter side until both views are level again.
    int nextLeft = 1, nextRight = 1, rows = 0;
    const auto plainLeftUpTo = [&](int last) {
        for (; nextLeft <= last; ++nextLeft, ++rows)
            printNumberedLine(leftView, nextLeft, left.at(nextLeft - 1));
    };
    const auto plainRightUpTo = [&](int last) {
        for (; nextRight <= last; ++nextRight)
            printNumberedLine(rightView, nextRight, right.at(nextRight - 1));
    };
    for (const DiffChange &change : changes) {
        // These fixed colours also stand for the kind later on: locateDifference() and the keep
        // slots compare against them. They are separate from the legend's scheme colours, so a
        // change here must be made there too.
        colors.push_back(change.kind == Insert ? QColor(Qt::darkGreen) : change.kind == Delete ? QColor(Qt::blue)
                                                                                            : QColor(Qt::red));
        // For an insertion or a deletion this leaves one side a line behind, because the common
        // line before it is still to be printed; the case below catches up.
        plainLeftUpTo(change.leftFirst - 1);
        plainRightUpTo(change.rightFirst - 1);
        int start = rows;
        switch (change.kind) {
        case Change: {
            int l = change.leftFirst, r = change.rightFirst;
            for (; l <= change.leftLast && r <= change.rightLast; ++l, ++r, ++rows)
                appendChangedLinePair(l, left.at(l - 1), r, right.at(r - 1));
            for (; l <= change.leftLast; ++l, ++rows)
                leftView->appendText(markedRow(leftWidth, l, 31, left.at(l - 1)));
            for (; r <= change.rightLast; ++r)
                rightView->appendText(markedRow(rightWidth, r, 31, right.at(r - 1)));
            const int leftCount = change.leftLast - change.leftFirst + 1;
            const int rightCount = change.rightLast - change.rightFirst + 1;
            for (int gap = leftCount; gap < rightCount; ++gap, ++rows)
                leftView->appendText(emptyRow);
            for (int gap = rightCount; gap < leftCount; ++gap)
                rightView->appendText(emptyRow);
            nextLeft = change.leftLast + 1;
            nextRight = change.rightLast + 1;
            break;
        }
        case Insert:
            for (int r = change.rightFirst; r <= change.rightLast; ++r)
                rightView->appendText(markedRow(rightWidth, r, 32, right.at(r - 1)));
            // The common line before the insertion is printed only now, after the right side's
            // rows. They are separate views, so the order between them does not matter, only the
            // order within each.
            if (change.leftFirst != 0)
                plainLeftUpTo(change.leftFirst);
            // Taken again, since the common line just printed would otherwise count as part of the
            // difference.
            start = rows;
            for (int r = change.rightFirst; r <= change.rightLast; ++r, ++rows)
                leftView->appendText(emptyRow);
            nextRight = change.rightLast + 1;
            break;
        case Delete:
            for (int l = change.leftFirst; l <= change.leftLast; ++l, ++rows)
                leftView->appendText(markedRow(leftWidth, l, 34, left.at(l - 1)));
            // The right view catches up with the common line before the deletion, so that its
            // empty rows face the deleted lines.
            if (change.rightFirst != 0)
                plainRightUpTo(change.rightFirst);
            for (int l = change.leftFirst; l <= change.leftLast; ++l)
                rightView->appendText(emptyRow);
            nextLeft = change.leftLast + 1;
            break;
        }
        spans.push_back({start, rows});
    }
    // The common lines after the last difference, or the whole text when there is none.
    plainLeftUpTo(left.size());
    plainRightUpTo(right.size());
    leftView->endUpdate(TextLogWidget::UpdateScrollBars | TextLogWidget::MeasureWidth);
    rightView->endUpdate(TextLogWidget::UpdateScrollBars | TextLogWidget::MeasureWidth);

    currentDifference = 0;
    if (spans.empty()) {
        // Drops a locate still pending from an earlier comparison.
        locateTimer.stop();
        emit note(QStringLiteral("Files are identical"));
    } else {
        locateTimer.start();
    }
}

// Compares the two lines by character and prints them as one row in each view, so the caller
// counts a single row. "cat" against "cart" leaves the left row plain and turns the right one into
// "ca", a green "r" and "t".
void DiffDisplayWidget::appendChangedLinePair(int leftNumber, const QString &leftText, int rightNumber,
                                              const QString &rightText)
{
    // A separate engine, so that the line changes held by the member engine are not disturbed.
    DiffEngine characters;
    QString leftRow, rightRow;
    int nextLeft = 1, nextRight = 1;
    // Copies the characters not yet taken, up to and including last, counted from 1. last must be
    // at least nextLeft - 1, which copies nothing; a length of -1 would make mid() take the whole
    // rest.
    const auto copyLeft = [&](int last) {
        leftRow += leftText.mid(nextLeft - 1, last - nextLeft + 1);
        nextLeft = qMax(nextLeft, last + 1);
    };
    const auto copyRight = [&](int last) {
        rightRow += rightText.mid(nextRight - 1, last - nextRight + 1);
        nextRight = qMax(nextRight, last + 1);
    };
    for (const DiffChange &change : characters.compareCharacters(leftText, rightText)) {
        // As with lines, an insertion names the common character before it, which is copied too;
        // other kinds stop just short of their first character.
        copyLeft(change.kind == Insert ? change.leftFirst : change.leftFirst - 1);
        copyRight(change.kind == Delete ? change.rightFirst : change.rightFirst - 1);
        // A change passes through both branches: its old characters turn blue on the left and its
        // new ones green on the right.
        if (change.kind != Insert) {
            leftRow += QStringLiteral("\33[34m");
            copyLeft(change.leftLast);
            leftRow += QStringLiteral("\33[0m");
        }
        if (change.kind != Delete) {
            rightRow += QStringLiteral("\33[32m");
            copyRight(change.rightLast);
            rightRow += QStringLiteral("\33[0m");
        }
    }
    copyLeft(leftText.size());
    copyRight(rightText.size());
    printNumberedLine(leftView, leftNumber, leftRow);
    printNumberedLine(rightView, rightNumber, rightRow);
}

// Needs at least one difference, as at() has no entry otherwise; the callers test spans first.
DiffChange DiffDisplayWidget::currentChange() const
{
    return engine->changes.at(currentDifference);
}

int DiffDisplayWidget::firstCommonLine() const
{
    if (currentDifference == 0)
        return 1;
    const DiffChange &previous = engine->changes.at(currentDifference - 1);
    return previous.kind == Insert ? previous.leftFirst + 1 : previous.leftLast + 1;
}

// Both ends count from 1 and are included. A range such as 1 to 0, as for a change in the very
// first line, appends nothing.
void DiffDisplayWidget::keepLines(const QStringList &lines, int first, int last)
{
    for (int line = first; line <= last; ++line)
        middleView->appendText(lines.at(line - 1) + QLatin1Char('\n'));
}

void DiffDisplayWidget::locateDifference()
{
    if (spans.empty())
        return;
    const DiffSpan span = spans.at(size_t(currentDifference));
    for (DiffTextView *view : {leftView, rightView}) {
        // span.second is the row after the last, so the selection ends at the start of that row
        // and covers the difference's rows in full.
        view->setSelection(TextPosition(0, span.first), TextPosition(0, span.second));
        view->setContentsCenterLine((span.first + span.second) / 2);
    }
    if (middleView) {
        // The common lines before the difference, by line number, so gaps in the views do not count.
        const DiffChange change = currentChange();
        keepLines(leftLines, firstCommonLine(), change.kind == Insert ? change.leftFirst : change.leftFirst - 1);
    }
    const QColor &color = colors.at(size_t(currentDifference));
    emit message(color == QColor(Qt::blue)        ? QStringLiteral("Lines deleted")
                 : color == QColor(Qt::darkGreen) ? QStringLiteral("Lines inserted")
                 : color == QColor(Qt::red)       ? QStringLiteral("Lines changed")
                                                  : QString());
}

void DiffDisplayWidget::nextDifference()
{
    // The index stays put at the last difference: there is no wrapping round.
    if (!spans.empty() && currentDifference + 1 < int(spans.size())) {
        ++currentDifference;
        locateDifference();
    } else {
        emit note(QStringLiteral("No more differences"));
    }
}

void DiffDisplayWidget::prevDifference()
{
    if (currentDifference > 0) {
        --currentDifference;
        locateDifference();
    } else {
        emit note(QStringLiteral("No previous differences"));
    }
}

void DiffDisplayWidget::keepLeftChange()
{
    if (!middleView || spans.empty() || colors.at(size_t(currentDifference)) == QColor(Qt::blue))
        return;
    const DiffChange change = currentChange();
    // An insertion has no left lines of its own. Its leftFirst is the common line before it, which
    // locateDifference() has already appended.
    if (change.kind == Change)
        keepLines(leftLines, change.leftFirst, change.leftLast);
}

void DiffDisplayWidget::keepRightChange()
{
    // A deletion has no right lines to keep: its rightFirst is a common line, and appending that
    // would repeat it.
    if (!middleView || spans.empty() || colors.at(size_t(currentDifference)) == QColor(Qt::blue))
        return;
    const DiffChange change = currentChange();
    keepLines(rightLines, change.rightFirst, change.rightLast);
}

QVBoxLayout *DiffDisplayWidget::newLayout()
{
    // A widget holds one layout at a time, so the old one must go before the new one is installed.
    // Deleting it leaves the views and labels alive, since they are children of this widget.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

void DiffDisplayWidget::addLegendRow(QVBoxLayout *box)
{
    box->addSpacing(5);
    auto *legend = new QHBoxLayout;
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(10);
    for (QLabel *label : {deletedLabel, changedLabel, insertedLabel})
        legend->addWidget(label);
    legend->addStretch(10);
    legend->addWidget(statusLabel);
    box->addLayout(legend);
}

void DiffDisplayWidget::viewSideBySide()
{
    QVBoxLayout *box = newLayout();
    auto *views = new QHBoxLayout;
    views->setContentsMargins(0, 0, 0, 0);
    views->addWidget(leftView);
    views->addSpacing(15);
    if (middleView) {
        views->addWidget(middleView);
        views->addSpacing(15);
        // Undoes the hide() of viewAboveAndBelow().
        middleView->show();
    }
    views->addWidget(rightView);
    box->addLayout(views);
    addLegendRow(box);
    for (QWidget *view : {static_cast<QWidget *>(leftView), static_cast<QWidget *>(middleView),
                          static_cast<QWidget *>(rightView)})
        if (view)
            view->updateGeometry();
}

void DiffDisplayWidget::viewAboveAndBelow()
{
    QVBoxLayout *box = newLayout();
    box->addWidget(leftView);
    box->addSpacing(15);
    box->addWidget(rightView);
    // Not placed in this form, so not left standing where the other form put it.
    if (middleView)
        middleView->hide();
    addLegendRow(box);
    leftView->updateGeometry();
    rightView->updateGeometry();
}

DiffTextView *DiffDisplayWidget::otherView() const
{
    // sender() is meaningful only while a slot runs for a signal. Any sender but the right view,
    // the middle one included, yields the right view.
    return sender() == rightView ? leftView : rightView;
}

void DiffDisplayWidget::setContentsPos(int column, int row)
{
    TextLogWidget::followScroll(leftView, rightView, sender(), column, row);
}

void DiffDisplayWidget::selectionChanged()
{
    TextLogWidget::followSelection(otherView());
}
