#pragma once
// An input source of the outer interpreter: the current line, where the last parse in it ended, and
// how to read the next line.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

class ForthInterpreter;

class Source
{
public:
    virtual ~Source() = default;
    // Reads the next line into `line`; false when there is none.
    virtual bool refill(ForthInterpreter &forth) = 0;

    qint32 position = 0;
    qint32 lineNumber = 0;
    QString name;
    // Bytes, one per character; a line has no length limit.
    QByteArray line;
};

// One line of text, such as a line typed at the console; there is no next line.
class StringSource : public Source
{
public:
    explicit StringSource(const QByteArray &text) { line = text; }
    bool refill(ForthInterpreter &) override { return false; }

    // Interprets the line (as bytes, one per character) as the current source, putting the earlier
    // source back afterwards: an empty text, or the text of the error that stopped it.
    static QString interpret(ForthInterpreter &forth, const QString &line);
};

// The lines of an open file; the file stays open for whoever opened it.
class FileSource : public Source
{
public:
    explicit FileSource(FILE *file) : file(file) {}
    // A line ends at a line feed, a carriage return or the end of the file; a carriage return and
    // line feed therefore give an empty line after the line.
    bool refill(ForthInterpreter &forth) override;

    FILE *file;
};
