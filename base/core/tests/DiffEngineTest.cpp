// The line difference engine: its change records, the normal diff format, hash collisions and
// the white-space and order modes, and its output against GNU diff on random and real file pairs.
#include "Peer.h"

#include <DiffEngine.h>
#include <TextFileLines.h>

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

template <typename Lines> QString normalDiff(const Lines &left, const Lines &right)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    writeNormalDiff(stream, left, right);
    std::fclose(stream);
    const QString text = QString::fromLatin1(buffer, int(size));
    std::free(buffer);
    return text;
}

QStringList numbered(int count, const QString &stem = QStringLiteral("line"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(stem + QString::number(i));
    return lines;
}

TEST(DiffEngine, ChangeRecordsAndTheirNormalFormat)
{
    struct Case {
        const char *what;
        QStringList left, right;
        QList<DiffChange> changes;
        QString text;
    } cases[] = {
        {"equal", {"a", "b"}, {"a", "b"}, {}, ""},
        {"both empty", {}, {}, {}, ""},
        {"into empty", {}, {"a", "b", "c"}, {{0, 0, 1, 3, Insert}}, "0a1,3\n> a\n> b\n> c\n"},
        {"emptied", {"a", "b"}, {}, {{1, 2, 0, 0, Delete}}, "1,2d0\n< a\n< b\n"},
        {"one changed line", {"a", "b", "c"}, {"a", "x", "c"}, {{2, 2, 2, 2, Change}}, "2c2\n< b\n---\n> x\n"},
        {"one into three", {"a", "b", "c"}, {"a", "x", "y", "z", "c"}, {{2, 2, 2, 4, Change}},
         "2,2c2,4\n< b\n---\n> x\n> y\n> z\n"},
        {"two deleted", {"a", "b", "c", "d", "e"}, {"a", "b", "e"}, {{3, 4, 2, 2, Delete}}, "3,4d2\n< c\n< d\n"},
        {"one inserted", {"a", "b", "c"}, {"a", "b", "x", "c"}, {{2, 2, 3, 3, Insert}}, "2a3,3\n> x\n"},
        {"first inserted, last changed", {"b", "c", "d"}, {"a", "b", "c", "e"},
         {{0, 0, 1, 1, Insert}, {3, 3, 4, 4, Change}}, "0a1,1\n> a\n3c4\n< d\n---\n> e\n"},
        // Bytes read one character each come back as they were: a Latin-1 line and a UTF-8 one.
        {"8-bit lines", {"a", "caf\u00e9"}, {"a", "caf\u00c3\u00a9"}, {{2, 2, 2, 2, Change}},
         "2c2\n< caf\u00e9\n---\n> caf\u00c3\u00a9\n"},
    };
    for (const Case &c : cases) {
        DiffEngine engine;
        EXPECT_EQ(engine.compare(c.left, c.right), c.changes) << c.what;
        EXPECT_EQ(normalDiff(c.left, c.right), c.text) << c.what;
    }
    DiffEngine characters;
    EXPECT_EQ(characters.compareCharacters(QStringLiteral("abc"), QStringLiteral("abd")),
              QList<DiffChange>({{3, 3, 3, 3, Change}}));
}

TEST(DiffEngine, LinesWithTheSameHashAreComparedByTheirText)
{
    QHash<int, QString> seen;
    QString first, second;
    for (char a = 'a'; a <= 'z' && second.isEmpty(); ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (char c = 'a'; c <= 'z'; ++c) {
                const QString text = QString::fromLatin1(QByteArray() + a + b + c);
                const int hash = DiffEngine::lineHash(text, DiffEngine::ExactWhitespace);
                if (second.isEmpty() && seen.contains(hash)) {
                    first = seen.value(hash);
                    second = text;
                }
                seen.insert(hash, text);
            }
    ASSERT_FALSE(second.isEmpty());
    DiffEngine collision;
    EXPECT_EQ(collision.compare({"x", first, "y"}, {"x", second, "y"}), QList<DiffChange>({{2, 2, 2, 2, Change}}));

    // A line whose hash folds to 0 does not end its side: the lines after it are compared too.
    const QString zero(18, QChar(0xffff));
    ASSERT_EQ(DiffEngine::lineHash(zero, DiffEngine::ExactWhitespace), 0);
    DiffEngine afterZero;
    EXPECT_EQ(afterZero.compare({zero, "a", "b"}, {zero, "a", "c"}), QList<DiffChange>({{3, 3, 3, 3, Change}}));
}

TEST(DiffEngine, WhitespaceModesAndEditScriptOrder)
{
    const auto hash = [](const char *text, unsigned char mode) { return DiffEngine::lineHash(QLatin1String(text), mode); };
    EXPECT_NE(hash("a  b", DiffEngine::ExactWhitespace), hash("a b", DiffEngine::ExactWhitespace));
    EXPECT_EQ(hash("a  b", DiffEngine::IgnoreWhitespaceAmount), hash("a b", DiffEngine::IgnoreWhitespaceAmount));
    EXPECT_NE(hash("ab", DiffEngine::IgnoreWhitespaceAmount), hash("a b", DiffEngine::IgnoreWhitespaceAmount));
    EXPECT_EQ(hash("ab", DiffEngine::IgnoreAllWhitespace), hash("a b", DiffEngine::IgnoreAllWhitespace));
    EXPECT_EQ(hash("", DiffEngine::ExactWhitespace), 1);
    // The exact hash, of texts and of plain bytes, is the shift-and-add sum unit by unit, folded;
    // units up to 0xffff, over whole cycles of shifts and their rest.
    QString text;
    for (int size = 0; size <= 40; ++size, text += QChar(ushort(size == 20 ? 0xffff : 0x3a1 + size * 9977))) {
        qint64 sum = 1;
        int shift = 0;
        for (const QChar c : text) {
            shift %= 16;
            sum += qint64(c.unicode()) << shift;
            shift += 7;
        }
        const qint64 t = (sum % 65536) + (sum >> 16);
        EXPECT_EQ(DiffEngine::lineHash(text, DiffEngine::ExactWhitespace), int(qint16(t & 0xffff)) + (qint32(t) >> 16))
            << size;
        const QByteArray bytes = QByteArray(size, 'a' + char(size % 26)).append("~");
        EXPECT_EQ(DiffEngine::lineHash(bytes.constData(), bytes.size()),
                  DiffEngine::lineHash(QString::fromLatin1(bytes), DiffEngine::ExactWhitespace))
            << size;
    }

    DiffEngine amount;
    amount.whitespaceMode = DiffEngine::IgnoreWhitespaceAmount;
    EXPECT_EQ(amount.compare({"a  b", "c"}, {"a b", "d"}), QList<DiffChange>({{2, 2, 2, 2, Change}}));

    DiffEngine forward, backward;
    backward.orderMode = 'e';
    const QStringList left{"a", "b", "c", "d", "e"}, right{"x", "a", "c", "d", "y"};
    QList<DiffChange> reversed = backward.compare(left, right);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, forward.compare(left, right));
    EXPECT_EQ(reversed.size(), 3);
}

// The candidate search visits only the members that can change the k-candidates; a plain walk
// over every member of each class, as the method is published, must find the very same candidates.
std::vector<DiffEngine::Candidate> candidatesOfTheFullWalk(const std::vector<int> &classes, int leftLength,
                                                           const std::vector<int> &members)
{
    std::vector<DiffEngine::Candidate> list{{0, 0, 0}};
    std::vector<int> kList(size_t(leftLength) + 2, 0);
    int k = 0;
    const auto place = [&](int y) {
        if (list[kList[k]].y < y)
            return k + 1;
        int low = 0, high = k + 1;
        for (;;) {
            const int middle = (low + high) / 2;
            if (middle <= low)
                return middle + 1;
            const int t = list[kList[middle]].y;
            if (t == y)
                return middle;
            (t > y ? high : low) = middle;
        }
    };
    for (int i = 1; i <= leftLength; ++i) {
        int j = classes[i];
        if (j == 0)
            continue;
        int y = -members[j], previousPlace = 0, running = kList[0];
        do {
            if (y <= list[running].y)
                continue;
            const int l = place(y);
            if (l != previousPlace + 1)
                running = kList[l - 1];
            if (l <= k) {
                if (list[kList[l]].y <= y)
                    continue;
                const int replaced = kList[l];
                list.push_back({i, y, running});
                kList[l] = int(list.size()) - 1;
                running = replaced;
                previousPlace = l;
            } else {
                list.push_back({i, y, running});
                kList[l] = int(list.size()) - 1;
                ++k;
                break;
            }
        } while ((y = members[++j]) > 0);
    }
    return list;
}

TEST(DiffEngine, CandidatesAreThoseOfTheFullWalk)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        QStringList left, right;
        const int alphabet = 1 + random.bounded(round % 3 == 0 ? 3 : 12);
        for (int i = random.bounded(60); i > 0; --i)
            left.append(QString::number(random.bounded(alphabet)));
        for (int i = random.bounded(60); i > 0; --i)
            right.append(QString::number(random.bounded(alphabet)));
        DiffEngine engine;
        engine.sources[0] = {left, 0};
        engine.sources[1] = {right, 0};
        engine.readLines(0);
        engine.readLines(1);
        engine.trimCommonEnds();
        DiffEngine::LineEntry *views[2] = {engine.file[0].data() + engine.sortedStart[0],
                                           engine.file[1].data() + engine.sortedStart[1]};
        const int lengths[2] = {engine.sortedLength[0], engine.sortedLength[1]};
        DiffEngine::sortLines(views[0], lengths[0]);
        DiffEngine::sortLines(views[1], lengths[1]);
        DiffEngine::buildClasses(views[0], lengths[0], views[1], lengths[1], engine.memberVector);
        DiffEngine::unsortClasses(views[0], lengths[0], engine.classVector);
        engine.kList.assign(size_t(lengths[0]) + 2, 0);
        engine.findCandidates(engine.classVector, lengths[0], engine.memberVector, engine.kList);
        const std::vector<DiffEngine::Candidate> expected =
            candidatesOfTheFullWalk(engine.classVector, lengths[0], engine.memberVector);
        ASSERT_EQ(engine.candidates.size(), expected.size()) << "round " << round;
        for (size_t c = 0; c < expected.size(); ++c) {
            const DiffEngine::Candidate &ours = engine.candidates[c], &theirs = expected[c];
            ASSERT_TRUE(ours.x == theirs.x && ours.y == theirs.y && ours.previous == theirs.previous)
                << "round " << round << " candidate " << c;
        }
    }
}

// An inserted first line and a changed last line of long files are two short runs, however long the
// files (a table of the whole middle once gave up above a size and paired the rows by position).
TEST(DiffEngine, LongFilesKeepTheirShortRuns)
{
    const QStringList left = numbered(5000);
    QStringList right = left;
    right.prepend(QStringLiteral("new first line"));
    right.last() = QStringLiteral("changed last line");
    DiffEngine engine;
    EXPECT_EQ(engine.compare(left, right),
              QList<DiffChange>({{0, 0, 1, 1, Insert}, {5000, 5000, 5001, 5001, Change}}));
}

// The lines of a file as diff sees them, bytes as Latin-1: a last line without its line feed
// keeps a mark, since diff compares it as different from the same text with one.
QStringList diffLines(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    if (bytes.endsWith('\n'))
        lines.removeLast();
    else
        lines.last() += QStringLiteral("\x01(no line feed)");
    return lines;
}

// Our normal format with diff's one-number ranges for single-line insertions and deletions, the
// no-line-feed marks dropped.
QString simplifiedRanges(QString text)
{
    static const QRegularExpression deletion(QStringLiteral("^(\\d+),\\1d(\\d+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression insertion(QStringLiteral("^(\\d+)a(\\d+),\\2$"), QRegularExpression::MultilineOption);
    text.replace(deletion, QStringLiteral("\\1d\\2"));
    text.replace(insertion, QStringLiteral("\\1a\\2"));
    text.remove(QStringLiteral("\x01(no line feed)"));
    return text;
}

int changedLines(const QString &text)
{
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        count += line.startsWith(QLatin1String("< ")) || line.startsWith(QLatin1String("> "));
    return count;
}

// The lines of the two lists that share their hash with a different line: the engine matches by
// hash, and each false match its verification undoes costs the change two more lines.
int collidingLines(const QStringList &left, const QStringList &right)
{
    QHash<int, QSet<QString>> texts;
    for (const QStringList *side : {&left, &right})
        for (const QString &line : *side)
            texts[DiffEngine::lineHash(line, DiffEngine::ExactWhitespace)].insert(line);
    int count = 0;
    for (const QSet<QString> &same : texts)
        count += same.size() > 1 ? same.size() : 0;
    return count;
}

struct PeerResult {
    int equal = 0;
    int sameCount = 0;
};

// Compares one pair with GNU diff: the same text, or (where the longest common subsequence is not
// unique and diff chose another) the same number of changed lines as diff's minimal answer, but for
// what colliding hashes cost.
void expectLikeDiff(const QByteArray &leftBytes, const QByteArray &rightBytes, const QString &what, PeerResult &result)
{
    QTemporaryDir dir;
    QFile left(dir.filePath(QStringLiteral("left"))), right(dir.filePath(QStringLiteral("right")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly) && right.open(QIODevice::WriteOnly));
    left.write(leftBytes);
    right.write(rightBytes);
    left.close();
    right.close();
    QString peer = QString::fromLatin1(runPeer(QStringLiteral("diff"), {left.fileName(), right.fileName()}));
    peer.remove(QStringLiteral("\\ No newline at end of file\n"));
    const QStringList leftLines = diffLines(leftBytes), rightLines = diffLines(rightBytes);
    const QString ours = simplifiedRanges(normalDiff(leftLines, rightLines));
    if (ours == peer) {
        ++result.equal;
        return;
    }
    const QString minimal = QString::fromLatin1(
        runPeer(QStringLiteral("diff"), {QStringLiteral("--minimal"), left.fileName(), right.fileName()}));
    const int surplus = changedLines(ours) - changedLines(minimal);
    EXPECT_TRUE(surplus == 0 || (surplus > 0 && surplus <= 2 * collidingLines(leftLines, rightLines)))
        << what.toStdString() << ": " << surplus << " changed lines more than diff --minimal\nours:\n"
        << ours.toStdString() << "\ndiff:\n"
        << peer.toStdString();
    ++result.sameCount;
}

QByteArray randomText(QRandomGenerator &random, int lines, const char *ending)
{
    // Few distinct lines, so that repeated lines and several equally long subsequences are common.
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "l" + QByteArray::number(random.bounded(6)) + (random.bounded(4) == 0 ? " x" : "") + ending;
    return text;
}

QByteArray edited(QRandomGenerator &random, QByteArray text)
{
    QList<QByteArray> lines = text.split('\n');
    const int edits = random.bounded(5);
    for (int e = 0; e < edits; ++e) {
        const int at = lines.isEmpty() ? 0 : random.bounded(lines.size());
        switch (random.bounded(3)) {
        case 0:
            lines.insert(at, "new" + QByteArray::number(random.bounded(3)));
            break;
        case 1:
            if (!lines.isEmpty())
                lines.removeAt(at);
            break;
        default:
            if (!lines.isEmpty())
                lines[at] = "changed" + QByteArray::number(random.bounded(3));
        }
    }
    return lines.join('\n');
}

TEST(DiffEngine, NormalFormatMatchesGnuDiffOnRandomPairs)
{
    QRandomGenerator random(20261230);
    PeerResult result;
    for (int round = 0; round < 300; ++round) {
        const char *ending = round % 7 == 0 ? "\r\n" : "\n";
        QByteArray left = randomText(random, random.bounded(round % 10 == 0 ? 1 : 40), ending);
        QByteArray right = edited(random, left);
        if (round % 5 == 0 && left.endsWith('\n'))
            left.chop(1); // no final line feed
        expectLikeDiff(left, right, QStringLiteral("round %1").arg(round), result);
    }
    expectLikeDiff(QByteArray(), QByteArray("a\n"), QStringLiteral("empty left"), result);
    expectLikeDiff(QByteArray("a\n"), QByteArray(), QStringLiteral("empty right"), result);
    // Most pairs give diff's text itself; the rest differ only in which equal-length answer was chosen.
    EXPECT_GT(result.equal, result.sameCount);
}

// Pairs of files whose lines are rarely plain ASCII: every change and every written line from the
// files' bytes is the one from their decoded lines.
TEST(DiffEngine, FilesGiveTheChangesOfTheirDecodedLines)
{
    QByteArray collidingPair[2];
    QHash<int, QByteArray> seen;
    for (char a = 'a'; a <= 'z' && collidingPair[1].isEmpty(); ++a)
        for (char b = 'a'; b <= 'z' && collidingPair[1].isEmpty(); ++b)
            for (char c = 'a'; c <= 'z' && collidingPair[1].isEmpty(); ++c) {
                const QByteArray text = QByteArray("\xc3\xa9") + a + b + c;
                const int hash = DiffEngine::lineHash(QString::fromUtf8(text), DiffEngine::ExactWhitespace);
                if (seen.contains(hash)) {
                    collidingPair[0] = seen.value(hash);
                    collidingPair[1] = text;
                }
                seen.insert(hash, text);
            }
    ASSERT_FALSE(collidingPair[1].isEmpty());
    const QByteArray pieces[] = {"plain", "caf\xc3\xa9", "cr\r", "\xef\xbb\xbfmark", "\xff", "",
                                 QByteArray(18 * 3, 'x').replace("xxx", "\xef\xbf\xbf"), collidingPair[0],
                                 collidingPair[1]};
    QRandomGenerator random(20270101);
    const auto text = [&](int lines) {
        QByteArray bytes;
        for (int i = 0; i < lines; ++i)
            bytes += pieces[random.bounded(int(std::size(pieces)))] + (random.bounded(3) ? "\n" : "x\n");
        return bytes;
    };
    QTemporaryDir dir;
    const QString paths[] = {dir.filePath(QStringLiteral("left")), dir.filePath(QStringLiteral("right"))};
    for (int round = 0; round < 200; ++round) {
        const QByteArray left = text(random.bounded(round % 10 == 0 ? 2 : 30));
        const QByteArray sides[] = {left, round % 7 == 0 ? left : edited(random, left)};
        TextFileBytes bytes[2];
        QStringList lines[2];
        for (int side = 0; side < 2; ++side) {
            QFile file(paths[side]);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(sides[side]);
            file.close();
            ASSERT_TRUE(bytes[side].read(paths[side]) && TextFileLines::read(paths[side], lines[side]));
            // The compare view reads an empty text as one empty line, the line engine (as diff) as none.
            if (lines[side] == QStringList{QString()})
                lines[side].clear();
        }
        for (const unsigned char mode : {DiffEngine::ExactWhitespace, DiffEngine::IgnoreAllWhitespace}) {
            DiffEngine ofBytes, ofLines;
            ofBytes.whitespaceMode = ofLines.whitespaceMode = mode;
            ASSERT_EQ(ofBytes.compare(bytes[0], bytes[1]), ofLines.compare(lines[0], lines[1])) << "round " << round;
        }
        // The file form writes its lines in UTF-8, the list form one byte per character: lists of the
        // lines' UTF-8 bytes give the same listing.
        QStringList encoded[2];
        for (int side = 0; side < 2; ++side)
            for (const QString &line : lines[side])
                encoded[side].append(QString::fromLatin1(line.toUtf8()));
        ASSERT_EQ(normalDiff(bytes[0], bytes[1]), normalDiff(encoded[0], encoded[1])) << "round " << round;
    }
}

TEST(DiffEngine, NormalFormatMatchesGnuDiffOnTheHistoryOfThisTree)
{
    const QString source = QStringLiteral(QUENMARK_SOURCE_DIR);
    PeerResult result;
    for (const char *path : {"README.md", "ide/mainwindow/CorvelWindow.h", "CMakeLists.txt"}) {
        const QByteArray revisions = runPeer(
            QStringLiteral("git"), {QStringLiteral("-C"), source, QStringLiteral("log"), QStringLiteral("--format=%H"),
                                    QStringLiteral("-n"), QStringLiteral("40"), QStringLiteral("--"), QLatin1String(path)});
        const QList<QByteArray> commits = revisions.trimmed().split('\n');
        if (commits.size() < 2)
            continue;
        const QByteArray older = runPeer(QStringLiteral("git"), {QStringLiteral("-C"), source, QStringLiteral("show"),
                                                                 QString::fromLatin1(commits.last() + ":" + path)});
        QFile current(source + QLatin1Char('/') + QLatin1String(path));
        ASSERT_TRUE(current.open(QIODevice::ReadOnly));
        expectLikeDiff(older, current.readAll(), QLatin1String(path), result);
    }
    if (result.equal + result.sameCount == 0)
        GTEST_SKIP() << "the source tree has no git history to compare";
}

} // namespace
