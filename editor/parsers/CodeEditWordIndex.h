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
    static const void *identity(const QStringList &list);
    static quint32 hash(const ushort *word, int length);

    std::vector<Slot> table;
    const void *indexedData[3] = {};
    int indexedSizes[3] = {-1, -1, -1};
    int indexedCount = 0;
};
