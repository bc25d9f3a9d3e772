#pragma once
// A hashed index over up to three word lists, so a parser tests a word of the line for membership
// without copying it; rebuilt when a list has changed since it was indexed.
#include <QStringList>

#include <vector>

class CodeEditWordIndex
{
public:
    // 0 when no list holds the word, else 1 + the index of the first list that holds it.
    int find(const QStringList *const *lists, int count, const ushort *word, int length);
    int find(const QStringList &list, const ushort *word, int length)
    {
        const QStringList *lists[1] = {&list};
        return find(lists, 1, word, length);
    }

private:
    struct Slot {
        const QString *word = nullptr;
        int list = 0;
    };
    void rebuild(const QStringList *const *lists, int count);
    static bool sameStorage(const QStringList &a, const QStringList &b);
    static quint32 hash(const ushort *word, int length);

    std::vector<Slot> table;
    // Shared copies of the lists indexed: while they live, no other list can take their storage,
    // and a change to a list detaches it from them.
    QStringList indexed[3];
    int indexedCount = -1;
};
