#pragma once
// Column ranges of one editor line with a kind and a payload (diagnostics, template fields,
// reference highlights, semantic tokens, links), and the sorted list a line keeps them in.
#include <QString>
#include <QUrl>
#include <QVector>

class CodeEditLineAnnotation
{
public:
    enum AnnotationKind { Diagnostic = 0, Snippet = 1, Reference = 2, SemanticToken = 3, ParserLink = 4, DocumentLink = 5 };
    // Kinds as bits of a mask: bit k selects kind k.
    static constexpr int kindMask(int kind) { return 1 << kind; }
    // A semantic token's colour is no link.
    static constexpr int LinkKinds = (1 << ParserLink) | (1 << DocumentLink);

    CodeEditLineAnnotation(qint32 start, qint32 length, qint32 kind, qint32 value = 0)
        : start(start), length(length), kind(kind), value(value)
    {
    }
    virtual ~CodeEditLineAnnotation() = default;
    // Whether the other one (or null) is the same annotation; when it is not, sets *changed.
    virtual bool equals(const CodeEditLineAnnotation *other, bool *changed) const;

    qint32 end() const { return start + length; }
    bool covers(int column) const { return start <= column && column < start + length; }

    qint32 start;
    qint32 length;
    qint32 kind;
    qint32 value;

protected:
    static bool differs(bool *changed)
    {
        *changed = true;
        return false;
    }
};

// Whether a character may belong to a URL found in text.
bool isLinkCharacter(ushort c);

class CodeEditLineDiagnosticAnnotation : public CodeEditLineAnnotation
{
public:
    CodeEditLineDiagnosticAnnotation(qint32 start, qint32 length, const QString &message, qint32 severity,
                                     const QString &codeActionData = QString())
        : CodeEditLineAnnotation(start, length, Diagnostic), message(message), severity(severity),
          codeActionData(codeActionData)
    {
    }
    bool equals(const CodeEditLineAnnotation *other, bool *changed) const override;

    QString message;
    qint32 severity;
    // Empty when the diagnostic offers no fix.
    QString codeActionData;
};

// A code-template placeholder; the value is its field number.
class CodeEditLineSnippetAnnotation : public CodeEditLineAnnotation
{
public:
    CodeEditLineSnippetAnnotation(qint32 start, qint32 length, qint32 field)
        : CodeEditLineAnnotation(start, length, Snippet, field)
    {
    }
};

// The value is the style number the covered text is drawn in.
class CodeEditLineSemanticTokenAnnotation : public CodeEditLineAnnotation
{
public:
    CodeEditLineSemanticTokenAnnotation(qint32 start, qint32 length, qint32 style)
        : CodeEditLineAnnotation(start, length, SemanticToken, style)
    {
    }
    bool equals(const CodeEditLineAnnotation *other, bool *changed) const override;
};

class CodeEditLineLinkAnnotation : public CodeEditLineAnnotation
{
public:
    bool equals(const CodeEditLineAnnotation *other, bool *changed) const override;

    QUrl url;

protected:
    CodeEditLineLinkAnnotation(qint32 start, qint32 length, qint32 kind, const QUrl &url)
        : CodeEditLineAnnotation(start, length, kind), url(url)
    {
    }
};

// A link run of the parser's output.
class CodeEditLineParserLinkAnnotation : public CodeEditLineLinkAnnotation
{
public:
    CodeEditLineParserLinkAnnotation(qint32 start, qint32 length, const QUrl &url)
        : CodeEditLineLinkAnnotation(start, length, ParserLink, url)
    {
    }
};

// A document link reported by the language server.
class CodeEditLineDocumentLinkAnnotation : public CodeEditLineLinkAnnotation
{
public:
    CodeEditLineDocumentLinkAnnotation(qint32 start, qint32 length, const QUrl &url)
        : CodeEditLineLinkAnnotation(start, length, DocumentLink, url)
    {
    }
};

// The owned annotations of one line, sorted by start column. It also keeps an upper bound of their
// lengths, so a lookup by column bisects to the few that can cover it instead of scanning a long
// line's thousands of tokens.
class CodeEditLineAnnotations : public QVector<CodeEditLineAnnotation *>
{
public:
    CodeEditLineAnnotations() = default;
    CodeEditLineAnnotations(const CodeEditLineAnnotations &) = delete;
    CodeEditLineAnnotations &operator=(const CodeEditLineAnnotations &) = delete;
    virtual ~CodeEditLineAnnotations();

    // Places it before the first one whose start is not smaller.
    void insert(CodeEditLineAnnotation *annotation);
    // Deletes the one at the index.
    void deleteAt(int index);
    // The index range [first, end) of those whose start lies in [from, to].
    void startingIn(int from, int to, int &first, int &end) const;
    // The range of those that may cover a column in [from, to].
    void mayCover(int from, int to, int &first, int &end) const;
    // Recomputes the length bound after lengths changed.
    void updateLongest();

private:
    qint32 longest = 0;
};
