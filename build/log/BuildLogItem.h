#pragma once
// One row of the build log: a group (a build, a project, a step) or a message, a diagnostic or
// a result, with its counts of the kinds below it, its timing and its location. Rows own their
// children; the view paints them.
#include "Bookmark.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class BuildLog;

// The log flags word given with every message and group; its low byte is a message's kind.
namespace BuildLogFlags {
enum : int {
    KindMask = 0xff,
    Bold = 0x100,
    Underlined = 0x200,
    FixedFont = 0x400,
    NoCount = 0x800,
    Timed = 0x4000,
    CountsBytes = 0x8000,
    CountsTargets = 0x10000,
    CountsFiles = 0x20000,
    CountsProjects = 0x40000,
    CountsFolders = 0x80000,
    WordWrap = 0x100000,
    Open = 0x200000,
    NoStatusBadge = 0x400000,
    CompletedAtOnce = 0x800000,
    SuccessHighlight = 0x1000000,
    FailureHighlight = 0x2000000,
    Terminated = 0x4000000,
    PlainRow = 0x8000000,
    EchoToText = 0x10000000,
    EchoClass1 = 0x20000000,
    EchoClass3 = 0x40000000
};
}

class BuildLogItem
{
public:
    // Which of the log's icons the row shows; the view owns the images.
    enum Icon { InitialIcon, PlainIcon, PlainAlternateIcon, NoteIcon, WarningIcon, ErrorIcon, EmptyIcon };
    // The highlight styles of the success and failure rows.
    enum { SuccessGradient = 35, FailureGradient = 37 };

    explicit BuildLogItem(BuildLogItem *parent = nullptr);
    BuildLogItem(const BuildLogItem &) = delete;
    BuildLogItem &operator=(const BuildLogItem &) = delete;

    BuildLogItem *parent() const { return parentItem; }
    int childCount() const { return int(children.size()); }
    BuildLogItem *child(int index) const { return children[size_t(index)].get(); }
    BuildLogItem *lastChild() const { return children.empty() ? nullptr : children.back().get(); }
    BuildLogItem *appendChild();
    // Deletes the child and everything below it.
    void removeChild(BuildLogItem *item);

    void setFlags(int flags);
    int flags() const { return flagWord; }
    void setMessageText(const QString &text);
    const QString &messageText() const { return message; }
    const QString &text() const { return message; }
    // When the row's timed step began; not valid for a row that is not timed.
    const QDateTime &startTime() const { return started; }
    void setStartTime(const QDateTime &start) { started = start; }
    void setBookmark(const Bookmark &bookmark);
    const Bookmark &bookmark() const { return mark; }
    int kind() const { return mark.kind(); }
    // Records the kind in the bookmark and raises its counter (fatal also raises errors).
    void count(int kind);
    void updateIcon();
    void markCompleted();
    // Marks a running row stopped; a completed one stays as it is.
    void terminate();
    // A timed row's time text (the time taken once finished, the estimated time left while it
    // runs) and its throughput, then a repaint; other rows are left alone.
    void updateTimeText();
    // A new number of done units refreshes the texts; the same number again does nothing.
    void setProgress(int progress);
    // One more done step, never beyond the total.
    void step();
    // The counts a result row carries for the whole build.
    void setCounts(int errors, int warnings, int notes);
    // A running step group's spinner goes on to its next image; other rows keep theirs.
    void advanceAnimation();
    // Progress of "%1 of %2" steps: a new total, or a new total from step 0; nothing for no row.
    static void setProgressTotal(BuildLogItem *row, int total);
    static void startProgress(BuildLogItem *row, int total);
    // Asks the log's views to paint the row again.
    void repaint();

    QString statusText;
    QString badgeText;
    QString timingText;
    QString rateText;
    Icon icon = InitialIcon;
    // While set, the counts no longer change the icon.
    bool customPixmap = false;
    // A CorvelLinearGradient style, 0 for none.
    int highlight = 0;
    int highlightStart = -1;
    int highlightLength = 0;
    int spinnerFrame = 0;
    int fatalCount = 0, errorCount = 0, warningCount = 0, noteCount = 0, findCount = 0;
    int locationIndex = -1;
    // The source line the row points at, -1 when it points at none.
    int line = -1;
    bool completed = false;
    int totalSteps = 0, doneSteps = 0;
    bool hasLocation = false;
    bool open = false;
    bool wordWrap = false;
    bool draggable = false;
    // The building thread that wrote the row, -1 when none.
    int buildThread = -1;

private:
    friend class BuildLog;
    // The log the row belongs to, handed down from the root; null for a row of no log.
    BuildLog *owner = nullptr;
    // The throughput of a row that counts bytes, in the user's size units.
    QString byteRateText(uint32_t bytesPerSecond) const;

    BuildLogItem *parentItem;
    std::vector<std::unique_ptr<BuildLogItem>> children;
    QString message;
    QDateTime started;
    Bookmark mark;
    int flagWord = 0;
};

// The progress reporters' way to a row's done units; nothing for no row. The log is not needed:
// the row repaints itself through its own log.
void updateItemProgress(BuildLog *log, BuildLogItem *row, int progress);
