#pragma once
// The line difference engine: the longest common subsequence of two line lists by hashed lines,
// equivalence classes and k-candidates, every hashed match checked against the texts, and the
// unmatched runs turned into insert, delete and change records. One engine serves one comparison.
#include "TextFileBytes.h"

#include <QList>
#include <QStringList>
#include <cstdio>
#include <vector>

enum DiffChangeKind { Insert = 0, Delete = 1, Change = 2 };

// Lines count from 1. An insertion's left lines both name the left line the right lines follow
// (0 before the first), a deletion's right lines the right line the deleted lines stood after.
struct DiffChange
{
    int leftFirst;
    int leftLast;
    int rightFirst;
    int rightLast;
    DiffChangeKind kind;

    bool operator==(const DiffChange &other) const
    {
        return leftFirst == other.leftFirst && leftLast == other.leftLast && rightFirst == other.rightFirst &&
               rightLast == other.rightLast && kind == other.kind;
    }
};

struct DiffEngine
{
    // How white space takes part in the comparison.
    enum WhitespaceMode : unsigned char { ExactWhitespace = 0, IgnoreWhitespaceAmount = 1, IgnoreAllWhitespace = 2 };

    struct LineEntry
    {
        int serial;
        int value;
    };
    struct Candidate
    {
        int x;
        int y;
        int previous;
    };
    // A list of texts, or a file's bytes whose lines are decoded only where a hash or a comparison
    // cannot do with the bytes.
    struct LineSource
    {
        QStringList lines;
        int position = 0;
        const TextFileBytes *bytes = nullptr;
        int count() const { return bytes ? bytes->count() : lines.size(); }
    };

    DiffEngine();
    ~DiffEngine();
    DiffEngine(const DiffEngine &) = delete;
    DiffEngine &operator=(const DiffEngine &) = delete;

    // An empty result means the lists are equal.
    QList<DiffChange> compare(const QStringList &left, const QStringList &right);
    // The same changes as comparing the files' decoded lines, with most lines never decoded.
    QList<DiffChange> compare(const TextFileBytes &left, const TextFileBytes &right);
    // One single-character line per UTF-16 code unit: the ranges count characters from 1.
    QList<DiffChange> compareCharacters(const QString &left, const QString &right);

    // The hash of a line's text under a white-space mode; an empty line hashes to 1.
    static int lineHash(const QString &text, unsigned char mode);
    // The exact hash of a plain line's text from its bytes.
    static int lineHash(const char *text, int size);

    // Points text at the source's next line rather than copying it, as every line of both sides
    // passes here twice; false at the end of the source.
    bool nextLine(LineSource &source, const QString *&text);
    int hashLine(LineSource &source);
    void readLines(int side);
    void trimCommonEnds();
    static void sortLines(LineEntry *view, int length);
    static void buildClasses(LineEntry *leftView, int leftLength, LineEntry *rightView, int rightLength,
                             std::vector<int> &members);
    static void unsortClasses(const LineEntry *leftView, int leftLength, std::vector<int> &classes);
    int findCandidates(const std::vector<int> &classes, int leftLength, const std::vector<int> &members,
                       std::vector<int> &kList);
    int searchCandidates(const std::vector<int> &kList, int k, int y) const;
    void buildMatchVector(int lastCandidate);
    void verifyMatches();
    void collectChanges();
    void addChange(int a, int b, int c, int d);

    // Lines of both sides, indexed from 1, and their counts.
    std::vector<LineEntry> file[2];
    int length[2] = {0, 0};
    unsigned char whitespaceMode = ExactWhitespace;
    // 'e' gives the changes from the end backwards, as an edit script applies them.
    char orderMode = 0;
    int prefix = 0;
    int suffix = 0;
    // Each side's lines between the common ends: entries 1..sortedLength of file[side] from sortedStart.
    int sortedStart[2] = {0, 0};
    int sortedLength[2] = {0, 0};
    std::vector<int> classVector;
    std::vector<int> memberVector;
    std::vector<int> kList;
    std::vector<Candidate> candidates;
    std::vector<int> match;
    LineSource sources[2];
    int sharedCursor = 0;
    QList<DiffChange> changes;

private:
    QList<DiffChange> compareSources();
    bool sameText(const QString &left, const QString &right) const;
    bool sameLine(int leftLine, int rightLine) const;
    // The hash of the left line whose text the right line shares, near where the last one stood;
    // 0 when none does.
    int sharedLeftHash(const QString &text);
    LineEntry *view(int side) { return file[side].data() + sortedStart[side]; }
};

// Writes the changes between the lists in the normal diff format, the left lines as "< ", one byte per
// character (Latin-1): lines decoded from bytes one character per byte come out as they were stored.
void writeNormalDiff(FILE *stream, const QStringList &left, const QStringList &right);
// The same for two files, decoding only the lines written.
void writeNormalDiff(FILE *stream, const TextFileBytes &left, const TextFileBytes &right);
