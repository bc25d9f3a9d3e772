#pragma once
// Runs parsers over lines as the line model does and writes their styled output readably:
// a colour switch as ‹N›, attributes switched on and off as ‹+M› and ‹-M›.
#include <buffer/CodeEditLine.h>
#include <parsers/CodeEditParser.h>

#include <QStringList>

#include <gtest/gtest.h>
#include <vector>

struct ParsedLine {
    QString styled;
    int state = 0;
    QString carriedText;
    ParseLineInfo info;
    int outputLength = 0;
};

inline QString renderStyled(const ushort *output)
{
    QString text;
    for (const ushort *p = output; *p; ++p) {
        if (*p != CodeEditParser::Switch) {
            text += QChar(*p);
            continue;
        }
        const int code = *++p;
        const int low = code & 0xFF;
        if (low == CodeEditParser::AttributesOn)
            text += QStringLiteral("‹+%1›").arg(code >> 8);
        else if (low == CodeEditParser::AttributesOff)
            text += QStringLiteral("‹-%1›").arg(code >> 8);
        else
            text += QStringLiteral("‹%1›").arg(code);
    }
    return text;
}

// One line from the given start state, in a buffer of exactly the room the line model gives.
inline ParsedLine parseOne(CodeEditParser &parser, const QString &line, int startState = 0,
                           const QString &carried = QString(), quint32 flags = 0)
{
    std::vector<ushort> output(CodeEditParser::outputRoom(line.size()));
    parser.state = startState;
    parser.carriedText = carried;
    ParsedLine parsed;
    parsed.info.flags = flags;
    ushort *end = parser.parseLine(line.utf16(), output.data(), parsed.info);
    parsed.outputLength = int(end - output.data());
    parsed.styled = renderStyled(output.data());
    parsed.state = parser.state;
    parsed.carriedText = parser.carriedText;
    return parsed;
}

// Lines in order, each starting with the state the previous one left.
inline std::vector<ParsedLine> parseLines(CodeEditParser &parser, const QStringList &lines, quint32 flags = 0)
{
    std::vector<ParsedLine> result;
    int state = 0;
    QString carried;
    for (const QString &line : lines) {
        result.push_back(parseOne(parser, line, state, carried, flags));
        state = result.back().state;
        carried = result.back().carriedText;
    }
    return result;
}

// The colour class of each character of the line, from a styled output.
inline std::vector<int> classesOf(const ushort *output)
{
    std::vector<int> classes;
    int current = 0;
    for (const ushort *p = output; *p; ++p) {
        if (*p == CodeEditParser::Switch) {
            const int code = *++p;
            if (code < 74)
                current = code;
        } else {
            classes.push_back(current);
        }
    }
    return classes;
}

// A table row: a line, the state it starts in, its styled form and the state it leaves.
struct StyledCase {
    const char *line;
    const char *styled;
    int startState;
    int endState;
};

inline void expectStyled(CodeEditParser &parser, const std::vector<StyledCase> &cases)
{
    for (const StyledCase &c : cases) {
        const ParsedLine parsed = parseOne(parser, QString::fromUtf8(c.line), c.startState);
        EXPECT_EQ(parsed.styled.toStdString(), c.styled) << "line: " << c.line;
        EXPECT_EQ(parsed.state, c.endState) << "line: " << c.line;
    }
}

inline CodeEditLine lineWithState(const QString &text, int state)
{
    CodeEditLine line(text);
    line.parserState = state;
    return line;
}
