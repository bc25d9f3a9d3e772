/*
 * Turns calls made during a build into rows of a tree under rootItem, lines of the text page and
 * entries of locationList, with a signal for each new row or line. Calls that name no group work
 * on currentGroup, which beginGroup moves down and endGroup moves back up, so those two must pair;
 * calls given a parent or a group leave it alone. Rows are made through newItem and counted into
 * the groups above through countUp. Results enter locationList at once, other located rows when a
 * group ends, and the find functions search that list. It holds bare pointers into the tree, so
 * whatever destroys rows must keep it in step.
 */
#include "BuildLog.h"
#include "FileLineTracker.h"
#include "Path.h"

#include <QPointer>

#include <algorithm>

BuildLog::BuildLog(QObject *parent)
    : QObject(parent), rootItem(std::make_unique<BuildLogItem>()),
      tracker(new FileLineTracker(false, this, "output-log-file-line-tracker"))
{
    // appendChild copies the owner from parent to child, so it has to be on the root before the
    // first row is added; rows without it would never signal a repaint.
    rootItem->owner = this;
}

int BuildLog::firstRowErrors() const
{
    return rootItem->childCount() ? rootItem->child(0)->errorCount : 0;
}

int BuildLog::firstRowWarnings() const
{
    return rootItem->childCount() ? rootItem->child(0)->warningCount : 0;
}

int BuildLog::firstRowNotes() const
{
    return rootItem->childCount() ? rootItem->child(0)->noteCount : 0;
}

namespace {
// The QPointer turns null by itself when the log it points to is destroyed, so mainBuildLog never
// hands out a dangling pointer.
QPointer<BuildLog> &theMainLog()
{
    static QPointer<BuildLog> log;
    return log;
}
} // namespace

BuildLog::~BuildLog() = default;

// Turning the mark off clears the shared pointer only while it still points here, so a log that
// has already been replaced cannot unset its successor.
void BuildLog::setMainLog(bool on)
{
    mainLog = on;
    if (on)
        theMainLog() = this;
    else if (theMainLog() == this)
        theMainLog() = nullptr;
}

BuildLog *BuildLog::mainBuildLog()
{
    return theMainLog();
}

// Resetting a unique_ptr to the pointer it already holds would delete the parser and keep the dead
// pointer, hence the comparison.
void BuildLog::setDiagnosticParser(DiagnosticParser *newParser)
{
    if (newParser != parser.get())
        parser.reset(newParser);
}

// The signal goes out while the row is still blank: callers fill in text, flags and icon
// afterwards. A directly connected slot may keep the pointer but must not expect content yet.
BuildLogItem *BuildLog::newItem(BuildLogItem *parent, bool mayTakeSelection)
{
    BuildLogItem *item = parentOrRoot(parent)->appendChild();
    emit itemAdded(item, mayTakeSelection);
    return item;
}

// Stops below the root, whose own counts therefore stay untouched. An error (kind 4) counted into
// a group that lies in another group raises errorCount by one in both and may change both icons. A
// null item counts nothing.
void BuildLog::countUp(BuildLogItem *item, int kind)
{
    for (; item && item != rootItem.get(); item = item->parent())
        item->count(kind);
}

// The signal passes a reference to the stored line, which holds only until the vector grows or is
// cleared; a slot that needs the line later must copy it.
void BuildLog::appendText(BuildLogTextLine line)
{
    text.push_back(std::move(line));
    emit textAdded(text.back());
}

// The echoed title reaches the text page before the row exists. setFlags also starts the clock of
// a timed group, so the group's time runs from here.
BuildLogItem *BuildLog::createGroup(BuildLogItem *parent, const QString &title, int flags, int buildIndex)
{
    if (flags & BuildLogFlags::EchoToText)
        addPlainOutput(buildIndex, title, flags, Bookmark(), Diagnostics::OtherTool);
    BuildLogItem *item = newItem(parent);
    item->buildThread = buildIndex;
    item->setMessageText(title);
    item->setFlags(flags);
    item->icon = BuildLogItem::PlainIcon;
    return item;
}

// With both flags set, success wins.
void BuildLog::applyHighlight(BuildLogItem *item, int flags)
{
    if (flags & BuildLogFlags::SuccessHighlight)
        setGradient(item, BuildLogItem::SuccessGradient);
    else if (flags & BuildLogFlags::FailureHighlight)
        setGradient(item, BuildLogItem::FailureGradient);
}

// The new row hangs below the group open until now, or at the top level when there is none, and
// then becomes the open group itself.
BuildLogItem *BuildLog::beginGroup(const QString &title, int flags, int buildIndex)
{
    BuildLogItem *item = createGroup(currentGroup, title, flags, buildIndex);
    currentGroup = item;
    applyHighlight(item, flags);
    return item;
}

BuildLogItem *BuildLog::beginGroup(const QString &title, int flags)
{
    return beginGroup(title, flags, -1);
}

// Does not touch currentGroup, so a group begun this way has to be ended by passing its row; the
// endGroup forms without a row would close a different one.
BuildLogItem *BuildLog::beginGroup(BuildLogItem *parent, const QString &title, int flags, int buildIndex)
{
    return createGroup(parent, title, flags, buildIndex);
}

BuildLogItem *BuildLog::beginGroup(BuildLogItem *parent, const QString &title, int flags)
{
    // A build index of -1 keeps the echoed title free of a thread prefix, which addPlainOutput
    // writes only from 1 up.
    return createGroup(parent, title, flags, -1);
}

void BuildLog::endGroup(BuildLogItem *group, const QString &statusText, const QString &badgeText)
{
    if (!group)
        return;
    // Has to come before the status text: markCompleted writes its own "Completed", which a given
    // text then replaces.
    group->markCompleted();
    if (!statusText.isEmpty()) {
        group->statusText = statusText;
        appendText({statusText + QLatin1Char('\n'), 0, 0, Bookmark()});
    }
    // Null means no badge was given and keeps the present one, whereas an empty text that is not
    // null replaces it. The copy is needed because replace works in place: "%1 files" on a group
    // with 3 children becomes "3 files".
    if (!badgeText.isNull()) {
        QString badge = badgeText;
        group->badgeText = badge.replace(QLatin1String("%1"), QString::number(group->childCount()));
    }
    // Top-level rows keep the icon their counts gave them, and a custom pixmap is never
    // overridden. For nested groups the worst kind decides; finds are not looked at, so a group
    // holding nothing but finds ends with the plain icon.
    if (!isTopLevel(group) && !group->customPixmap) {
        if (group->fatalCount || group->errorCount)
            group->icon = BuildLogItem::ErrorIcon;
        else if (group->warningCount)
            group->icon = BuildLogItem::WarningIcon;
        else if (group->noteCount)
            group->icon = BuildLogItem::NoteIcon;
        else
            group->icon = BuildLogItem::PlainIcon;
    }
    collectLocations(group);
}

void BuildLog::endGroup(BuildLogItem *group, const QString &statusText)
{
    endGroup(group, statusText, QString());
}

void BuildLog::endGroup(BuildLogItem *group)
{
    endGroup(group, QString(), QString());
}

void BuildLog::endGroup(const QString &statusText, const QString &badgeText)
{
    BuildLogItem *group = currentGroup;
    if (!group)
        return;
    // Steps out before ending the group. Behind a top-level group the value becomes null, not the
    // root, because the rest of the code reads null as "no open group" and the root has no parent
    // whose children could be walked.
    currentGroup = isTopLevel(group) ? nullptr : group->parent();
    endGroup(group, statusText, badgeText);
}

void BuildLog::endGroup(const QString &statusText)
{
    endGroup(statusText, QString());
}

void BuildLog::endGroup()
{
    endGroup(QString(), QString());
}

void BuildLog::endGroup(BuildLogItem *group, const Bookmark &bookmark)
{
    if (!group)
        return;
    endGroup(group, QString(), QString());
    // Only a group that stayed empty stands for a place itself. The bookmark also keeps the row
    // from being pruned by totals. As it is set after the locations were collected, the row joins
    // the list in a later walk, such as the one at the end of the enclosing group.
    if (group->childCount() == 0)
        group->setBookmark(bookmark);
}

void BuildLog::collectLocations(BuildLogItem *group)
{
    // The group and its later siblings, in tree order; a located row is taken whole.
    const auto walk = [this](BuildLogItem *item, const auto &self) -> void {
        if (item->hasLocation) {
            // A result row is listed when it is added; ending its group must not list it again.
            const bool listed = item->locationIndex >= 0 && size_t(item->locationIndex) < locationList.size() &&
                                locationList[size_t(item->locationIndex)] == item;
            // The index alone proves nothing, so the entry it points to must be this very row;
            // otherwise the row is appended and its index renewed.
            if (!listed) {
                item->locationIndex = int(locationList.size());
                locationList.push_back(item);
            }
            return;
        }
        for (int i = 0; i < item->childCount(); ++i)
            self(item->child(i), self);
    };
    BuildLogItem *parent = group->parent();
    int i = 0;
    // The search has no bound of its own: it relies on the group being among its parent's
    // children, so the root must not be passed.
    while (parent->child(i) != group)
        ++i;
    for (; i < parent->childCount(); ++i)
        walk(parent->child(i), walk);
}

BuildLogItem *BuildLog::addMessage(int buildIndex, BuildLogItem *parent, const QString &messageText, int flags)
{
    // No row is made here, and the result is null when there is no parent either, which is why
    // completed and the timed addSuccess test for null.
    if (messageText == QLatin1String("Idle"))
        return parent;
    Bookmark empty;
    empty.setKind(flags & BuildLogFlags::KindMask);
    if (flags & BuildLogFlags::EchoToText)
        addPlainOutput(buildIndex, messageText, flags, empty, Diagnostics::OtherTool);
    BuildLogItem *item = newItem(parent);
    item->buildThread = buildIndex;
    item->setMessageText(messageText);
    item->setFlags(flags);
    // A message names no place: stepping by severity passes over it, stepping in order stops at
    // it, and its kind is where stepping on from it continues.
    item->setBookmark(empty);
    // The message row itself is not counted, so updateIcon would find nothing to go by and the
    // icon is chosen here from the kind.
    switch (flags & BuildLogFlags::KindMask) {
    case 0:
        item->icon = (flags & BuildLogFlags::FixedFont) ? BuildLogItem::PlainAlternateIcon : BuildLogItem::PlainIcon;
        break;
    case 2:
        item->icon = BuildLogItem::NoteIcon;
        break;
    case 3:
        item->icon = BuildLogItem::WarningIcon;
        break;
    case 4:
    case 5:
        item->icon = BuildLogItem::ErrorIcon;
        break;
    default:
        break;
    }
    // Counting starts at the parent, unlike in addResult, where the row counts itself too. Without
    // a parent there is nothing to count into.
    if (!(flags & BuildLogFlags::NoCount))
        countUp(parent, flags & BuildLogFlags::KindMask);
    if (flags & BuildLogFlags::CompletedAtOnce)
        item->markCompleted();
    applyHighlight(item, flags);
    return item;
}

BuildLogItem *BuildLog::addMessage(const QString &messageText, int flags)
{
    return addMessage(0, currentGroup, messageText, flags);
}

BuildLogItem *BuildLog::addMessage(const QString &messageText)
{
    return addMessage(messageText, 0);
}

namespace {
BuildLogItem *completed(BuildLogItem *item)
{
    if (item)
        item->markCompleted();
    return item;
}
}

BuildLogItem *BuildLog::addError(const QString &messageText, int flags)
{
    // The kind is merged in by bits, so the caller's flags must carry no kind of their own: 1 | 4
    // would give 5 and count as fatal. The warning and note forms have the same condition, as 1 |
    // 2 gives 3, a warning.
    return completed(addMessage(messageText, flags | 4));
}

BuildLogItem *BuildLog::addError(const QString &messageText)
{
    return addError(messageText, 0);
}

BuildLogItem *BuildLog::addError(BuildLogItem *parent, const QString &messageText, int flags)
{
    return completed(addMessage(0, parent, messageText, flags | 4));
}

BuildLogItem *BuildLog::addWarning(const QString &messageText, int flags)
{
    return completed(addMessage(messageText, flags | 3));
}

BuildLogItem *BuildLog::addWarning(const QString &messageText)
{
    return addWarning(messageText, 0);
}

BuildLogItem *BuildLog::addNote(const QString &messageText, int flags)
{
    return completed(addMessage(messageText, flags | 2));
}

BuildLogItem *BuildLog::addNote(const QString &messageText)
{
    return addNote(messageText, 0);
}

// Sets neither kind nor highlight; the row looks like a success only if the flags include
// SuccessHighlight.
BuildLogItem *BuildLog::addSuccess(const QString &messageText, int flags)
{
    return completed(addMessage(messageText, flags));
}

BuildLogItem *BuildLog::addSuccess(const QString &messageText)
{
    return addSuccess(messageText, 0);
}

BuildLogItem *BuildLog::addSuccess(const QString &messageText, int flags, const QDateTime &start, int steps)
{
    BuildLogItem *item = addMessage(messageText, flags);
    if (item) {
        // Start and steps must be in place before markCompleted, which works out the time text
        // once and ignores later calls. For the same reason the flags should not contain
        // CompletedAtOnce, which would complete the row inside addMessage.
        item->setStartTime(start);
        item->totalSteps = item->doneSteps = steps;
        item->markCompleted();
    }
    return item;
}

BuildLogItem *BuildLog::addResult(const Bookmark &bookmark, int flags)
{
    // A highlight start of -1 means no highlighted part.
    return addResult(currentGroup, bookmark, flags, -1, 0);
}

BuildLogItem *BuildLog::addResult(const Bookmark &bookmark, int flags, int highlightStart, int highlightLength)
{
    return addResult(currentGroup, bookmark, flags, highlightStart, highlightLength);
}

BuildLogItem *BuildLog::addResult(BuildLogItem *parent, const Bookmark &bookmark, int flags, int highlightStart,
                                  int highlightLength)
{
    BuildLogItem *item = newItem(parent);
    item->setBookmark(bookmark);
    QString title = bookmark.title();
    if (flags & BuildLogFlags::PlainRow) {
        const QString prefix =
            bookmark.url() + QLatin1Char('(') + QString::number(bookmark.line()) + QStringLiteral("):");
        title.prepend(prefix);
        if (highlightStart >= 0)
            highlightStart += prefix.size();
    }
    item->setMessageText(title);
    item->setFlags(flags);
    item->highlightStart = highlightStart;
    item->highlightLength = highlightLength;
    tracker->track(Path(bookmark.url()), bookmark.line());
    // Begins at the row itself, which gives it its icon through updateIcon, and goes on through
    // the groups above.
    countUp(item, bookmark.kind());
    // Recording the index now lets collectLocations recognise the row when its group ends.
    item->locationIndex = int(locationList.size());
    locationList.push_back(item);
    return item;
}

void BuildLog::addPlainOutput(int buildIndex, const QString &lineText, int flags, const Bookmark &bookmark,
                              Diagnostics::GeneratorID)
{
    // The escape sequence resets terminal colours, so a colour opened in this line does not run
    // into the next. From build index 1 up the line gets its thread in front, such as "2> " for 2.
    QString line = lineText + QStringLiteral("\x1b[0m\n");
    if (buildIndex >= 1)
        line.prepend(QString::number(buildIndex) + QStringLiteral("> "));
    // The first class wins when both flags are set. Lines of these two classes drop the bookmark
    // and lead nowhere.
    if (flags & BuildLogFlags::EchoClass1)
        appendText({line, 1, buildIndex, Bookmark()});
    else if (flags & BuildLogFlags::EchoClass3)
        appendText({line, 3, buildIndex, Bookmark()});
    else {
        // The text page leads to the line as the editor shows it now, like the rows do.
        if (!bookmark.isNull() && bookmark.line() > 0)
            tracker->track(Path(bookmark.url()), bookmark.line());
        appendText({line, 2, buildIndex, bookmark});
    }
}

void BuildLog::addPlainOutput(int buildIndex, const QString &lineText, int flags, const Bookmark &bookmark)
{
    addPlainOutput(buildIndex, lineText, flags, bookmark, Diagnostics::OtherTool);
}

void BuildLog::addPlainOutput(int buildIndex, const QString &lineText, int flags)
{
    addPlainOutput(buildIndex, lineText, flags, Bookmark());
}

void BuildLog::addPlainOutput(int buildIndex, const QString &lineText)
{
    addPlainOutput(buildIndex, lineText, 0);
}

// Leaves currentGroup as it is, so an open group still needs its endGroup; that keeps the
// "Terminated" status unless it brings a text of its own.
void BuildLog::terminated(BuildLogItem *item)
{
    if (item)
        item->terminate();
}

void BuildLog::setGradient(BuildLogItem *item, int style)
{
    if (!item)
        return;
    item->highlight = style;
    item->repaint();
}

// All rows die with the old root, so currentGroup, locationList and pendingFinds must be emptied
// in the same call. No itemRemoved is sent for them, and cleared comes last, when the old rows no
// longer exist: its slots must drop their row pointers without following them.
void BuildLog::clear()
{
    tracker->clear();
    currentGroup = nullptr;
    rootItem = std::make_unique<BuildLogItem>();
    rootItem->owner = this;
    text.clear();
    locationList.clear();
    pendingFinds.clear();
    currentLocationIndex = -1;
    emit cleared();
}

void BuildLog::fileLinesChanged(const Path &file, int line, int delta)
{
    tracker->changed(file, line, delta);
}

void BuildLog::setProgress(BuildLogItem *item, int done)
{
    if (item)
        item->setProgress(done);
}

void BuildLog::step(BuildLogItem *item)
{
    if (item)
        item->step();
}

int BuildLog::totals(int &errors, int &warnings, int &notes)
{
    // Counted before pruning, so the sums and the returned number still include rows that are
    // about to go.
    const int count = countDiagnostics(errors, warnings, notes);
    // Empty groups go; a row whose children all went stays.
    const auto prune = [this](BuildLogItem *parent, const auto &self) -> void {
        // The index moves on only past a row that stays, since a removal shifts the next row into
        // the same place.
        for (int i = 0; i < parent->childCount();) {
            BuildLogItem *item = parent->child(i);
            // Messages and results have hasLocation set and stay. Rows in locationList have it
            // too, so pruning leaves no dead pointer there.
            if (item->childCount() == 0 && !item->hasLocation) {
                if (currentGroup == item)
                    currentGroup = nullptr;
                // Must precede removeChild, which destroys the row the signal points to.
                emit itemRemoved(item);
                parent->removeChild(item);
                continue;
            }
            self(item, self);
            ++i;
        }
    };
    prune(rootItem.get(), prune);
    return count;
}

// A start outside the list skips the starting severity: the lower ones are searched from the top.
int BuildLog::findNextBySeverity(int severity, int start) const
{
    // The severity must match exactly, and each lower one starts again at the top. With 6 entries,
    // an error at 1 and a warning at 2, a search for severity 4 from 3 finds no error in 3 to 5
    // and then returns 2.
    const int count = int(locationList.size());
    for (; severity > 0; --severity, start = 0)
        for (int i = start >= 0 && start < count ? start : count; i < count; ++i)
            if (locationList[size_t(i)]->kind() == severity && !locationList[size_t(i)]->bookmark().title().isEmpty())
                return i;
    return -1;
}

// A start past the end searches the starting severity from the last row, so a backward search
// from no selection still finds a fatal error; a negative start skips to the lower severities.
int BuildLog::findPreviousBySeverity(int severity, int start) const
{
    // Lower severities start again at the last row. With 6 entries, an error at 4 and a warning at
    // 5, a search for severity 4 from 2 finds no error in 2 to 0 and then returns 5. An empty list
    // gives -1.
    const int count = int(locationList.size());
    for (; severity > 0; --severity, start = count - 1)
        for (int i = std::min(start, count - 1); i >= 0; --i)
            if (locationList[size_t(i)]->kind() == severity && !locationList[size_t(i)]->bookmark().title().isEmpty())
                return i;
    return -1;
}
