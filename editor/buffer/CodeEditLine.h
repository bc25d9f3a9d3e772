#pragma once
// One line of an editor document: its text and what the line model keeps about it (flag bits,
// the language parser's state at the line's start, fold and nesting levels, annotations).
#include <QList>
#include <QString>

class CodeEditLineAnnotation;
class CodeEditLineAnnotations;

class CodeEditLine
{
public:
    CodeEditLine() = default;
    explicit CodeEditLine(const QString &text) : text(text), flags(NeedsReparse) {}
    CodeEditLine(const CodeEditLine &) = delete;
    CodeEditLine &operator=(const CodeEditLine &) = delete;
    CodeEditLine(CodeEditLine &&other) noexcept;
    virtual ~CodeEditLine();

    enum Flag : quint32 {
        Bookmark = 0x1,
        ErrorMark = 0x2,
        WarningMark = 0x4,
        NoteMark = 0x8,
        BuildMarks = 0xE,
        NeedsReparse = 0x10,
        BookmarkColour = 0x3E0,
        FoldKindMask = 0xC00,
        BreakpointVariant = 0x2000,
        BreakpointCached = 0x4000,
        BreakpointKindMask = 0x18000,
        BreakpointBits = 0x3E000,
        CodeLineValid = 0x20000,
        CodeLine = 0x40000,
        WidthValid = 0x80000,
        MonospacedWidth = 0x100000,
        TabScanned = 0x200000,
        HasTab = 0x400000,
        InactiveCode = 0x800000,
        DiagnosticSeverity0 = 0x1000000,
        DiagnosticSeverity1 = 0x2000000,
        DiagnosticSeverity2 = 0x4000000,
        DiagnosticBits = 0x7000000,
        LinksFound = 0x8000000,
    };
    enum FoldKind { NoFold = 0, FoldStart = 1, FoldEnd = 2, InsideFold = 3 };
    static constexpr int FoldKindShift = 10;
    int foldKind() const { return int((flags & FoldKindMask) >> FoldKindShift); }
    void setFoldKind(int kind) { flags = (flags & ~quint32(FoldKindMask)) | (quint32(kind) << FoldKindShift); }

    // The text as shown: tabs expanded to the next stop, blanks and tabs made visible when asked.
    QString displayText(int tabWidth, bool showWhitespace);
    // Whether the text holds a tab, scanned once per text version (flag bits 21 and 22).
    bool hasTab();
    // A new text: the caches that depend on it are reset.
    void replaceText(const QString &newText)
    {
        text = newText;
        textEdited();
    }
    // Resets the caches that depend on the text after it was edited in place.
    void textEdited() { flags = (flags & ~quint32(WidthValid | TabScanned | LinksFound)) | NeedsReparse; }

    // Annotations, sorted by start column; null annotations are ignored.
    void addAnnotation(CodeEditLineAnnotation *annotation);
    bool removeAnnotations(int kind);
    void clearAnnotations();
    // Takes ownership of the list's annotations; false when they equal the present ones of the kind.
    bool setAnnotations(int kind, const QList<CodeEditLineAnnotation *> &list);
    bool hasAnnotations() const { return annotations != nullptr; }
    bool hasAnnotation(int kind) const;
    void annotationsOf(QList<CodeEditLineAnnotation *> &out) const;
    void annotationsOfKind(int kind, QList<CodeEditLineAnnotation *> &out) const;
    void annotationsAt(int column, QList<CodeEditLineAnnotation *> &out) const;
    void annotationsInRange(int firstColumn, int lastColumn, QList<CodeEditLineAnnotation *> &out) const;
    CodeEditLineAnnotation *findAnnotation(int kind, int column) const;
    CodeEditLineAnnotation *findAnnotationOfKinds(int mask, int column) const;
    CodeEditLineAnnotation *findAnnotationTouching(int kind, int column) const;
    CodeEditLineAnnotation *findAnnotationStartingAt(int kind, int column) const;
    // Moves annotations with an edit of the text: count characters inserted or deleted at the
    // column, or (count -1, not inserting) the line cut at the column.
    void adjustAnnotations(int column, int count, bool inserting);

    // Characters the line model's scans have looked at; tests bound the work of a query with it.
    static quint64 charactersScanned;

    QString text;
    quint32 flags = 0;
    // The parser's numeric state and state text at the start of the line; -1 when not known yet.
    qint32 parserState = -1;
    QString parserStateText;
    qint32 foldLevel = 0;
    qint32 nestingDepth = 0;
    qint32 nestingDelta = 0;
    // Target address shown in the address numbering; -1 until asked.
    qint64 address = -1;
    // Owned; null while the line has none.
    CodeEditLineAnnotations *annotations = nullptr;

private:
    template <typename Match> CodeEditLineAnnotation *firstCovering(int from, int to, Match match) const;
    void dropEmptyList();
};
