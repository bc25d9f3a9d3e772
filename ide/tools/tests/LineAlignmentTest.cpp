// Lining two texts up for the file comparison: common lines side by side, gaps where a line is
// on one side only, and the runs of differences found in order.
#include <ide/tools/LineAlignment.h>

#include <gtest/gtest.h>

namespace {

QString shown(const QStringList &left, const QStringList &right)
{
    // One character a row: "=" the same line, "<" left only, ">" right only.
    QString rows;
    const LineAlignment alignment(left, right);
    for (const LineAlignment::Row &row : alignment.rows())
        rows += row.same() ? (left[row.left] == right[row.right] ? '=' : '!') : row.left >= 0 ? '<' : '>';
    return rows;
}

TEST(LineAlignment, CommonLinesStayBesideEachOther)
{
    struct Case {
        QStringList left, right;
        QString rows;
        QList<int> starts;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, "===", {}},
        {{"a", "b", "c"}, {"a", "x", "b", "c"}, "=>==", {1}},
        {{"a", "b", "c", "d"}, {"a", "d"}, "=<<=", {1}},
        {{"a", "b", "c"}, {"x", "b", "y"}, "<>=<>", {0, 3}},
        {{}, {"a"}, ">", {0}},
        {{"a"}, {}, "<", {0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shown(c.left, c.right), c.rows) << c.rows.toStdString();
        EXPECT_EQ(LineAlignment(c.left, c.right).differenceStarts(), c.starts) << c.rows.toStdString();
    }
}

} // namespace
