/*
 * Checks how tool output becomes a Bookmark and how tracked lines move under edits. The tracker
 * tests apply edits in sequence, so an expectation builds on the edits before it. Only the
 * standard parser's test needs real files, because a relative name is kept only when the file
 * exists.
 */
#include "Bookmark.h"
#include "FileLineTracker.h"
#include "LineTracker.h"
#include "RegexpDiagnosticParser.h"
#include "StandardDiagnosticParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One line of tool output and the bookmark fields it must give; line_ carries the underscore
// because line already names the text.
struct ParseCase
{
    const char *line; // "@" stands for the test's directory
    bool diagnostic;
    const char *file; // "@" likewise; empty for none
    int line_;
    int column;
    int kind;
    const char *title;
};
}

TEST(StandardDiagnosticParser, LocationsAndKeywords)
{
    QTemporaryDir directory;
    QFile(directory.path() + "/main.c").open(QIODevice::WriteOnly);
    QFile(directory.path() + QString::fromUtf8("/gr\u00fc\u00dfe.c")).open(QIODevice::WriteOnly);
    const ParseCase cases[] = {
        {"@/main.c:12:5: warning: unused x", true, "@/main.c", 12, 5, 3, "unused x"},
        {"main.c:7: error: bad", true, "@/main.c", 7, -1, 4, "bad"},
        {"missing.c:7: error: bad", true, "", 7, -1, 4, "bad"},
        {"plain text without a colon", false, "", -1, -1, 0, ""},
        {"main.c: no digits", true, "@/main.c", -1, -1, 0, "main.c"},
        {"tool: Error: disk full", true, "", -1, -1, 4, "disk full"},
        {"Info: 3 bytes", true, "", -1, -1, 2, "3 bytes"},
        {"@/main.c:4:1: warning: then error: both", true, "@/main.c", 4, 1, 4, "both"},
        {"@/main.c:3,40:2: note: see here", true, "@/main.c", 3, -1, 2, "see here"},
        {"@/main.c:9:2: something odd", true, "@/main.c", 9, 2, 4, " something odd"},
        // A file name beyond Latin-1 must survive the search for the location.
        {"gr\u00fc\u00dfe.c:2: error: \u2018x\u2019 undeclared", true, "@/gr\u00fc\u00dfe.c", 2, -1, 4,
         "\u2018x\u2019 undeclared"},
    };
    StandardDiagnosticParser parser;
    parser.setDirectory(directory.path());
    for (const ParseCase &c : cases) {
        const QString line = QString::fromUtf8(c.line).replace('@', directory.path());
        Bookmark bookmark;
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parser.parse(line, bookmark, false), c.diagnostic);
        EXPECT_EQ(bookmark.url(), QString::fromUtf8(c.file).replace('@', directory.path()));
        EXPECT_EQ(bookmark.line(), c.line_);
        EXPECT_EQ(bookmark.column(), c.column);
        EXPECT_EQ(bookmark.kind(), c.kind);
        // When no message is found, as in the "no digits" row, the title is the file's name.
        EXPECT_EQ(bookmark.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(bookmark.channel(), line);
    }
}

TEST(RegexpDiagnosticParser, FirstMatchingExpressionGivesANote)
{
    // The empty expression is passed over and the last one fits none of the lines, so the second
    // decides.
    RegexpDiagnosticParser parser({QRegExp(), QRegExp("^ERR (\\S+) line (\\w+): (.*)$"), QRegExp("(x)(1)(y)")});
    Bookmark bookmark;
    ASSERT_TRUE(parser.parse("ERR /a/b.c line 42: broken", bookmark, true));
    EXPECT_EQ(bookmark.url(), "/a/b.c");
    EXPECT_EQ(bookmark.line(), 42);
    EXPECT_EQ(bookmark.column(), -1);
    EXPECT_EQ(bookmark.kind(), 2);
    EXPECT_EQ(bookmark.title(), "broken");
    // \w+ lets a word through as the line; abc is no number, so the line becomes 0 and the match
    // still counts.
    ASSERT_TRUE(parser.parse("ERR /a/b.c line abc: text", bookmark, true));
    EXPECT_EQ(bookmark.line(), 0);
    // Filled beforehand so that a parser writing to it without a match would show.
    Bookmark untouched("/keep", 3, 1, "kept", 4);
    EXPECT_FALSE(parser.parse("nothing here", untouched, false));
    EXPECT_EQ(untouched.title(), "kept");
}

TEST(DiagnosticParser, ToolNamesGiveGeneratorIdentifiers)
{
    // Some names contain others, cc1plus holding cc1 and clang++ holding clang, yet each has its
    // own identifier. The unknown make gives 0, which also shows that a reused parser drops the
    // identifier of the tool before.
    const std::pair<const char *, int> cases[] = {{"cc1", 1},          {"cc1plus", 2}, {"as", 3},
                                                  {"arm-none-eabi-gcc", 4}, {"clang++", 5}, {"ld", 6},
                                                  {"clang", 7},        {"ltobridge", 11}, {"make", 0}};
    StandardDiagnosticParser parser;
    for (const auto &c : cases) {
        parser.setToolName(c.first);
        EXPECT_EQ(parser.generator(), c.second) << c.first;
        EXPECT_EQ(parser.toolName(), c.first);
    }
}

TEST(LineTracker, FollowsInsertionsAndDeletions)
{
    LineTracker tracker(Path("/src/a.c"), false);
    for (int line : {9, 10, 11, 12})
        tracker.track(line);
    tracker.changed(10, -2);
    EXPECT_EQ(tracker.currentLine(9), 9);
    EXPECT_EQ(tracker.currentLine(10), -1);
    EXPECT_EQ(tracker.currentLine(11), -1);
    EXPECT_EQ(tracker.currentLine(12), 10);
    tracker.changed(10, 3);
    EXPECT_EQ(tracker.currentLine(12), 13);
    EXPECT_EQ(tracker.currentLine(10), -1) << "a deleted line stays deleted";
    EXPECT_EQ(tracker.currentLine(50), -1) << "untracked without a history";

    EXPECT_TRUE(tracker.changes().isEmpty()) << "changes are kept only when recorded";

    LineTracker recording(Path("/src/a.c"), true);
    recording.changed(10, 3);
    recording.changed(1, -1);
    EXPECT_EQ(recording.currentLine(10), 12);
    EXPECT_EQ(recording.currentLine(1), -1);
    EXPECT_EQ(recording.changes().size(), 2);
}

TEST(LineTracker, DeletedBlocksAndInsertionsAtTheTrackedLine)
{
    LineTracker tracker(Path("/src/a.c"), false);
    EXPECT_EQ(tracker.objectName(), "line-tracker");
    tracker.track(10);
    tracker.track(20);
    tracker.changed(12, -5);
    EXPECT_EQ(tracker.currentLine(10), 10);
    EXPECT_EQ(tracker.currentLine(20), 15);
    tracker.changed(14, -2);
    EXPECT_EQ(tracker.currentLine(20), -1);
    EXPECT_EQ(tracker.currentLine(10), 10);
    // Lines still present move down by 4, but a deleted one mustn't come back as 3.
    tracker.changed(0, 4);
    EXPECT_EQ(tracker.currentLine(20), -1);

    LineTracker atLine(Path("/src/a.c"), false);
    atLine.track(5);
    atLine.changed(6, 3);
    EXPECT_EQ(atLine.currentLine(5), 5);
    atLine.changed(5, 3);
    EXPECT_EQ(atLine.currentLine(5), 8) << "a line at the insertion moves down with it";
}

TEST(LineTracker, OneChangeMovesALineByTheRule)
{
    // Deleting three lines at 10 is tried at its edges: 10 and 12 are gone, 13 is the first
    // survivor and becomes 10.
    const struct {
        int line;
        LineChange change;
        int moved;
    } cases[] = {
        {9, {10, 2}, 9},   {10, {10, 2}, 12}, {11, {10, 2}, 13}, {9, {10, -3}, 9},  {10, {10, -3}, -1},
        {12, {10, -3}, -1}, {13, {10, -3}, 10}, {-1, {1, 5}, -1},  {-1, {1, -1}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LineTracker::applyChange(c.line, c.change), c.moved)
            << c.line << " through " << c.change.line << "," << c.change.delta;
}

TEST(FileLineTracker, OneTrackerPerFileInPathOrder)
{
    FileLineTracker tracker(false, nullptr, "file-lines");
    EXPECT_EQ(tracker.objectName(), "file-lines");
    for (const char *file : {"/c.c", "/a.c", "/b.c"})
        tracker.track(Path(file), 1);
    QStringList order;
    for (const LineTracker *each : tracker.lineTrackers()) {
        order << each->fileName().toString();
        EXPECT_EQ(each->parent(), &tracker);
        EXPECT_EQ(each->objectName(), "line-tracker");
    }
    EXPECT_EQ(order, (QStringList{"/a.c", "/b.c", "/c.c"}));
    EXPECT_TRUE(tracker.lineTrackers()[0]->isBefore(Path("/b.c")));
    EXPECT_FALSE(tracker.lineTrackers()[1]->isBefore(Path("/b.c")));
    // After clear both files start anew; tracking /b.c twice then adds a line to its tracker, not
    // a third tracker.
    tracker.clear();
    tracker.track(Path("/b.c"), 5);
    tracker.track(Path("/a.c"), 5);
    tracker.track(Path("/b.c"), 7);
    EXPECT_EQ(tracker.fileCount(), 2);
    tracker.changed(Path("/b.c"), 1, 2);
    tracker.changed(Path("/untracked.c"), 1, 2);
    // Lines are looked up by the number they were tracked under: 5 is at 7 now, while 7 is at 9.
    EXPECT_EQ(tracker.currentLine(Path("/b.c"), 5), 7);
    EXPECT_EQ(tracker.currentLine(Path("/b.c"), 7), 9);
    EXPECT_EQ(tracker.currentLine(Path("/a.c"), 5), 5);
    EXPECT_EQ(tracker.currentLine(Path("/untracked.c"), 5), -1);
    EXPECT_EQ(tracker.fileCount(), 2) << "a change of an untracked file creates no tracker";
    tracker.clear();
    EXPECT_EQ(tracker.fileCount(), 0);
    EXPECT_EQ(tracker.currentLine(Path("/a.c"), 5), -1);
}
