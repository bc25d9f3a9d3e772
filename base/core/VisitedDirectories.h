#pragma once
// Remembers the directories a tree walk has entered, by device and inode, so that links
// leading back into the tree (or a copy growing inside its own source) are walked only once.
#include <QString>
#include <set>
#include <utility>
#include <sys/types.h>

class VisitedDirectories
{
public:
    // True the first time the directory is seen; false when it was seen before or cannot be examined.
    bool firstVisit(const QString &directory);

private:
    std::set<std::pair<dev_t, ino_t>> seen;
};
