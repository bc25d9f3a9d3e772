/*
 * Pairs the equal lines at the start and end of both lists directly, then runs the middle between
 * them through a longest-common-subsequence table, or pairs it by position when the table would be
 * too large. A last pass over the finished rows records where each run of differences begins.
 */
#include "LineAlignment.h"

#include <vector>

namespace {
// Above this many cells of the middle part the table would not fit in memory: the sides are then
// lined up row by row.
const qint64 maximumCells = 16 * 1024 * 1024;
} // namespace

LineAlignment::LineAlignment(const QStringList &left, const QStringList &right)
{
    int head = 0;
    while (head < left.size() && head < right.size() && left[head] == right[head])
        ++head;
    int tail = 0;
    // Subtracting head keeps a line from being paired twice: for "a" against "a", "a" the head
    // takes the only left line and tail stays 0.
    while (tail < left.size() - head && tail < right.size() - head
           && left[left.size() - 1 - tail] == right[right.size() - 1 - tail])
        ++tail;
    for (int i = 0; i < head; ++i)
        aligned.append({i, i});

    const int n = left.size() - head - tail, m = right.size() - head - tail;
    // Widened before multiplying, as the product can exceed an int; 5000 by 5000 lines already
    // take the fallback.
    if (qint64(n + 1) * (m + 1) <= maximumCells) {
        // lengths[i][j]: the common subsequence of the left from i and the right from j.
        std::vector<int> lengths(size_t(n + 1) * (m + 1), 0);
        auto at = [&](int i, int j) -> int & { return lengths[size_t(i) * (m + 1) + j]; };
        for (int i = n - 1; i >= 0; --i)
            for (int j = m - 1; j >= 0; --j)
                at(i, j) = left[head + i] == right[head + j] ? at(i + 1, j + 1) + 1 : qMax(at(i + 1, j), at(i, j + 1));
        int i = 0, j = 0;
        while (i < n || j < m) {
            // On a tie the left line goes first: a b c against x b y gives a, x, b, c, y.
            if (i < n && j < m && left[head + i] == right[head + j])
                aligned.append({head + i++, head + j++});
            else if (j >= m || (i < n && at(i + 1, j) >= at(i, j + 1)))
                aligned.append({head + i++, -1});
            else
                aligned.append({-1, head + j++});
        }
    } else {
        for (int k = 0; k < qMax(n, m); ++k)
            aligned.append({k < n ? head + k : -1, k < m ? head + k : -1});
    }
    for (int k = 0; k < tail; ++k)
        aligned.append({left.size() - tail + k, right.size() - tail + k});

    for (int row = 0; row < aligned.size(); ++row) {
        const Row &r = aligned[row];
        // same() is tested first because a gap's index of -1 must not reach the lists; rows paired
        // by position can be same() and still differ in text.
        const bool differs = !r.same() || left[r.left] != right[r.right];
        const bool previousDiffers = row > 0 && (!aligned[row - 1].same() || left[aligned[row - 1].left] != right[aligned[row - 1].right]);
        if (differs && !previousDiffers)
            starts.append(row);
    }
}
