/*
 * Checks the date texts first, then the search functions. Date groups and short texts are computed
 * against a "today" passed as an argument, so the results do not depend on the day of the run. For
 * searches, searchRegExp turns a text and flags into a QRegExp, findMatch and countMatches apply
 * it to a line, and substituteCaptures fills a template from the groups of its last match.
 */
#include "DateTexts.h"
#include "FindParameters.h"
#include "SearchExpressions.h"

#include <gtest/gtest.h>

namespace {

const QDate kWednesday(2026, 12, 16);

TEST(DateTexts, GroupNames)
{
    // The week groups count from this week's Monday, 14 December, not from today. 8 days back is
    // Tuesday the 8th, still "Last Week"; 9 days back is the 7th, a full 7 days before that
    // Monday, so "Two Weeks Ago". 16 and 23 days back are 14 and 21 days before it, the next two
    // limits.
    const struct { int daysBack; const char *group; } cases[] = {
        {-1, "Future"}, {0, "Today"}, {1, "Yesterday"}, {6, "Last Seven Days"},
        {8, "Last Week"}, {9, "Two Weeks Ago"}, {16, "Three Weeks Ago"}, {23, "Last Month"},
        {364, "Older"}, {365, "Ancient"}};
    for (const auto &c : cases)
        EXPECT_EQ(QTx::dateGroupName(kWednesday.addDays(-c.daysBack), kWednesday), c.group) << c.daysBack;
    // On a Monday nothing is in "Last Week": the Monday before is two weeks ago.
    const QDate monday(2026, 12, 14);
    EXPECT_EQ(QTx::dateGroupName(monday.addDays(-7), monday), "Two Weeks Ago");
    // Same month, but 21 or more days before this week's Monday.
    const QDate lateInMonth(2026, 12, 31);
    EXPECT_EQ(QTx::dateGroupName(QDate(2026, 12, 3), lateInMonth), "Last Month");
}

TEST(DateTexts, ShortTextsAndTimeStamps)
{
    const QDate today(2026, 12, 17); // a Thursday
    EXPECT_EQ(QTx::shortDateText(today, false, today), "Today");
    EXPECT_EQ(QTx::shortDateText(today.addDays(-1), false, today), "Yesterday");
    EXPECT_EQ(QTx::shortDateText(QDate(2026, 12, 14), false, today), QDate(2026, 12, 14).toString("dddd"));
    EXPECT_EQ(QTx::shortDateText(QDate(2025, 3, 2), false, today), QDate(2025, 3, 2).toString("MMM yyyy"));
    // With the flag set, a date in the current year loses its day; the next line is the same date
    // without the flag.
    EXPECT_EQ(QTx::shortDateText(QDate(2026, 3, 2), true, today), QDate(2026, 3, 2).toString("MMM"));
    EXPECT_EQ(QTx::shortDateText(QDate(2026, 3, 2), false, today), QDate(2026, 3, 2).toString("MMM d"));
    EXPECT_EQ(QTx::formatDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 5))), "17/12/2026 09:05");
    EXPECT_EQ(QTx::formatDateTime(QDateTime()), "(not available)");
}

TEST(SearchExpressions, PlainAndRegularTexts)
{
    QString matched;
    QRegExp plain = QTx::searchRegExp("a.b", 0);
    EXPECT_EQ(QTx::findMatch(plain, "axb a.b", 0, true, false, matched), 4);
    QRegExp regular = QTx::searchRegExp("a.b", SearchRegularExpression);
    EXPECT_EQ(QTx::findMatch(regular, "axb a.b", 0, true, false, matched), 0);
    EXPECT_EQ(matched, "axb");

    QRegExp caseless = QTx::searchRegExp("ABC", 0);
    EXPECT_EQ(QTx::findMatch(caseless, "xabc", 0, true, false, matched), 1);
    QRegExp exact = QTx::searchRegExp("ABC", SearchMatchCase);
    EXPECT_EQ(QTx::findMatch(exact, "xabc", 0, true, false, matched), -1);

    QRegExp minimal = QTx::searchRegExp("a.*b", SearchRegularExpression);
    QTx::findMatch(minimal, "aXbXb", 0, true, false, matched);
    EXPECT_EQ(matched, "aXb");
    QRegExp greedy = QTx::searchRegExp("a.*b", SearchRegularExpression | SearchGreedy);
    QTx::findMatch(greedy, "aXbXb", 0, true, false, matched);
    EXPECT_EQ(matched, "aXbXb");

    EXPECT_EQ(QTx::escapeRegExp("a\\{}[]():?^$.+*,|b"), "a\\\\\\{\\}\\[\\]\\(\\)\\:\\?\\^\\$\\.\\+\\*\\,\\|b");
    FindParameters find{SearchRegularExpression, "x+", QString()};
    EXPECT_EQ(find.regExp().pattern(), "x+");
}

TEST(SearchExpressions, WholeWordsDirectionsAndCounts)
{
    QString matched;
    QRegExp cat = QTx::searchRegExp("cat", 0);
    EXPECT_EQ(QTx::findMatch(cat, "concatenate", 0, true, true, matched), -1);
    // The underscore counts as part of a word, so "cat" is not a whole word here.
    EXPECT_EQ(QTx::findMatch(cat, "cat_2", 0, true, true, matched), -1);
    EXPECT_EQ(QTx::findMatch(cat, "cat", 0, true, true, matched), 0);
    EXPECT_EQ(QTx::findMatch(cat, "bobcat cat", 0, true, true, matched), 7);
    // Searching backwards from 6, inside the second "cat", finds the one starting at 4.
    EXPECT_EQ(QTx::findMatchWithFlags(cat, "cat cat", 6, SearchBackwards, matched), 4);
    EXPECT_EQ(QTx::findMatch(cat, "xcat", 3, false, true, matched), -1);
    EXPECT_EQ(QTx::findMatch(cat, "cat", -1, true, false, matched), -1);

    QRegExp empty = QTx::searchRegExp("x*", SearchRegularExpression | SearchGreedy);
    // "x*" also matches the empty text at 0; empty matches are passed over until "xx" at 2. In
    // "abc" there are only empty ones, hence -1.
    EXPECT_EQ(QTx::findMatch(empty, "abxx", 0, true, false, matched), 2);
    EXPECT_EQ(QTx::findMatch(empty, "abc", 2, false, false, matched), -1);

    EXPECT_EQ(QTx::countMatches(cat, "cat catcat cat", 0, false), 4);
    EXPECT_EQ(QTx::countMatches(cat, "cat catcat cat", 0, true), 2);
}

TEST(SearchExpressions, CapturesAndDescriptions)
{
    QRegExp re("(a)(b)");
    ASSERT_EQ(re.indexIn("ab"), 0);
    EXPECT_EQ(QTx::substituteCaptures(re, "[\\1]"), "[a]");
    // Group 2 gives "b", \0 the whole match "ab", the absent group 9 nothing, and the lone
    // backslash at the end stays.
    EXPECT_EQ(QTx::substituteCaptures(re, "\\2\\0\\9\\"), "bab\\");
    QRegExp path("(\\S+)");
    path.indexIn("C:\\2x");
    // The captured text itself contains "\2". It must be inserted as it is: a second pass over the
    // result would take that for a group.
    EXPECT_EQ(QTx::substituteCaptures(path, "<\\1>"), "<C:\\2x>");

    EXPECT_EQ(QTx::searchFlagsDescription(0), "");
    EXPECT_EQ(QTx::searchFlagsDescription(SearchRegularExpression | SearchMatchCase), "match case, regexp");
    EXPECT_EQ(QTx::searchFlagsDescription(SearchWholeWord | SearchDependencies), "whole word, dependencies");
}

} // namespace
