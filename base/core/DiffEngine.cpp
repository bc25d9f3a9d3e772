#include "DiffEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// A line whose hash folds to 0 takes this value instead, which no fold gives: 0 ends a side's
// table and the last equivalence class, and every line must take part in the comparison.
const int kZeroHashStandIn = 0x20000;

QString normalizedText(const QString &text, unsigned char mode)
{
    QString result;
    result.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            space = true;
            continue;
        }
        if (space && mode == DiffEngine::IgnoreWhitespaceAmount)
            result += QLatin1Char(' ');
        space = false;
        result += c;
    }
    return result;
}
int foldedHash(qint64 sum)
{
    const qint64 folded = (sum & 0xffff) + (sum >> 16);
    return int(qint16(folded & 0xffff)) + (qint32(folded) >> 16);
}

// The shift of each unit grows by 7 modulo 16, a cycle of 16 shifts: taken as constants, they
// leave each unit a load, a shift and an add, whole cycles and the last part one alike.
constexpr int kShifts[16] = {0, 7, 14, 5, 12, 3, 10, 1, 8, 15, 6, 13, 4, 11, 2, 9};

template <typename Unit, size_t... k> qint64 cycleSum(const Unit *c, std::index_sequence<k...>)
{
    return ((qint64(c[k]) << kShifts[k]) + ... + 0);
}

#ifdef __SSE2__
// Eight units, each times two to its shift, as the sums of units 0+4, 1+5, 2+6 and 3+7: a product
// stays below 2^31, so a sum of two fits 32 bits unsigned.
inline __m128i shiftedPairs(__m128i units, __m128i powers)
{
    const __m128i low = _mm_mullo_epi16(units, powers), high = _mm_mulhi_epu16(units, powers);
    return _mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high));
}

// Eight units from c, widened to 16 bits.
inline __m128i eightUnits(const ushort *c) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(c)); }

// The whole cycles of 16 units, eight at a time: the same sum as unit by unit.
template <typename Unit> qint64 cyclesSum(const Unit *&c, const Unit *end)
{
    const __m128i first = _mm_setr_epi16(1 << 0, 1 << 7, 1 << 14, 1 << 5, 1 << 12, 1 << 3, 1 << 10, 1 << 1);
    const __m128i second = _mm_setr_epi16(1 << 8, short(1 << 15), 1 << 6, 1 << 13, 1 << 4, 1 << 11, 1 << 2, 1 << 9);
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; end - c >= 16; c += 16) {
        __m128i a, b;
        if constexpr (sizeof(Unit) == 1) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
            a = _mm_unpacklo_epi8(bytes, zero);
            b = _mm_unpackhi_epi8(bytes, zero);
        } else {
            a = eightUnits(c);
            b = eightUnits(c + 8);
        }
        const __m128i pa = shiftedPairs(a, first), pb = shiftedPairs(b, second);
        sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_unpacklo_epi32(pa, zero), _mm_unpackhi_epi32(pa, zero)));
        sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_unpacklo_epi32(pb, zero), _mm_unpackhi_epi32(pb, zero)));
    }
    qint64 lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), sums);
    return lanes[0] + lanes[1];
}
#else
template <typename Unit> qint64 cyclesSum(const Unit *&c, const Unit *end)
{
    qint64 sum = 0;
    for (; end - c >= 16; c += 16)
        sum += cycleSum(c, std::make_index_sequence<16>());
    return sum;
}
#endif

template <typename Unit> int exactHash(const Unit *c, const Unit *end)
{
    const qint64 sum = 1 + cyclesSum(c, end);
    switch (end - c) {
    case 15:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<15>()));
    case 14:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<14>()));
    case 13:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<13>()));
    case 12:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<12>()));
    case 11:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<11>()));
    case 10:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<10>()));
    case 9:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<9>()));
    case 8:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<8>()));
    case 7:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<7>()));
    case 6:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<6>()));
    case 5:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<5>()));
    case 4:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<4>()));
    case 3:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<3>()));
    case 2:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<2>()));
    case 1:
        return foldedHash(sum + cycleSum(c, std::make_index_sequence<1>()));
    default:
        return foldedHash(sum);
    }
}

// The members of the right side that a new candidate may end on: those no k-candidate ends on. A
// bit per member under a bit per word, level above level, so the next open member from anywhere
// is a few word steps away and closing or reopening one touches a word per level.
class OpenMembers
{
public:
    explicit OpenMembers(size_t count) : count(count)
    {
        for (size_t bits = count;; bits = (bits + 63) / 64) {
            std::vector<quint64> level((bits + 63) / 64, ~quint64(0));
            if (bits % 64)
                level.back() = (quint64(1) << (bits % 64)) - 1;
            levels.push_back(std::move(level));
            if (levels.back().size() == 1)
                break;
        }
    }

    // The first open member from index on, or the count when none is.
    size_t next(size_t index) const
    {
        size_t level = 0;
        for (;; ++level) {
            if (level == levels.size())
                return count;
            const size_t word = index / 64;
            if (word >= levels[level].size())
                return count;
            if (const quint64 bits = levels[level][word] & (~quint64(0) << (index % 64))) {
                index = word * 64 + size_t(__builtin_ctzll(bits));
                break;
            }
            index = word + 1;
        }
        while (level > 0) {
            --level;
            index = index * 64 + size_t(__builtin_ctzll(levels[level][index]));
        }
        return index;
    }

    void close(size_t index)
    {
        for (std::vector<quint64> &level : levels) {
            quint64 &word = level[index / 64];
            word &= ~(quint64(1) << (index % 64));
            if (word != 0)
                return;
            index /= 64;
        }
    }

    void reopen(size_t index)
    {
        for (std::vector<quint64> &level : levels) {
            quint64 &word = level[index / 64];
            const bool wasEmpty = word == 0;
            word |= quint64(1) << (index % 64);
            if (!wasEmpty)
                return;
            index /= 64;
        }
    }

private:
    size_t count;
    std::vector<std::vector<quint64>> levels;
};

// Exact equality of the decoded texts; plain lines are their bytes.
bool equalLines(const TextFileBytes &left, int leftLine, const TextFileBytes &right, int rightLine)
{
    if (left.isPlain(leftLine) && right.isPlain(rightLine))
        return left.size(leftLine) == right.size(rightLine) &&
               std::memcmp(left.data(leftLine), right.data(rightLine), size_t(left.size(leftLine))) == 0;
    return left.text(leftLine) == right.text(rightLine);
}
} // namespace

DiffEngine::DiffEngine() = default;

DiffEngine::~DiffEngine() = default;

int DiffEngine::lineHash(const QString &text, unsigned char mode)
{
    // The common mode, without the white-space tests in the loop.
    if (mode == ExactWhitespace)
        return exactHash(text.utf16(), text.utf16() + text.size());
    qint64 sum = 1;
    int shift = 0;
    bool space = false;
    for (const QChar c : text) {
        if (mode != ExactWhitespace && c.isSpace()) {
            space = true;
            continue;
        }
        if (space && mode == IgnoreWhitespaceAmount)
            shift += 7;
        space = false;
        shift %= 16;
        sum += qint64(c.unicode()) << shift;
        shift += 7;
    }
    return foldedHash(sum);
}

int DiffEngine::lineHash(const char *text, int size)
{
    const auto *units = reinterpret_cast<const uchar *>(text);
    return exactHash(units, units + size);
}

bool DiffEngine::nextLine(LineSource &source, const QString *&text)
{
    if (source.position >= source.lines.size())
        return false;
    text = &source.lines.at(source.position++);
    return true;
}

int DiffEngine::hashLine(LineSource &source)
{
    int hash;
    if (const TextFileBytes *bytes = source.bytes) {
        if (source.position >= bytes->count())
            return 0;
        const int line = source.position++;
        hash = whitespaceMode == ExactWhitespace && bytes->isPlain(line) ? lineHash(bytes->data(line), bytes->size(line))
                                                                          : lineHash(bytes->text(line), whitespaceMode);
    } else {
        const QString *text = nullptr;
        if (!nextLine(source, text))
            return 0;
        if (&source == &sources[1])
            if (const int shared = sharedLeftHash(*text))
                return shared;
        hash = lineHash(*text, whitespaceMode);
    }
    return hash == 0 ? kZeroHashStandIn : hash;
}

int DiffEngine::sharedLeftHash(const QString &text)
{
    // A right line read as TextFileLines reads it shares the text of an equal left line near the
    // same place, whose hash is then known; the left lines are hashed first.
    constexpr int window = 4;
    const QStringList &left = sources[0].lines;
    for (int step = 0; step <= 2 * window; ++step) {
        const int at = sharedCursor + (step % 2 ? -(step + 1) / 2 : step / 2);
        if (at >= 0 && at < left.size() && left.at(at).isSharedWith(text)) {
            sharedCursor = at + 1;
            return file[0][size_t(at) + 1].value;
        }
    }
    return 0;
}

void DiffEngine::readLines(int side)
{
    std::vector<LineEntry> &table = file[side];
    table.clear();
    table.reserve(size_t(sources[side].count()) + 2);
    table.push_back({0, 0});
    for (int hash = hashLine(sources[side]); hash != 0; hash = hashLine(sources[side]))
        table.push_back({0, hash});
    length[side] = int(table.size()) - 1;
    // Room for the value that ends the last equivalence class.
    table.push_back({0, 0});
}

void DiffEngine::trimCommonEnds()
{
    const std::vector<LineEntry> &left = file[0], &right = file[1];
    for (prefix = 0; prefix < length[0] && prefix < length[1] && left[prefix + 1].value == right[prefix + 1].value;)
        ++prefix;
    for (suffix = 0; suffix < length[0] - prefix && suffix < length[1] - prefix &&
                     left[length[0] - suffix].value == right[length[1] - suffix].value;)
        ++suffix;
    for (int side = 0; side < 2; ++side) {
        sortedStart[side] = prefix;
        sortedLength[side] = length[side] - prefix - suffix;
        LineEntry *entries = view(side);
        for (int i = 0; i <= sortedLength[side]; ++i)
            entries[i].serial = i;
    }
}

void DiffEngine::sortLines(LineEntry *view, int length)
{
    // By hash, then serial: the entries come in serial order, so a stable counting sort over the
    // few hash values gives that order in linear time.
    if (length <= 0)
        return;
    int low = view[1].value, high = view[1].value;
    for (int i = 2; i <= length; ++i) {
        low = std::min(low, view[i].value);
        high = std::max(high, view[i].value);
    }
    std::vector<int> starts(size_t(high - low) + 2, 0);
    for (int i = 1; i <= length; ++i)
        ++starts[size_t(view[i].value - low) + 1];
    for (size_t v = 1; v < starts.size(); ++v)
        starts[v] += starts[v - 1];
    std::vector<LineEntry> sorted(static_cast<size_t>(length));
    for (int i = 1; i <= length; ++i)
        sorted[size_t(starts[size_t(view[i].value - low)]++)] = view[i];
    std::copy(sorted.begin(), sorted.end(), view + 1);
}

void DiffEngine::buildClasses(LineEntry *leftView, int leftLength, LineEntry *rightView, int rightLength,
                              std::vector<int> &members)
{
    int i = 1, j = 1;
    while (i <= leftLength && j <= rightLength) {
        if (leftView[i].value < rightView[j].value)
            leftView[i++].value = 0;
        else if (leftView[i].value == rightView[j].value)
            leftView[i++].value = j;
        else
            ++j;
    }
    while (i <= leftLength)
        leftView[i++].value = 0;
    rightView[rightLength + 1].value = 0;
    members.assign(size_t(rightLength) + 2, 0);
    j = 0;
    while (++j <= rightLength) {
        members[j] = -rightView[j].serial;
        while (rightView[j + 1].value == rightView[j].value) {
            ++j;
            members[j] = rightView[j].serial;
        }
    }
    members[j] = -1;
}

void DiffEngine::unsortClasses(const LineEntry *leftView, int leftLength, std::vector<int> &classes)
{
    classes.assign(size_t(leftLength) + 2, 0);
    for (int i = 1; i <= leftLength; ++i)
        classes[leftView[i].serial] = leftView[i].value;
}

int DiffEngine::searchCandidates(const std::vector<int> &kList, int k, int y) const
{
    if (candidates[kList[k]].y < y)
        return k + 1;
    int low = 0, high = k + 1, middle;
    for (;;) {
        middle = (low + high) >> 1;
        if (middle <= low)
            break;
        const int t = candidates[kList[middle]].y;
        if (t > y)
            high = middle;
        else if (t < y)
            low = middle;
        else
            return middle;
    }
    return middle + 1;
}

int DiffEngine::findCandidates(const std::vector<int> &classes, int leftLength, const std::vector<int> &members,
                               std::vector<int> &kList)
{
    // A member of a left line's class that a k-candidate ends on changes nothing, so the walk visits
    // only the others up to the last k-candidate's line, then the first member beyond it: the same
    // candidates, in the same order, as a walk over every member, without that walk's cost on files
    // with many equal lines. Members within a class run in line order, so the next open member is
    // the next set bit from where the walk stands.
    const int rightLength = int(members.size()) - 2;
    std::vector<int> classEnd(size_t(rightLength) + 2, 0), indexOf(size_t(rightLength) + 1, 0);
    for (int first = 1; first <= rightLength;) {
        int end = first + 1;
        while (members[end] > 0)
            ++end;
        for (int t = first; t < end; ++t)
            indexOf[std::abs(members[t])] = t;
        classEnd[first] = end;
        first = end;
    }
    OpenMembers open(size_t(rightLength) + 2);
    const auto lastY = [&](int place) { return candidates[kList[place]].y; };

    int k = 0;
    // Room for a candidate per line of either side, which similar files do not pass: the table is
    // never copied while it grows, and the room it does not use is never touched.
    candidates.reserve(size_t(leftLength) + size_t(rightLength) + 1);
    candidates.push_back({0, 0, 0});
    kList[0] = 0;
    for (int i = 1; i <= leftLength; ++i) {
        // A left line's class lies anywhere in the member vector: fetching the class entries of
        // the lines ahead now lets the memory work on them while this line is searched.
        constexpr int lookAhead = 16;
        if (i + lookAhead <= leftLength && classes[i + lookAhead] != 0) {
            __builtin_prefetch(&members[size_t(classes[i + lookAhead])]);
            __builtin_prefetch(&classEnd[size_t(classes[i + lookAhead])]);
        }
        const int c = classes[i];
        if (c == 0)
            continue;
        const auto first = members.begin() + c, end = members.begin() + classEnd[c];
        const auto firstAbove = [&](int bound) {
            return int(std::upper_bound(first, end, bound, [](int value, int member) { return value < std::abs(member); }) -
                       members.begin());
        };
        int previousPlace = 0, replaced = kList[0], passedOver = 0;
        for (;;) {
            const int ceiling = lastY(k);
            const int t = int(open.next(size_t(firstAbove(passedOver))));
            const int y = t < classEnd[c] ? std::abs(members[t]) : ceiling + 1;
            if (y > ceiling)
                break;
            const int place = searchCandidates(kList, k, y);
            const int previous = place == previousPlace + 1 ? replaced : kList[place - 1];
            replaced = kList[place];
            passedOver = candidates[replaced].y;
            candidates.push_back({i, y, previous});
            kList[place] = int(candidates.size()) - 1;
            previousPlace = place;
            open.close(size_t(t));
            // The replaced candidate's line is open to later lines again.
            open.reopen(size_t(indexOf[passedOver]));
            // Members up to the replaced candidate's line would put line i twice on one chain.
        }
        const int beyond = firstAbove(std::max(passedOver, lastY(k)));
        if (beyond == classEnd[c])
            continue;
        const int y = std::abs(members[beyond]);
        const int previous = k + 1 == previousPlace + 1 ? replaced : kList[k];
        candidates.push_back({i, y, previous});
        kList[++k] = int(candidates.size()) - 1;
        open.close(size_t(beyond));
    }
    return k;
}

void DiffEngine::buildMatchVector(int lastCandidate)
{
    match.assign(size_t(length[0]) + 2, 0);
    for (int i = 0; i <= length[0]; ++i)
        match[i] = i <= prefix ? i : i > length[0] - suffix ? i + length[1] - length[0] : 0;
    for (int q = lastCandidate; candidates[q].y != 0; q = candidates[q].previous)
        match[candidates[q].x + prefix] = candidates[q].y + prefix;
}

bool DiffEngine::sameText(const QString &left, const QString &right) const
{
    // The right side read after the left shares the texts of most of its lines, which are then
    // equal without a look at them.
    if (left.isSharedWith(right))
        return true;
    if (whitespaceMode == ExactWhitespace)
        return left == right;
    return normalizedText(left, whitespaceMode) == normalizedText(right, whitespaceMode);
}

bool DiffEngine::sameLine(int leftLine, int rightLine) const
{
    const TextFileBytes &left = *sources[0].bytes, &right = *sources[1].bytes;
    if (whitespaceMode == ExactWhitespace)
        return equalLines(left, leftLine, right, rightLine);
    return sameText(left.text(leftLine), right.text(rightLine));
}

void DiffEngine::verifyMatches()
{
    // The matches increase with the left line, so both sides are read once from the top.
    LineSource &left = sources[0], &right = sources[1];
    left.position = right.position = 0;
    if (left.bytes) {
        for (int i = 1; i <= length[0]; ++i)
            if (match[i] != 0 && !sameLine(i - 1, match[i] - 1))
                match[i] = 0;
        left.position = length[0];
        right.position = right.count();
        return;
    }
    const QString *leftText = nullptr, *rightText = nullptr;
    int rightLine = 0;
    for (int i = 1; i <= length[0]; ++i) {
        nextLine(left, leftText);
        if (match[i] == 0)
            continue;
        while (rightLine < match[i]) {
            nextLine(right, rightText);
            ++rightLine;
        }
        if (!sameText(*leftText, *rightText))
            match[i] = 0;
    }
    right.position = right.lines.size();
}

void DiffEngine::addChange(int a, int b, int c, int d)
{
    if (a > b && c > d)
        return;
    const DiffChangeKind kind = c > d ? Delete : a > b ? Insert : Change;
    changes.append({a > b ? b : a, b, c > d ? d : c, d, kind});
}

void DiffEngine::collectChanges()
{
    const int m = length[0];
    match[0] = 0;
    match[m + 1] = length[1] + 1;
    if (orderMode != 'e') {
        for (int i0 = 1, i1; i0 <= m; i0 = i1 + 1) {
            while (i0 <= m && match[i0] == match[i0 - 1] + 1)
                ++i0;
            const int j0 = match[i0 - 1] + 1;
            i1 = i0 - 1;
            while (i1 < m && match[i1 + 1] == 0)
                ++i1;
            const int j1 = match[i1 + 1] - 1;
            match[i1] = j1;
            addChange(i0, i1, j0, j1);
        }
    } else {
        for (int i0 = m, i1; i0 >= 1; i0 = i1 - 1) {
            while (i0 >= 1 && match[i0] == match[i0 + 1] - 1 && match[i0] != 0)
                --i0;
            const int j0 = match[i0 + 1] - 1;
            i1 = i0 + 1;
            while (i1 > 1 && match[i1 - 1] == 0)
                --i1;
            const int j1 = match[i1 - 1] + 1;
            match[i1] = j1;
            addChange(i1, i0, j1, j0);
        }
    }
    if (m == 0)
        addChange(1, 0, 1, length[1]);
}

QList<DiffChange> DiffEngine::compare(const QStringList &left, const QStringList &right)
{
    if (left.size() == right.size()) {
        bool equal = left.isEmpty() || left.constBegin() == right.constBegin();
        if (!equal) {
            int i = left.size();
            while (i > 0 && left.at(i - 1) == right.at(i - 1))
                --i;
            equal = i == 0;
        }
        if (equal)
            return {};
    }
    sources[0] = {left, 0, nullptr};
    sources[1] = {right, 0, nullptr};
    return compareSources();
}

QList<DiffChange> DiffEngine::compare(const TextFileBytes &left, const TextFileBytes &right)
{
    if (left.count() == right.count()) {
        int i = left.count();
        while (i > 0 && equalLines(left, i - 1, right, i - 1))
            --i;
        if (i == 0)
            return {};
    }
    sources[0] = {QStringList(), 0, &left};
    sources[1] = {QStringList(), 0, &right};
    return compareSources();
}

QList<DiffChange> DiffEngine::compareSources()
{
    sharedCursor = 0;
    readLines(0);
    readLines(1);
    candidates.clear();
    trimCommonEnds();
    sortLines(view(0), sortedLength[0]);
    sortLines(view(1), sortedLength[1]);
    buildClasses(view(0), sortedLength[0], view(1), sortedLength[1], memberVector);
    unsortClasses(view(0), sortedLength[0], classVector);

    kList.assign(size_t(sortedLength[0]) + 2, 0);
    const int k = findCandidates(classVector, sortedLength[0], memberVector, kList);
    std::vector<int>().swap(memberVector);
    std::vector<int>().swap(classVector);

    buildMatchVector(kList[k]);
    std::vector<Candidate>().swap(candidates);
    std::vector<int>().swap(kList);
    for (std::vector<LineEntry> &table : file)
        std::vector<LineEntry>().swap(table);

    verifyMatches();
    collectChanges();
    std::vector<int>().swap(match);
    return changes;
}

QList<DiffChange> DiffEngine::compareCharacters(const QString &left, const QString &right)
{
    const auto characters = [](const QString &text) {
        QStringList list;
        list.reserve(text.size());
        for (const QChar c : text)
            list.append(QString(c));
        return list;
    };
    return compare(characters(left), characters(right));
}

namespace {
// The changes in the normal format; writeLines writes the lines first..last of a side after mark.
template <typename WriteLines> void writeChanges(FILE *stream, const QList<DiffChange> &changes, WriteLines writeLines)
{
    for (const DiffChange &change : changes) {
        switch (change.kind) {
        case Delete:
            std::fprintf(stream, "%d,%dd%d\n", change.leftFirst, change.leftLast, change.rightFirst);
            writeLines("<", 0, change.leftFirst, change.leftLast);
            break;
        case Insert:
            std::fprintf(stream, "%da%d,%d\n", change.leftFirst, change.rightFirst, change.rightLast);
            writeLines(">", 1, change.rightFirst, change.rightLast);
            break;
        case Change:
            if (change.leftFirst == change.leftLast && change.rightFirst == change.rightLast)
                std::fprintf(stream, "%dc%d\n", change.leftFirst, change.rightFirst);
            else
                std::fprintf(stream, "%d,%dc%d,%d\n", change.leftFirst, change.leftLast, change.rightFirst,
                             change.rightLast);
            writeLines("<", 0, change.leftFirst, change.leftLast);
            std::fputs("---\n", stream);
            writeLines(">", 1, change.rightFirst, change.rightLast);
            break;
        }
    }
}

void writeLine(FILE *stream, const char *mark, const char *text, int size)
{
    std::fprintf(stream, "%s ", mark);
    std::fwrite(text, 1, size_t(size), stream);
    std::fputc('\n', stream);
}
} // namespace

void writeNormalDiff(FILE *stream, const QStringList &left, const QStringList &right)
{
    DiffEngine engine;
    const QStringList *sides[] = {&left, &right};
    writeChanges(stream, engine.compare(left, right), [&](const char *mark, int side, int first, int last) {
        for (int line = first; line <= last; ++line) {
            const QByteArray text = sides[side]->at(line - 1).toLatin1();
            writeLine(stream, mark, text.constData(), text.size());
        }
    });
}

void writeNormalDiff(FILE *stream, const TextFileBytes &left, const TextFileBytes &right)
{
    DiffEngine engine;
    const TextFileBytes *sides[] = {&left, &right};
    writeChanges(stream, engine.compare(left, right), [&](const char *mark, int side, int first, int last) {
        const TextFileBytes &lines = *sides[side];
        for (int line = first - 1; line < last; ++line) {
            if (lines.isPlain(line)) {
                writeLine(stream, mark, lines.data(line), lines.size(line));
            } else {
                const QByteArray text = lines.text(line).toUtf8();
                writeLine(stream, mark, text.constData(), text.size());
            }
        }
    });
}
