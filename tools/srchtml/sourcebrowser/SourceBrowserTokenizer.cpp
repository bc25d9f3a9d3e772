/*
 * Cuts source lines into tokens, holding one character that is not yet consumed. readToken drives
 * the work: it skips white space and comments and returns a token code, leaving the text of a word
 * in m_wordText. Its characters come from nextChar, which loads lines through readSourceLine and
 * takes out directives and "#if 0" blocks before they can become tokens. Block comments met on the
 * way become the pending comment, an overview or a region. Since loading a line can report events,
 * add macros and use up the pending comment, even a step over white space has side effects.
 */
#include "SourceBrowserTokenizer.h"
#include "SourceBrowserContainer.h"
#include "SourceBrowserEventInterface.h"
#include "SourceBrowserLineIterator.h"
#include "SourceBrowserStatistics.h"

#include <QHash>
#include <QRegularExpression>

namespace {
const int SkippedWord = -1;

const QHash<QString, int> &keywords()
{
    // Qt's signals counts as public, and slots vanishes, so "public slots:" reads as TokenPublic
    // and a colon.
    static const QHash<QString, int> table = {
        {QStringLiteral("class"), TokenClass},       {QStringLiteral("extern"), TokenExtern},
        {QStringLiteral("public"), TokenPublic},     {QStringLiteral("signals"), TokenPublic},
        {QStringLiteral("protected"), TokenProtected}, {QStringLiteral("private"), TokenPrivate},
        {QStringLiteral("const"), TokenConst},       {QStringLiteral("volatile"), TokenVolatile},
        {QStringLiteral("register"), TokenRegister}, {QStringLiteral("union"), TokenUnion},
        {QStringLiteral("static"), TokenStatic},     {QStringLiteral("virtual"), TokenVirtual},
        {QStringLiteral("enum"), TokenEnum},         {QStringLiteral("typedef"), TokenTypedef},
        {QStringLiteral("friend"), TokenFriend},     {QStringLiteral("struct"), TokenStruct},
        {QStringLiteral("using"), TokenUsing},       {QStringLiteral("operator"), TokenOperator},
        {QStringLiteral("template"), TokenTemplate}, {QStringLiteral("throw"), TokenThrow},
        {QStringLiteral("namespace"), TokenNamespace},
        // Words that vanish like white space.
        {QStringLiteral("inline"), SkippedWord},     {QStringLiteral("Q_OBJECT"), SkippedWord},
        {QStringLiteral("slots"), SkippedWord},
    };
    return table;
}

bool isBlank(const QString &line)
{
    for (const QChar c : line)
        if (!c.isSpace())
            return false;
    return true;
}

bool startsDirective(const QString &line)
{
    for (const QChar c : line)
        if (!c.isSpace())
            return c == QLatin1Char('#');
    return false;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isOctalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('7');
}

// The point, the colon, the slash and the quotes are left out because readToken must look at what
// follows them.
bool isSingleCharacterToken(QChar c)
{
    switch (c.unicode()) {
    case '!': case '&': case '(': case ')': case '*': case '+': case ',': case '-': case ';': case '<':
    case '=': case '>': case '?': case '[': case ']': case '^': case '{': case '}': case '~':
        return true;
    default:
        return false;
    }
}
}

// Reads the first character, so directives at the top of the input are already reported, and
// macros added, during construction. The line source and the statistics must not be null; events
// and the macro container may be.
SourceBrowserTokenizer::SourceBrowserTokenizer(SourceBrowserLineIterator *lineSource, SourceBrowserEventInterface *events,
                                               SourceBrowserContainer *macroContainer,
                                               SourceBrowserStatistics *statistics, const QStringList &commentTags)
    : m_lineSource(lineSource), m_events(events), m_statistics(statistics), m_macroContainer(macroContainer),
      m_commentTags(commentTags)
{
    nextChar();
}

void SourceBrowserTokenizer::resetComments()
{
    // The comment's text stays, but an end line of -1 keeps makeMacro from using it.
    m_overview.clear();
    m_commentStartLine = -1;
    m_commentEndLine = -1;
}

bool SourceBrowserTokenizer::readSourceLine(QString &line)
{
    // Once the source has run out it is not asked again. A length of 0 with column 1 sends the
    // next nextChar straight back here, so the end mark repeats however often it is called.
    if (m_atEnd || !m_lineSource->readLine(line)) {
        m_atEnd = true;
        line.clear();
        m_lineLength = 0;
        m_column = 1;
        m_current = QChar(EndOfInput);
        return false;
    }
    ++m_statistics->lines;
    if (isBlank(line))
        ++m_statistics->blankLines;
    return true;
}

// m_column is the index after the current character. For the line "ab" the calls give a with
// column 1, b with 2 and a line feed with 3, and only then load the next line. An empty line gives
// just the line feed.
QChar SourceBrowserTokenizer::nextChar()
{
    if (m_column < m_lineLength) {
        m_current = m_lineText.at(m_column++);
        return m_current;
    }
    if (m_column == m_lineLength) {
        ++m_column;
        m_current = QLatin1Char('\n');
        return m_current;
    }
    if (!readSourceLine(m_lineText))
        return m_current;
    // m_lineNumber still counts the lines before this one, so a directive on the sixth line is
    // reported with 5; the loop adds the directive itself once the next line is read.
    while (startsDirective(m_lineText)) {
        if (readDirective())
            skipDisabledLines();
        if (!readSourceLine(m_lineText))
            return m_current;
        ++m_lineNumber;
    }
    ++m_lineNumber;
    m_lineLength = m_lineText.length();
    m_column = 1;
    m_current = m_lineLength ? m_lineText.at(0) : QChar(QLatin1Char('\n'));
    return m_current;
}

// The directive in m_lineText and its continuation lines; the parser never sees them. True for "#if 0",
// whose lines are dead.
bool SourceBrowserTokenizer::readDirective()
{
    const int line = m_lineNumber;
    ++m_statistics->preprocessorLines;
    if (m_events)
        m_events->directive(m_lineText, line);
    QString text = m_lineText;
    QString last = m_lineText;
    // The backslash stays in the text, and each further line is trimmed and put on an indented
    // line of its own. When the input ends here no macro is made.
    while (last.endsWith(QLatin1Char('\\'))) {
        if (!readSourceLine(last))
            return false;
        text += QLatin1String("\n   ") + last.trimmed();
        ++m_statistics->preprocessorLines;
        ++m_lineNumber;
    }
    if (m_macroContainer && text.startsWith(QLatin1String("#define")))
        makeMacro(text, line);
    static const QRegularExpression disabled(QStringLiteral("^\\s*#\\s*if\\s+0\\b"));
    return disabled.match(text).hasMatch();
}

// The lines of an "#if 0" block up to its #else, #elif or #endif, which is reported as a directive.
void SourceBrowserTokenizer::skipDisabledLines()
{
    static const QRegularExpression directive(QStringLiteral("^\\s*#\\s*(if|ifdef|ifndef|elif|else|endif)\\b"));
    int depth = 0;
    QString line;
    while (readSourceLine(line)) {
        ++m_lineNumber;
        const QRegularExpressionMatch match = directive.match(line);
        if (!match.hasMatch())
            continue;
        const QString word = match.captured(1);
        if (word.startsWith(QLatin1String("if"))) {
            // Nested conditionals are dead too, so their #else and #endif must not end the block.
            ++depth;
        } else if (depth > 0) {
            if (word == QLatin1String("endif"))
                --depth;
        } else {
            // After #else or #elif the lines count as live again, whatever the condition of the
            // #elif; the later #endif is then an ordinary directive.
            ++m_statistics->preprocessorLines;
            if (m_events)
                m_events->directive(line, m_lineNumber);
            return;
        }
    }
}

void SourceBrowserTokenizer::makeMacro(const QString &text, int line)
{
    // The length of "#define", with which the text begins. For "#define MAX(a, b)" the name ends
    // at the parenthesis, while the body keeps the whole text.
    int start = 7;
    while (start < text.length() && text.at(start).isSpace())
        ++start;
    int end = start;
    while (end < text.length() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
        ++end;
    auto *macro = new SourceBrowserMacro;
    macro->setName(text.mid(start, end - start));
    macro->setBody(text);
    macro->setDeclarationLine(line);
    // A comment that ends on the line above the directive, or one further up, documents it.
    if (m_commentEndLine >= 0 && (line - m_commentEndLine == 0 || line - m_commentEndLine == 1)) {
        macro->setComment(m_pendingComment);
        dropPendingComment();
    }
    m_macroContainer->add(macro);
}

void SourceBrowserTokenizer::dropPendingComment()
{
    m_pendingComment.clear();
    m_commentStartLine = -1;
    m_commentEndLine = -1;
}

void SourceBrowserTokenizer::pushBack(int code, const QString &text)
{
    m_pushedBack.append(qMakePair(code, text));
}

int SourceBrowserTokenizer::readToken()
{
    if (!m_pushedBack.isEmpty()) {
        const QPair<int, QString> token = m_pushedBack.takeLast();
        // m_tokenLine is not restored and still belongs to the token last cut from the input.
        m_wordText = token.second;
        return token.first;
    }
    for (;;) {
        while (m_current.isSpace())
            nextChar();
        m_tokenLine = m_lineNumber;
        const QChar c = m_current;
        if (c.unicode() == EndOfInput)
            return TokenEnd;
        if (isSingleCharacterToken(c)) {
            nextChar();
            return c.unicode();
        }
        switch (c.unicode()) {
        case '"':
        case '\'':
            nextChar();
            skipLiteral(c);
            return c == QLatin1Char('"') ? TokenString : TokenNumber;
        case '.':
            if (m_column < m_lineLength && m_lineText.at(m_column) == QLatin1Char('.')) {
                nextChar();
                nextChar();
                nextChar();
                return TokenEllipsis;
            }
            nextChar();
            return '.';
        case ':':
            if (nextChar() == QLatin1Char(':')) {
                nextChar();
                return TokenScope;
            }
            return ':';
        case '/':
            nextChar();
            if (m_current == QLatin1Char('/'))
                readLineComment();
            else if (m_current == QLatin1Char('*'))
                readBlockComment();
            else
                return '/';
            continue;
        default:
            break;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Letters belong to the number, so 0x1F is one token; 1.5 gives a number, a point and
            // a number.
            while (m_current.isLetterOrNumber())
                nextChar();
            return TokenNumber;
        }
        if (c == QLatin1Char('L')) {
            // The start is kept because the L is consumed before it is clear whether a wide
            // literal or a word such as Lx begins.
            const int start = currentIndex();
            nextChar();
            if (m_current == QLatin1Char('"') || m_current == QLatin1Char('\'')) {
                const QChar quote = m_current;
                nextChar();
                skipLiteral(quote);
                return quote == QLatin1Char('"') ? TokenString : TokenNumber;
            }
            const int code = readIdentifier(start);
            if (code != SkippedWord)
                return code;
            continue;
        }
        if (isAsciiLetter(c) || c == QLatin1Char('_')) {
            const int code = readIdentifier(currentIndex());
            if (code != SkippedWord)
                return code;
            continue;
        }
        // Characters that begin no token, such as % or |, are dropped.
        nextChar();
    }
}

// The identifier that began at index start of the line; SkippedWord for the words that vanish.
int SourceBrowserTokenizer::readIdentifier(int start)
{
    // A line feed ends the word before the next line is loaded, so m_lineText still holds it for
    // the cut below.
    while (isWordCharacter(m_current) && m_current.unicode() != EndOfInput)
        nextChar();
    // While skipping, keywords come back as identifiers too, and m_wordText keeps its old value.
    if (m_skipping)
        return TokenIdentifier;
    m_wordText = m_lineText.mid(start, currentIndex() - start);
    const auto keyword = keywords().constFind(m_wordText);
    return keyword == keywords().constEnd() ? int(TokenIdentifier) : keyword.value();
}

// The opening quote has been read; the literal ends at its closing quote or with its line, and an
// escaped character never closes it.
void SourceBrowserTokenizer::skipLiteral(QChar quote)
{
    for (;;) {
        if (m_current == quote || m_current.unicode() == EndOfInput) {
            nextChar();
            return;
        }
        // An unclosed literal stops here with the line feed unread, so the next line is cut into
        // tokens as usual.
        if (m_current == QLatin1Char('\n'))
            return;
        if (m_current != QLatin1Char('\\')) {
            nextChar();
            continue;
        }
        nextChar();
        if (isOctalDigit(m_current)) {
            while (isOctalDigit(m_current))
                nextChar();
        } else if (m_current == QLatin1Char('x')) {
            nextChar();
            while (m_current.isLetterOrNumber())
                nextChar();
        } else if (m_current != QLatin1Char('\n') && m_current.unicode() != EndOfInput) {
            // Passes over the escaped character, so an escaped quote or a second backslash is not
            // looked at again.
            nextChar();
        }
    }
}

void SourceBrowserTokenizer::readLineComment()
{
    if (!m_commentTags.isEmpty()) {
        const QString rest = m_lineText.mid(m_column).simplified();
        int end = 0;
        while (end < rest.length() && rest.at(end).isLetterOrNumber())
            ++end;
        const QString word = rest.left(end);
        if (m_events && m_commentTags.contains(word))
            m_events->taggedComment(word, m_lineNumber - 1, m_lineNumber);
    }
    m_column = m_lineLength;
    nextChar();
    ++m_statistics->commentLines;
}

void SourceBrowserTokenizer::readBlockComment()
{
    m_commentStartLine = m_tokenLine;
    m_pendingComment.clear();
    nextChar();
    for (;;) {
        if (m_current.unicode() == EndOfInput)
            break;
        if (m_current == QLatin1Char('*')) {
            if (nextChar() == QLatin1Char('/')) {
                nextChar();
                break;
            }
            m_pendingComment += QLatin1Char('*');
            continue;
        }
        m_pendingComment += m_current;
        nextChar();
    }
    m_commentEndLine = m_lineNumber;
    const QString folded = m_pendingComment.simplified();
    if (folded.startsWith(QLatin1String("!!")) || folded.startsWith(QLatin1String("! \\overview"))) {
        int start = 0;
        while (start < m_pendingComment.length() &&
               (m_pendingComment.at(start) == QLatin1Char('!') || m_pendingComment.at(start) == QLatin1Char(' ')))
            ++start;
        // Only leading exclamation marks and blanks go, so \overview stays in the text, and
        // several overview comments are joined.
        m_overview += m_pendingComment.mid(start);
        dropPendingComment();
    } else if (folded.startsWith(QLatin1String("! \\region")) || folded.startsWith(QLatin1String("! \\group"))) {
        // Leaves out the mark and the command: "! \region Drawing tools" gives "Drawing tools".
        m_regionName = folded.section(QLatin1Char(' '), 2);
        if (m_events)
            m_events->directive(QLatin1String("#region ") + m_regionName, m_lineNumber - 1);
        dropPendingComment();
    } else if (folded.startsWith(QLatin1String("! \\endregion")) || folded.startsWith(QLatin1String("! \\endgroup"))) {
        m_regionName.clear();
        if (m_events)
            m_events->directive(QStringLiteral("#endregion"), m_lineNumber - 1);
        dropPendingComment();
    }
    m_statistics->commentLines += m_commentEndLine - m_commentStartLine + 1;
}
