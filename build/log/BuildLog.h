#pragma once
// The hierarchical build log: a tree of groups and messages with counts, timing and locations
// (its list page) and the raw lines of every echoed message and tool output (its text page).
// The build engine, the tools and the scripts write through these operations; a view shows it.
#include "Bookmark.h"
#include "BuildLogItem.h"
#include "BuildLogView.h"
#include "DiagnosticParser.h"

#include <QObject>
#include <memory>
#include <vector>

class FileLineTracker;
class Path;

// One line of the text page, with its line end.
struct BuildLogTextLine
{
    QString text;
    // 1 and 3: echoed lines of those classes; 2: an output line with its bookmark; 0: a status text.
    int lineClass = 2;
    int buildThread = 0;
    Bookmark bookmark;
};

class BuildLog : public QObject
{
    Q_OBJECT
public:
    explicit BuildLog(QObject *parent = nullptr);
    ~BuildLog() override;

    // The log owns the parser; the previous one is deleted unless it is the same.
    void setDiagnosticParser(DiagnosticParser *parser);
    DiagnosticParser *diagnosticParser() const { return parser.get(); }
    // Sums the top-level counts, prunes rows that hold nothing and returns the number of
    // top-level rows there were.
    int totals(int &errors, int &warnings, int &notes);
    void setProgress(BuildLogItem *item, int done);
    void step(BuildLogItem *item);

    // Next or previous entry of the locations list of the severity with a title, falling back to
    // lower severities; -1 when none.
    int findNextBySeverity(int severity, int start) const;
    int findPreviousBySeverity(int severity, int start) const;

    // The top level of the list page.
    BuildLogItem *root() const { return rootItem.get(); }
    const std::vector<BuildLogTextLine> &textLines() const { return text; }
    const std::vector<BuildLogItem *> &locations() const { return locationList; }
    int currentLocation() const { return currentLocationIndex; }
    void setCurrentLocation(int index) { currentLocationIndex = index; }
    FileLineTracker *lineTracker() const { return tracker; }

    // The sums of the top-level rows' errors, warnings and notes; the number of top-level rows.
    int countDiagnostics(int &errors, int &warnings, int &notes) const;
    // The counts of the first top-level row; 0 while the log is empty.
    int firstRowErrors() const;
    int firstRowWarnings() const;
    int firstRowNotes() const;
    // A mark the main window keeps here: on while a debug status check runs and while debugging.
    void setFlag(bool on) { flagValue = on; }
    bool flag() const { return flagValue; }
    // The main build log reports the ends of its diagnostics as errors, other logs as tags.
    void setMainLog(bool on);
    bool isMainLog() const { return mainLog; }
    // The IDE's own build log (the one marked main), or null while there is none.
    static BuildLog *mainBuildLog();
    void setView(BuildLogView *shownBy) { shownIn = shownBy; }
    BuildLogView *view() const { return shownIn; }
    // A bookmark of a row or of a text line with its line followed through the edits since the
    // build; line 0 when it is gone.
    Bookmark trackedBookmark(const Bookmark &recorded) const;
    // The distinct titles of the diagnostics at the file's line (followed through edits), one a line.
    bool marginTip(const Path &file, int line, QString &tip) const;
    // The same, under the name the main window's editor tips use.
    bool diagnosticsTip(const Path &file, int line, QString &tip) const { return marginTip(file, line, tip); }
    // Every row in tree order, two blanks of indent for each level below the top.
    QString allText() const;

signals:
    void locateBookmark(const Bookmark &bookmark);
    void message(const QString &text);
    void error(const QString &text);
    void warning(const QString &text);
    void note(const QString &text);
    // For the view: a row was added (a new top-level row may take the selection unless it is tool
    // output), a line reached the text page.
    void itemAdded(BuildLogItem *item, bool mayTakeSelection);
    void textAdded(const BuildLogTextLine &line);
    // A row and everything below it are about to go.
    void itemRemoved(BuildLogItem *item);
    // A row's progress or animation changed: views paint it again.
    void itemChanged(BuildLogItem *item);
    void cleared();

public slots:
    BuildLogItem *beginGroup(const QString &text, int flags, int buildIndex);
    BuildLogItem *beginGroup(const QString &text, int flags);
    BuildLogItem *beginGroup(BuildLogItem *parent, const QString &text, int flags, int buildIndex);
    BuildLogItem *beginGroup(BuildLogItem *parent, const QString &text, int flags);
    void endGroup(BuildLogItem *group, const QString &statusText, const QString &badgeText);
    void endGroup(BuildLogItem *group, const QString &statusText);
    void endGroup(BuildLogItem *group);
    void endGroup(const QString &statusText, const QString &badgeText);
    void endGroup(const QString &statusText);
    void endGroup();
    void endGroup(BuildLogItem *group, const Bookmark &bookmark);

    BuildLogItem *addMessage(int buildIndex, BuildLogItem *parent, const QString &text, int flags);
    BuildLogItem *addMessage(const QString &text, int flags);
    BuildLogItem *addMessage(const QString &text);
    BuildLogItem *addError(const QString &text, int flags);
    BuildLogItem *addError(const QString &text);
    BuildLogItem *addError(BuildLogItem *parent, const QString &text, int flags);
    BuildLogItem *addWarning(const QString &text, int flags);
    BuildLogItem *addWarning(const QString &text);
    BuildLogItem *addNote(const QString &text, int flags);
    BuildLogItem *addNote(const QString &text);
    BuildLogItem *addSuccess(const QString &text, int flags);
    BuildLogItem *addSuccess(const QString &text);
    BuildLogItem *addSuccess(const QString &text, int flags, const QDateTime &start, int steps);
    BuildLogItem *addResult(const Bookmark &bookmark, int flags);
    BuildLogItem *addResult(const Bookmark &bookmark, int flags, int highlightStart, int highlightLength);
    BuildLogItem *addResult(BuildLogItem *parent, const Bookmark &bookmark, int flags, int highlightStart,
                            int highlightLength);

    // Tool output: the line goes to the text page and, when the parser knows it, becomes a row.
    BuildLogItem *processOutput(const QString &line, bool isErrorOutput);
    BuildLogItem *processOutput(int buildIndex, DiagnosticParser *parser, BuildLogItem *parent,
                                const QString &line, bool isErrorOutput);
    BuildLogItem *addProcessedOutput(int buildIndex, BuildLogItem *parent, const Bookmark &bookmark);

    void addPlainOutput(int buildIndex, const QString &text, int flags, const Bookmark &bookmark,
                        Diagnostics::GeneratorID generator);
    void addPlainOutput(int buildIndex, const QString &text, int flags, const Bookmark &bookmark);
    void addPlainOutput(int buildIndex, const QString &text, int flags);
    void addPlainOutput(int buildIndex, const QString &text);

    void terminated(BuildLogItem *item);
    void setGradient(BuildLogItem *item, int style);
    BuildLogItem *groupItem() const { return currentGroup; }
    void clear();
    void fileLinesChanged(const Path &file, int line, int delta);

    // Stepping through the locations list; the ends are reported through note().
    void locateIndex(int index);
    void locateItem(BuildLogItem *item);
    void locateNext();
    void locatePrevious();
    // Shows the first row of the log.
    void showFirstItem();
    // Every row of the window showing the log opened or closed; nothing without one.
    void expandAll();
    void collapseAll();

private:
    void reportEnd(bool atEnd);
    void emitLocated(const Bookmark &mark);

    BuildLogItem *newItem(BuildLogItem *parent, bool mayTakeSelection = true);
    BuildLogItem *createGroup(BuildLogItem *parent, const QString &text, int flags, int buildIndex);
    // The success or failure highlight the flags ask for.
    void applyHighlight(BuildLogItem *item, int flags);
    // Counts the kind into the item and every item above it.
    void countUp(BuildLogItem *item, int kind);
    void collectLocations(BuildLogItem *group);
    void appendText(BuildLogTextLine line);
    // The parent given, or the top level for none.
    BuildLogItem *parentOrRoot(BuildLogItem *parent) const { return parent ? parent : rootItem.get(); }
    bool isTopLevel(const BuildLogItem *item) const { return item->parent() == rootItem.get(); }

    std::unique_ptr<BuildLogItem> rootItem;
    std::unique_ptr<DiagnosticParser> parser;
    int currentLocationIndex = -1;
    BuildLogItem *currentGroup = nullptr;
    FileLineTracker *tracker;
    std::vector<BuildLogItem *> locationList;
    std::vector<BuildLogItem *> pendingFinds;
    std::vector<BuildLogTextLine> text;
    bool flagValue = false;
    bool mainLog = false;
    BuildLogView *shownIn = nullptr;
};
