#pragma once
// Two line lists lined up along their longest common subsequence: each row holds a line of either
// side or both, so that the rows where they differ can be shown side by side.
#include <QList>
#include <QStringList>

class LineAlignment
{
public:
    struct Row {
        int left = -1;  // line index on the left, -1 for a gap
        int right = -1; // line index on the right, -1 for a gap
        bool same() const { return left >= 0 && right >= 0; }
    };

    LineAlignment(const QStringList &left, const QStringList &right);

    const QList<Row> &rows() const { return aligned; }
    // The first row of each run of differing rows, in order.
    const QList<int> &differenceStarts() const { return starts; }

private:
    QList<Row> aligned;
    QList<int> starts;
};
