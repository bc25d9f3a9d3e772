// The explorer's filter bar: rows whose names hold the typed text, or whose files have changes
// pending, stay shown together with the rows above them.
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <gui/actions/CorvelAction.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <sourcecontrol/SourceControlFileStatus.h>

#include <QBoxLayout>
#include <QEvent>
#include <QMap>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// On screen: visible, and every row above it open and visible.
bool isShown(const Q3ListViewItem *item)
{
    // Visibility alone is not enough: a visible row under a closed parent is not on screen, hence
    // the climb.
    if (!item->isVisible())
        return false;
    for (const Q3ListViewItem *up = item->parent(); up; up = up->parent())
        if (!up->isOpen() || !up->isVisible())
            return false;
    return true;
}

// A row passes the pending filter if any one of these flags is set on it.
const int kPendingChanges =
    SourceControlStatusFlag::StatusModified | SourceControlStatusFlag::StatusUpdateAvailable | SourceControlStatusFlag::StatusConflict;

} // namespace

// Builds the bar hidden and wires it up. It must run before the other filter methods, which use
// the search box, bar and timer without testing them for null.
void ProjectWindow::createFilterBar()
{
    filterBar = new QWidget(this);
    auto *outer = new QVBoxLayout(filterBar);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row);
    searchBox = new SearchBox(filterBar, "ProjectSearchBox", SearchBox::CloseButton);
    row->addWidget(searchBox, 100);
    searchBox->setEscapeMode(SearchBox::EscapeClearsThenCloses);
    Q3Action *focus = registeredAction("FocusProjectFilter");
    const QKeySequence key = focus ? focus->accel() : QKeySequence();
    // The shortcut is shown in the hint only when the action is registered and has a key.
    searchBox->setHintText(key.isEmpty() ? QStringLiteral("Filter Project")
                                         : QStringLiteral("Filter Project (%1)").arg(key.toString(QKeySequence::NativeText)));
    searchBox->lineEdit()->setHintShownWhileFocused(true);
    searchBox->lineEdit()->installEventFilter(this);
    searchBox->setKeyTarget(list, false);
    filterBar->hide();
    contentLayout()->addWidget(filterBar, 0);

    filterTimer = new QTimer(this);
    filterTimer->setSingleShot(true);
    connect(filterTimer, &QTimer::timeout, this, &ProjectWindow::processFiltering);
    connect(searchBox->lineEdit(), &QLineEdit::textChanged, this, &ProjectWindow::filterTextChanged);
    connect(searchBox, &SearchBox::closeClicked, this, &ProjectWindow::cancelNameFiltering);
}

bool ProjectWindow::eventFilter(QObject *object, QEvent *event)
{
    // Leaving the box while it holds nothing but blanks closes the filter; with text in it the
    // filter stays on.
    if (searchBox && object == searchBox->lineEdit() && event->type() == QEvent::FocusOut &&
        searchBox->lineEdit()->text().simplified().isEmpty())
        cancelNameFiltering();
    return CorvelDockWindow::eventFilter(object, event);
}

void ProjectWindow::filterTextChanged(const QString &)
{
    // Restarting the timer with each keystroke puts the filtering off until typing has paused for
    // 100 ms, so a quick word costs one pass over the tree instead of one per letter.
    filterTimer->stop();
    filterTimer->start(100);
}

void ProjectWindow::filteringChanged()
{
    // Changed file states matter to the pending filter alone; with it off the shown rows stay
    // valid. Going through the timer joins a burst of changes into one pass.
    if (sourceControlFilterAction && sourceControlFilterAction->isOn())
        filterTextChanged(QString());
}

void ProjectWindow::nameFilterToggled(bool)
{
    if (nameFilterAction && nameFilterAction->isOn())
        startNameFiltering();
    else
        cancelNameFiltering();
}

void ProjectWindow::sourceControlFilterToggled(bool)
{
    processFiltering();
}

void ProjectWindow::startNameFiltering()
{
    if (!nameFilterAction)
        return;
    // The bar is shown only once the action is on. When it is off, the old text is cleared and the
    // action turned on, and its toggle has to lead back here through nameFilterToggled().
    if (nameFilterAction->isOn()) {
        filterBar->show();
        searchBox->lineEdit()->setFocus();
    } else {
        searchBox->lineEdit()->clear();
        nameFilterAction->setOn(true);
    }
}

void ProjectWindow::cancelNameFiltering()
{
    // Focus is handed to the current window before the bar is hidden, and only if the search box
    // had it, so that cancelling from elsewhere does not move the focus.
    if (searchBox->lineEdit()->hasFocus() && corvelWindow)
        if (QWidget *current = corvelWindow->currentWindow(false))
            current->setFocus();
    if (nameFilterAction) {
        // With its signals on, turning the action off could lead back into this method through
        // nameFilterToggled().
        const QSignalBlocker blocker(nameFilterAction);
        nameFilterAction->setOn(false);
    }
    filterBar->hide();
    searchBox->lineEdit()->clear();
    // Clearing the text above may have started the timer through textChanged, so it is stopped
    // after that, and the filtering is done at once instead.
    filterTimer->stop();
    processFiltering();
}

// Records the row and every row above it, and opens those above so that the match can be seen. The
// row itself is not opened.
void ProjectWindow::markMatched(Q3ListViewItem *item, QMap<Q3ListViewItem *, bool> &matched)
{
    for (; item; item = item->parent()) {
        matched.insert(item, true);
        if (item->parent())
            item->parent()->setOpen(true);
    }
}

// Works in passes: show and reset the rows, collect matches with their ancestors, then hide the
// rest. With no text and no pending filter the first pass stands alone and everything is shown
// again.
void ProjectWindow::processFiltering()
{
    list->setOverlayText(list->firstChild() ? QStringLiteral("No matches") : QStringLiteral("No project"), 3873, -1);
    const QString pattern = searchBox->lineEdit()->text().trimmed().toLower();
    const bool pending = sourceControlFilterAction && sourceControlFilterAction->isOn();
    {
        // Blocks the list's signals during the passes only; the move of the current row further
        // down is meant to be heard.
        const QSignalBlocker blocker(list);
        list->suspendSorting();
        for (Q3ListViewItemIterator each(list); *each; ++each)
            if (auto *row = asRow(*each)) {
                row->setVisible(true);
                row->filterMatch = 0;
                row->clearHighlight();
            }
        if (!pattern.isEmpty() || pending) {
            QMap<Q3ListViewItem *, bool> matched;
            for (Q3ListViewItemIterator each(list); *each; ++each) {
                auto *row = dynamic_cast<ProjectItem *>(*each);
                if (!row)
                    continue;
                auto *element = dynamic_cast<ProjectElementItem *>(row);
                // With both filters on, a row must satisfy both. Rows that are not element rows
                // carry no source control state and never pass this one.
                if (pending && !(element && (element->sourceControl.flags & kPendingChanges)))
                    continue;
                // Both sides are in lower case, so case does not count. " Main " becomes "main",
                // is found in "Domain.cpp" at 2, and four characters are highlighted from there.
                const int at = pattern.isEmpty() ? -1 : row->text(0).toLower().indexOf(pattern);
                if (!pattern.isEmpty() && at < 0)
                    continue;
                markMatched(row, matched);
                if (at >= 0)
                    row->setHighlight(at, pattern.size(), Qt::red);
            }
            for (auto each = matched.cbegin(); each != matched.cend(); ++each)
                if (auto *row = asRow(each.key()))
                    row->filterMatch = 1;
            for (Q3ListViewItemIterator each(list); *each; ++each)
                if (auto *row = asRow(*each); row && !row->filterMatch)
                    row->setVisible(false);
        }
        list->resumeSorting();
    }
    // A hidden row has no place among the rows shown: the neighbours are found in tree order.
    Q3ListViewItem *current = list->currentItem();
    if (current && !current->isVisible()) {
        Q3ListViewItem *above = nullptr;
        Q3ListViewItem *below = nullptr;
        bool passed = false;
        // Until the current row is passed, above keeps being overwritten and ends as the nearest
        // shown row before it. After that the first shown row becomes below and ends the loop. The
        // row above is preferred.
        for (Q3ListViewItemIterator each(list); *each && !below; ++each) {
            if (*each == current)
                passed = true;
            else if (isShown(*each))
                (passed ? below : above) = *each;
        }
        if (Q3ListViewItem *next = above ? above : below)
            list->setCurrentItem(next);
    }
}
