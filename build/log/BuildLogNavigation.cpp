/*
 * Moves the user through the log's located rows and gathers tips, totals and plain text from the
 * same tree. locateNext and locatePrevious choose an index, in list order or by severity;
 * locateIndex stores it, shows the row and emits its bookmark with the line mapped through the
 * tracker. The steps share currentLocationIndex, where -1 means no current location, so the step
 * after an end starts over. The view is optional and is checked before each use.
 */
#include "BuildLog.h"
#include "FileLineTracker.h"
#include "Logging.h"
#include "Path.h"
#include "EnvironmentPropertyValue.h"
#include "EnvironmentSettings.h"

BuildLogView::~BuildLogView() = default;

namespace {
// "Text Editor/Diagnostic Cycle Mode": 0 by severity (the default), 1 in order.
bool cycleInOrder()
{
    // Looked up at each step, so a changed setting applies from the next one; a missing value
    // means by severity.
    const EnvironmentPropertyValue *value =
        EnvironmentSettings::currentValue(QStringLiteral("Text Editor/Diagnostic Cycle Mode"));
    return value && value->intValue() == 1;
}
} // namespace

void BuildLog::emitLocated(const Bookmark &mark)
{
    // The trace log follows the user's steps through the messages.
    if (logMask & 4)
        logMessage(nullptr, 1, "Located %s:%d", mark.url().toUtf8().constData(), mark.line());
    emit locateBookmark(mark);
}

int BuildLog::countDiagnostics(int &errors, int &warnings, int &notes) const
{
    errors = warnings = notes = 0;
    // Counts are raised in every ancestor of a message, so the top-level rows already hold the
    // sums of their subtrees.
    const int count = rootItem->childCount();
    for (int i = 0; i < count; ++i) {
        const BuildLogItem *item = rootItem->child(i);
        errors += item->errorCount;
        warnings += item->warningCount;
        notes += item->noteCount;
    }
    return count;
}

Bookmark BuildLog::trackedBookmark(const Bookmark &recorded) const
{
    Bookmark mark = recorded;
    // The tracker answers below 1 for a line that was deleted or is not tracked. The column and
    // length are then dropped too, as they mean nothing without their line.
    const int tracked = mark.line() > 0 ? tracker->currentLine(Path(mark.url()), mark.line()) : 0;
    if (tracked >= 1) {
        mark.setLine(tracked);
    } else {
        mark.setLine(0);
        mark.setColumn(-1);
        mark.setLength(-1);
    }
    return mark;
}

void BuildLog::locateIndex(int index)
{
    // Stored before the range check: an index of -1 has to clear the current location even though
    // nothing is located.
    currentLocationIndex = index;
    if (index < 0 || index >= int(locationList.size()))
        return;
    BuildLogItem *item = locationList[size_t(index)];
    if (shownIn)
        shownIn->showItem(item);
    emitLocated(trackedBookmark(item->bookmark()));
}

void BuildLog::locateItem(BuildLogItem *item)
{
    if (!item || item->bookmark().url().isEmpty())
        return;
    // A row that is not in the list is still located, but the current index stays where it was.
    for (size_t i = 0; i < locationList.size(); ++i)
        if (locationList[i] == item)
            currentLocationIndex = int(i);
    emitLocated(trackedBookmark(item->bookmark()));
}

void BuildLog::reportEnd(bool atEnd)
{
    if (mainLog) {
        emit note(atEnd ? QStringLiteral("No more errors") : QStringLiteral("No previous errors"));
        if (shownIn)
            shownIn->dismissEditorPopup();
    } else {
        emit note(atEnd ? QStringLiteral("No more tags") : QStringLiteral("No previous tags"));
    }
    if (shownIn && shownIn->selectedItem())
        shownIn->deselect();
}

void BuildLog::locateNext()
{
    if (shownIn && shownIn->textPageCurrent()) {
        shownIn->locateTextDiagnostic(true);
        return;
    }
    const int count = int(locationList.size());
    if (count == 0) {
        locateIndex(currentLocationIndex);
        return;
    }
    const int current = currentLocationIndex;
    const bool valid = current >= 0 && current < count;
    // With kinds 3, 4, 3 and no current location, severity order visits indexes 1, 0, 2 and then
    // gives -1; list order visits 0, 1, 2 and then -1.
    int next;
    if (cycleInOrder()) {
        next = current + 1 < count ? current + 1 : -1;
    } else if (valid && locationList[size_t(current)]->kind() == 0) {
        next = -1;
    } else {
        next = findNextBySeverity(valid ? locationList[size_t(current)]->kind() : 5, current + 1);
    }
    locateIndex(next);
    if (next == -1)
        reportEnd(true);
}

void BuildLog::locatePrevious()
{
    if (shownIn && shownIn->textPageCurrent()) {
        shownIn->locateTextDiagnostic(false);
        return;
    }
    const int count = int(locationList.size());
    // Backwards starts from the selection, not from the current location; the current location
    // only supplies the severity to go on with.
    BuildLogItem *selected = shownIn ? shownIn->selectedItem() : nullptr;
    // A selected row outside the list (a group) starts before the first entry.
    const int start = selected ? selected->locationIndex : count - 1;
    if (count == 0) {
        locateIndex(start);
        if (start < 0)
            reportEnd(false);
        return;
    }
    const int current = currentLocationIndex;
    const bool valid = current >= 0 && current < count;
    // Without a current location the severity search begins at start + 1, so the last entry is not
    // missed: with three entries and no selection it begins at 3, past the end.
    int previous;
    if (cycleInOrder())
        previous = start < 0 ? count - 1 : start - 1;
    else if (!valid)
        previous = findPreviousBySeverity(5, start + 1);
    else if (locationList[size_t(current)]->kind() == 0)
        previous = -1;
    else
        previous = findPreviousBySeverity(locationList[size_t(current)]->kind(), start - 1);
    locateIndex(previous);
    if (previous == -1)
        reportEnd(false);
}

void BuildLog::showFirstItem()
{
    if (shownIn && rootItem->childCount() > 0)
        shownIn->showItem(rootItem->child(0));
}

void BuildLog::expandAll()
{
    if (shownIn)
        shownIn->expandAll();
}

void BuildLog::collapseAll()
{
    if (shownIn)
        shownIn->collapseAll();
}

bool BuildLog::marginTip(const Path &file, int line, QString &tip) const
{
    QStringList titles;
    for (const BuildLogItem *item : locationList) {
        const Bookmark &mark = item->bookmark();
        if (Path(mark.url()) != file)
            continue;
        // The recorded line is where the tool saw the problem; edits since then may have moved it,
        // so the mapped line is compared.
        const int mapped = mark.line() >= 0 ? tracker->currentLine(file, mark.line()) : mark.line();
        if (mapped == line && !titles.contains(mark.title()))
            titles.append(mark.title());
    }
    tip = titles.join(QLatin1Char('\n'));
    return !tip.isEmpty();
}

QString BuildLog::allText() const
{
    QStringList lines;
    // A lambda cannot name itself, so it is passed to itself as an argument to recurse. Each level
    // indents by two spaces.
    const auto walk = [&lines](const BuildLogItem *item, int depth, const auto &self) -> void {
        lines.append(QString(2 * depth, QLatin1Char(' ')) + item->messageText());
        for (int i = 0; i < item->childCount(); ++i)
            self(item->child(i), depth + 1, self);
    };
    for (int i = 0; i < rootItem->childCount(); ++i)
        walk(rootItem->child(i), 0, walk);
    return lines.join(QLatin1Char('\n'));
}
