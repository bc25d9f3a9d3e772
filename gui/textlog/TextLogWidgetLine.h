#pragma once
// One line of a text log: its text as appended (tabs and escape sequences included), flags that
// cache scans over the text, and sorted typed column ranges; kind 0 marks a link in the text.
#include "TextAttributes.h"

#include <QColor>
#include <QList>
#include <QString>

#include <vector>

class QPixmap;

// The text without its ESC '[' sequences (parameters and final character); a sequence the text
// ends inside takes the rest.
QString stripEscapeSequences(const QString &text);

class TextLogWidgetLineAnnotation
{
public:
    TextLogWidgetLineAnnotation(int start, int length, int kind) : start(start), length(length), kind(kind) {}
    virtual ~TextLogWidgetLineAnnotation() = default;
    // True for the same range; otherwise `differs` is set.
    virtual bool matches(const TextLogWidgetLineAnnotation &other, bool &differs) const;

    // Index into the line's stored text and number of stored characters.
    int start;
    int length;
    int kind;
};

// Owns its annotations, kept in ascending order of start.
class TextLogWidgetLineAnnotations : public std::vector<TextLogWidgetLineAnnotation *>
{
public:
    TextLogWidgetLineAnnotations() = default;
    TextLogWidgetLineAnnotations(const TextLogWidgetLineAnnotations &) = delete;
    TextLogWidgetLineAnnotations &operator=(const TextLogWidgetLineAnnotations &) = delete;
    virtual ~TextLogWidgetLineAnnotations();
    // In front of those with the same start.
    void insert(TextLogWidgetLineAnnotation *annotation);
};

class TextLogWidgetLine
{
public:
    enum LineFlags : quint32 {
        Hidden = 0x01,
        TabScanDone = 0x02,
        HasTabOrEscape = 0x04,
        LinkScanDone = 0x08,
        HasLinks = 0x10,
        PlainTextValid = 0x20,
    };
    enum { LinkKind = 0 };

    explicit TextLogWidgetLine(const QString &text, TextAttributes attributes = TextAttributesDefault)
        : lineText(text), start(attributes)
    {
    }
    TextLogWidgetLine(const TextLogWidgetLine &) = delete;
    TextLogWidgetLine &operator=(const TextLogWidgetLine &) = delete;
    virtual ~TextLogWidgetLine();
    // The picture of the view's icon column; none here.
    virtual const QPixmap *icon() const { return nullptr; }
    // The colour of the line's mark in the scroll bar; an invalid colour means no mark.
    virtual QColor markerColor() const { return QColor(); }

    const QString &text() const { return lineText; }
    // The scans and the plain text are redone on next use.
    void setText(const QString &text);
    // The text without its escape sequences, made once per text.
    QString plainText();
    quint32 flags() const { return lineFlags; }
    bool isHidden() const { return lineFlags & Hidden; }
    void setHidden(bool hidden) { lineFlags = hidden ? lineFlags | Hidden : lineFlags & ~quint32(Hidden); }
    // The rendition in effect where the line begins.
    TextAttributes startAttributes() const { return start; }
    void setStartAttributes(TextAttributes attributes) { start = attributes; }
    // Whether the text holds a tab or an ESC, scanned once per text.
    bool hasTabOrEscape();

    void ensureAnnotations();
    void dropEmptyAnnotations();
    bool removeAnnotations(int kind);
    void annotationsOfKind(int kind, QList<TextLogWidgetLineAnnotation *> &list) const;
    // The first annotation in start order whose kind bit is in the mask and that covers the
    // stored index; null for none or a null line.
    static TextLogWidgetLineAnnotation *annotationAt(const TextLogWidgetLine *line, quint32 kindMask, int column);
    // Takes ownership of the new annotations; false, with them deleted, when they equal the stored ones.
    bool replaceAnnotations(int kind, const QList<TextLogWidgetLineAnnotation *> &fresh);
    // The line's links in start order, found once per text; null without links. The caller
    // deletes the list, the line keeps the annotations.
    QList<TextLogWidgetLineAnnotation *> *linkRanges();
    // The stored characters the annotation covers.
    QString annotationText(const TextLogWidgetLineAnnotation &annotation) const;

private:
    QList<TextLogWidgetLineAnnotation *> scanLinks() const;

    QString lineText;
    QString plain;
    TextAttributes start;
    quint32 lineFlags = 0;
    TextLogWidgetLineAnnotations *annotations = nullptr;
};

// Owns its lines.
class TextLogWidgetLines : public QList<TextLogWidgetLine *>
{
public:
    TextLogWidgetLines() = default;
    TextLogWidgetLines(const TextLogWidgetLines &) = delete;
    TextLogWidgetLines &operator=(const TextLogWidgetLines &) = delete;
    virtual ~TextLogWidgetLines();
    void deleteFirst();
    void deleteLast();
    void deleteAll();
    // Deletes the lines of [first, last); the element that followed them.
    iterator deleteRange(iterator first, iterator last);
};
