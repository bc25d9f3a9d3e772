#pragma once
// The lexical layer under the declaration parser: pulls source lines, reports preprocessor lines and
// turns #define into macros, keeps the last block comment for the next declaration, collects overview
// and region comments, and cuts the rest into tokens (SourceBrowserToken). A token can be pushed back.
#include "SourceBrowserToken.h"

#include <QString>
#include <QStringList>
#include <QVector>

class SourceBrowserContainer;
class SourceBrowserEventInterface;
class SourceBrowserLineIterator;
struct SourceBrowserStatistics;

class SourceBrowserTokenizer
{
public:
    SourceBrowserTokenizer(SourceBrowserLineIterator *lineSource, SourceBrowserEventInterface *events,
                           SourceBrowserContainer *macroContainer, SourceBrowserStatistics *statistics,
                           const QStringList &commentTags);

    static constexpr ushort EndOfInput = 0xFFFF;

    QChar nextChar();
    int readToken();
    void pushBack(int code, const QString &text);
    void setSkipping(bool skipping) { m_skipping = skipping; }

    int tokenLine() const { return m_tokenLine; }
    int lineNumber() const { return m_lineNumber; }
    const QString &wordText() const { return m_wordText; }
    const QString &pendingComment() const { return m_pendingComment; }
    int commentStartLine() const { return m_commentStartLine; }
    int commentEndLine() const { return m_commentEndLine; }
    const QString &overview() const { return m_overview; }
    const QString &regionName() const { return m_regionName; }
    // Forgets the overview and the pending comment's lines, when the parser starts over.
    void resetComments();

private:
    bool readSourceLine(QString &line);
    bool readDirective();
    void skipDisabledLines();
    void makeMacro(const QString &text, int line);
    void skipLiteral(QChar quote);
    void readLineComment();
    void readBlockComment();
    int readIdentifier(int start);
    void dropPendingComment();
    int currentIndex() const { return m_column - 1; }

    QString m_regionName;
    SourceBrowserLineIterator *m_lineSource;
    int m_column = 99;
    int m_tokenLine = 0;
    bool m_skipping = false;
    int m_lineNumber = 0;
    int m_lineLength = 0;
    QString m_lineText;
    QString m_wordText;
    int m_commentStartLine = -1;
    int m_commentEndLine = -1;
    QString m_pendingComment;
    QString m_overview;
    QChar m_current;
    SourceBrowserEventInterface *m_events;
    SourceBrowserStatistics *m_statistics;
    SourceBrowserContainer *m_macroContainer;
    QVector<QPair<int, QString>> m_pushedBack;
    QStringList m_commentTags;
    bool m_atEnd = false;
};
