/*
 * Finds a word in up to three lists by hashing into an open-addressed table. find compares the
 * given lists with the copies indexed last, rebuilds on a difference and then probes slot by slot
 * until the word or an empty slot turns up.
 */
#include "CodeEditWordIndex.h"

bool CodeEditWordIndex::sameStorage(const QStringList &a, const QStringList &b)
{
    return a.size() == b.size() && (a.isEmpty() || &a.at(0) == &b.at(0));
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
    // At most half the slots are filled, so a probe always meets an empty one and ends; 46 words
    // give 128 slots.
    size_t size = 16;
    while (size < size_t(total) * 2)
        size *= 2;
    table.assign(size, Slot());
    for (int i = 0; i < count; ++i) {
        indexed[i] = *lists[i];
        // Slots point into the shared copies, so these are iterated as const: a detach would move
        // the words.
        for (const QString &word : qAsConst(indexed[i])) {
            size_t at = hash(word.utf16(), word.size()) & (size - 1);
            // A word already present keeps its slot, so the earliest list wins.
            while (table[at].word && *table[at].word != word)
                at = (at + 1) & (size - 1);
            if (!table[at].word)
                table[at] = {&word, i + 1};
        }
    }
    for (int i = count; i < 3; ++i)
        indexed[i] = QStringList();
    indexedCount = count;
}

int CodeEditWordIndex::find(const QStringList *const *lists, int count, const ushort *word, int length)
{
    bool current = indexedCount == count;
    for (int i = 0; current && i < count; ++i)
        current = sameStorage(indexed[i], *lists[i]);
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
