#include "CodeEditWordIndex.h"

const void *CodeEditWordIndex::identity(const QStringList &list)
{
    // A list that was changed or replaced has detached from the storage that was indexed.
    return list.isEmpty() ? nullptr : &list.at(0);
}

quint32 CodeEditWordIndex::hash(const ushort *word, int length)
{
    quint32 h = 2166136261u;
    for (int i = 0; i < length; ++i)
        h = (h ^ word[i]) * 16777619u;
    return h;
}

void CodeEditWordIndex::rebuild(const QStringList *const *lists, int count)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += lists[i]->size();
    size_t size = 16;
    while (size < size_t(total) * 2)
        size *= 2;
    table.assign(size, Slot());
    for (int i = 0; i < count; ++i) {
        for (const QString &word : *lists[i]) {
            size_t at = hash(word.utf16(), word.size()) & (size - 1);
            while (table[at].word && *table[at].word != word)
                at = (at + 1) & (size - 1);
            if (!table[at].word)
                table[at] = {&word, i + 1};
        }
        indexedData[i] = identity(*lists[i]);
        indexedSizes[i] = lists[i]->size();
    }
    indexedCount = count;
}

int CodeEditWordIndex::find(const QStringList *const *lists, int count, const ushort *word, int length)
{
    bool current = indexedCount == count;
    for (int i = 0; current && i < count; ++i)
        current = indexedData[i] == identity(*lists[i]) && indexedSizes[i] == lists[i]->size();
    if (!current)
        rebuild(lists, count);
    const size_t mask = table.size() - 1;
    for (size_t at = hash(word, length) & mask; table[at].word; at = (at + 1) & mask) {
        const QString &entry = *table[at].word;
        if (entry.size() == length && QStringView(reinterpret_cast<const QChar *>(word), length) == entry)
            return table[at].list;
    }
    return 0;
}
