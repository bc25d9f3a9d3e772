/*
 * Lets the declaration parser read from a string instead of a file on disk. parseText splits the
 * text into lines, goes back to the first and starts the inherited parse, which fetches the lines
 * through readLine. Errors and messages are collected in lists for a test to look at; they aren't
 * cleared between parses, so those of several files add up.
 */
#pragma once
// A declaration parser over text in memory, recording the errors it reports.
#include "SourceBrowserCParser.h"
#include "SourceBrowserRoot.h"

#include <QFile>
#include <QStringList>

class TextParser : public SourceBrowserCParser
{
public:
    explicit TextParser(SourceBrowserContainer *root, SourceBrowserEventInterface *events = nullptr)
        : SourceBrowserCParser(root, events)
    {
    }

    // Parses the text as the file of that name.
    void parseText(const QString &text, const QString &fileName = QStringLiteral("test.h"))
    {
        // Splitting "a\n" gives "a" and an empty piece, which is removed so that the text counts
        // as one line. An empty text gives no line at all.
        m_lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n')))
            m_lines.removeLast();
        m_next = 0;
        parse(fileName, m_tags);
    }
    bool parseFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        parseText(QString::fromUtf8(file.readAll()), path);
        return true;
    }
    void setTags(const QStringList &tags) { m_tags = tags; }

    bool readLine(QString &line) override
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines.at(m_next++);
        return true;
    }
    void error(const QString &file, int line, const QString &text) override
    {
        errors.append(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text));
    }
    void message(const QString &text) override { messages.append(text); }


    QStringList errors;
    QStringList messages;

private:
    QStringList m_lines;
    QStringList m_tags;
    int m_next = 0;
};
