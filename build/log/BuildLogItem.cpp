/*
 * Keeps the state of one log row: its children, counts, icon, progress and time text. Counts and
 * texts choose the icon through updateIcon, while progress and completion run through
 * updateTimeText, which shows the estimated time left until the row is completed and the elapsed
 * time from then on. Visible changes are reported through repaint as a signal of the owning log.
 * Completion is final: whichever of markCompleted and terminate comes first decides.
 */
#include "BuildLogItem.h"
#include "BuildLog.h"
#include "EnvironmentPropertyValue.h"
#include "EnvironmentSettings.h"
#include "SizeTexts.h"

#include <algorithm>

BuildLogItem::BuildLogItem(BuildLogItem *parent) : parentItem(parent) {}

// Children are held by pointer, so a row's address stays valid while the vector grows; the log's
// lists and its callers depend on that.
BuildLogItem *BuildLogItem::appendChild()
{
    children.push_back(std::make_unique<BuildLogItem>(this));
    children.back()->owner = owner;
    return children.back().get();
}

void BuildLogItem::repaint()
{
    if (owner)
        emit owner->itemChanged(this);
}

// Runs through frames 0 to 3, and only for a timed row that is not completed.
void BuildLogItem::advanceAnimation()
{
    if (!(flagWord & BuildLogFlags::Timed) || completed)
        return;
    spinnerFrame = (spinnerFrame + 1) % 4;
    repaint();
}

void BuildLogItem::setProgressTotal(BuildLogItem *row, int total)
{
    if (!row || row->totalSteps == total)
        return;
    row->totalSteps = total;
    row->repaint();
}

// Resets the steps but not the start time, so the estimate still counts from when the flags were
// set.
void BuildLogItem::startProgress(BuildLogItem *row, int total)
{
    if (!row)
        return;
    row->totalSteps = total;
    row->doneSteps = 0;
    row->repaint();
}

// Destroys the row with everything below it.
void BuildLogItem::removeChild(BuildLogItem *item)
{
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [item](const std::unique_ptr<BuildLogItem> &child) { return child.get() == item; }),
                   children.end());
}

// Replaces the whole flag word, yet Open can only open a row, never close it. Setting Timed again
// restarts the clock.
void BuildLogItem::setFlags(int flags)
{
    flagWord = flags;
    wordWrap = flags & BuildLogFlags::WordWrap;
    if (flags & BuildLogFlags::Open)
        open = true;
    if (flags & BuildLogFlags::Timed) {
        started = QDateTime::currentDateTime();
        spinnerFrame = 0;
    }
}

void BuildLogItem::setMessageText(const QString &text)
{
    message = text;
    updateIcon();
}

void BuildLogItem::setBookmark(const Bookmark &bookmark)
{
    mark = bookmark;
    line = bookmark.line();
    // Set even for a null bookmark: message rows depend on it to be stepped to and to survive
    // pruning. Only a real bookmark makes the row draggable.
    hasLocation = true;
    draggable = !bookmark.isNull();
}

void BuildLogItem::count(int kind)
{
    // The row takes on the kind counted last, not the worst one: an error followed by a note
    // leaves kind 2, while the counts keep both.
    mark.setKind(kind);
    switch (kind) {
    case 1:
        ++findCount;
        break;
    case 2:
        ++noteCount;
        break;
    case 3:
        ++warningCount;
        break;
    // A fatal error is also an error: one of kind 5 and two of kind 4 give fatalCount 1 and
    // errorCount 3.
    case 5:
        ++fatalCount;
        ++errorCount;
        break;
    case 4:
        ++errorCount;
        break;
    default:
        break;
    }
    updateIcon();
}

void BuildLogItem::updateIcon()
{
    if (customPixmap)
        return;
    // Without any counts the icon stays as it was, so one set by hand survives a change of text.
    if (fatalCount || errorCount)
        icon = ErrorIcon;
    else if (warningCount)
        icon = WarningIcon;
    else if (findCount)
        icon = EmptyIcon;
    else if (noteCount)
        icon = NoteIcon;
}

void BuildLogItem::markCompleted()
{
    if (completed)
        return;
    // Must be set before updateTimeText, which reads it to choose between elapsed and remaining
    // time.
    completed = true;
    updateTimeText();
    statusText = QStringLiteral("Completed");
}

void BuildLogItem::terminate()
{
    if (completed)
        return;
    flagWord |= BuildLogFlags::Terminated;
    completed = true;
    updateTimeText();
    statusText = QStringLiteral("Terminated");
}

void BuildLogItem::step()
{
    // Stops at the total; a row with a total of 0 never advances.
    if (doneSteps < totalSteps)
        setProgress(doneSteps + 1);
}

void BuildLogItem::setProgress(int progress)
{
    if (progress == doneSteps)
        return;
    doneSteps = progress;
    // A timed row repaints with its new time; any other row must show its new progress itself.
    if (!(flagWord & BuildLogFlags::Timed))
        repaint();
    updateTimeText();
}

void updateItemProgress(BuildLog *, BuildLogItem *row, int progress)
{
    if (row)
        row->setProgress(progress);
}

namespace {
// Seconds with one decimal below ten seconds, whole seconds below a minute, then minutes and seconds.
QString durationText(qint64 milliseconds)
{
    // Digits are cut, not rounded: 3456 ms gives "3.4s" and 59999 ms gives "59s". From a minute
    // up, 125000 ms gives "2:05s", and hours stay in the minutes.
    if (milliseconds <= 9999)
        return formatGroupedNumber(milliseconds / 1000) + QLatin1Char('.') + formatGroupedNumber(milliseconds / 100 % 10) +
               QLatin1Char('s');
    if (milliseconds <= 59999)
        return formatGroupedNumber(milliseconds / 1000) + QLatin1Char('s');
    return QString::asprintf("%lld:%02llds", milliseconds / 60000, milliseconds / 1000 % 60);
}
} // namespace

QString BuildLogItem::byteRateText(uint32_t bytesPerSecond) const
{
    return formatSize(bytesPerSecond, EnvironmentSettings::sizeDisplayUnit(), QStringLiteral("bytes"), QStringLiteral("B"), true, false, true) +
           QStringLiteral("/s");
}

void BuildLogItem::updateTimeText()
{
    if (!(flagWord & BuildLogFlags::Timed))
        return;
    // Days and times of day apart, so a row keeps counting across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // From 23:59:50 to 00:00:10 the times of day differ by -86380000 ms; the one day adds
    // 86400000, which leaves 20000. A clock set back gives 0 instead of a negative time.
    const qint64 elapsed = std::max<qint64>(
        started.time().msecsTo(now.time()) + started.date().daysTo(now.date()) * qint64(86400000), 0);
    qint64 shown;
    if (completed) {
        shown = elapsed;
    } else {
        // The step in progress counts as done, which also avoids dividing by zero at the start.
        // After 8000 ms with 3 of 10 steps done, a step takes 2000 ms and the 7 left give 14000.
        const double perUnit = (elapsed ? double(elapsed) : 1.0) / double(doneSteps + 1);
        shown = qint64(double(totalSteps - doneSteps) * perUnit);
    }
    timingText = durationText(shown);
    // A completed row of 200 steps in 4000 ms gives 50.5, cut to 50; the added half rounds to the
    // nearest whole number. The first unit flag that is set names the rate, and without one the
    // text is cleared.
    if (totalSteps > 1) {
        // Nothing left to wait for still divides by a whole millisecond.
        const float perSecond = float(totalSteps) * 1000.0f / float(std::max<qint64>(shown, 1)) + 0.5f;
        const qint64 rate = qint64(std::min(perSecond, 4294967295.0f));
        if (flagWord & BuildLogFlags::CountsFiles)
            rateText = QStringLiteral("%1 files/s").arg(rate);
        else if (flagWord & BuildLogFlags::CountsTargets)
            rateText = QStringLiteral("%1 targets/s").arg(rate);
        else if (flagWord & BuildLogFlags::CountsProjects)
            rateText = QStringLiteral("%1 projects/s").arg(rate);
        else if (flagWord & BuildLogFlags::CountsFolders)
            rateText = QStringLiteral("%1 folders/s").arg(rate);
        else if (flagWord & BuildLogFlags::CountsBytes)
            rateText = byteRateText(uint32_t(rate));
        else
            rateText.clear();
    }
    repaint();
}

// Overwrites these three counts only; the icon follows at the next updateIcon, and nothing is
// repainted here.
void BuildLogItem::setCounts(int errors, int warnings, int notes)
{
    errorCount = errors;
    warningCount = warnings;
    noteCount = notes;
}
