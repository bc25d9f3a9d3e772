// Where strings, comments and numbers begin and end, compared with the languages' own lexers on
// real sources: clang's raw lexer for C and C++, Python's tokenizer for Python.
#include "ParserTestSupport.h"

#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditPythonParser.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {
// Prefix: the encoding or string prefix of a literal, before its first quote; Suffix: the
// user-defined suffix of a C++ literal, after its last quote.
enum PeerKind : char {
    Other = 'o',
    Comment = 'c',
    String = 's',
    Number = 'n',
    Prefix = 'p',
    Suffix = 'u',
    Skipped = 'x'
};

struct PeerFile {
    QString path;
    QStringList lines;
    // The peer's kind of each character, line by line.
    std::vector<std::string> kinds;
};

PeerFile readLines(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    PeerFile peer;
    peer.path = path;
    peer.lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString &line : peer.lines)
        peer.kinds.push_back(std::string(line.size(), Other));
    return peer;
}

void markToken(PeerFile &peer, char kind, int line, int column, int endLine, int endColumn)
{
    for (int l = line; l <= endLine && l < int(peer.kinds.size()); ++l) {
        const int from = l == line ? column : 0;
        const int to = l == endLine ? endColumn : int(peer.kinds[l].size());
        for (int c = from; c < to && c < int(peer.kinds[l].size()); ++c)
            peer.kinds[l][c] = kind;
    }
    if (kind != String)
        return;
    const QString &first = peer.lines[line];
    for (int c = column; c < first.size() && first[c] != '"' && first[c] != '\''; ++c)
        peer.kinds[line][c] = Prefix;
    if (endLine >= int(peer.lines.size()))
        return;
    const QString &last = peer.lines[endLine];
    int c = std::min(endColumn, int(last.size()));
    while (c > 0 && (last[c - 1].isLetterOrNumber() || last[c - 1] == '_'))
        --c;
    if (c > 0 && (last[c - 1] == '"' || last[c - 1] == '\''))
        for (; c < endColumn && c < last.size(); ++c)
            peer.kinds[endLine][c] = Suffix;
}

void skipLines(PeerFile &peer, int first, int last)
{
    for (int l = first; l <= last && l < int(peer.kinds.size()); ++l)
        peer.kinds[l] = std::string(peer.lines[l].size(), Skipped);
}

bool isAscii(const QStringList &lines)
{
    for (const QString &line : lines)
        for (QChar c : line)
            if (c.unicode() > 126 || (c.unicode() < 32 && c != '\t'))
                return false;
    return true;
}

// clang's raw tokens: every token of the file, comments included, without preprocessing.
bool clangTokens(PeerFile &peer)
{
    QProcess clang;
    clang.start("clang-14", {"-Xclang", "-dump-raw-tokens", "-fsyntax-only", "-x", "c++", "-std=c++17", peer.path});
    if (!clang.waitForFinished(60000))
        return false;
    const QString dump = QString::fromUtf8(clang.readAllStandardError());
    static const QRegularExpression token(
        "^(\\w+) '((?:.|\\n)*?)'\\t((?:.|\\n)*?)Loc=<[^>\\n]*:(\\d+):(\\d+)>$", QRegularExpression::MultilineOption);
    // A token with a line splice shows its text as written in its "UnClean" flag.
    static const QRegularExpression unclean("UnClean='((?:.|\\n)*)'\\]");
    int count = 0;
    for (auto it = token.globalMatch(dump); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString kind = m.captured(1);
        const char peerKind = kind == "comment"                   ? Comment
                              : kind.endsWith("string_literal")  ? String
                              : kind.endsWith("char_constant")   ? String
                              : kind == "numeric_constant"       ? Number
                                                                 : Other;
        ++count;
        if (peerKind == Other)
            continue;
        int line = m.captured(4).toInt() - 1, column = m.captured(5).toInt() - 1;
        const QRegularExpressionMatch written = unclean.match(m.captured(3));
        QString text = written.hasMatch() ? written.captured(1) : m.captured(2);
        // A splice in front of a token belongs to the token for the raw lexer.
        while (text.startsWith("\\\n")) {
            text.remove(0, 2);
            ++line;
            column = 0;
        }
        const int startLine = line, startColumn = column;
        for (QChar c : text) {
            if (c == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        markToken(peer, peerKind, startLine, startColumn, line, column);
        if (peerKind == Comment && text.startsWith("//"))
            skipLines(peer, startLine + 1, line);
    }
    return count > 0;
}

std::vector<std::vector<int>> colourFile(CodeEditParser &parser, const QStringList &lines)
{
    std::vector<std::vector<int>> classes;
    parser.state = 0;
    parser.carriedText.clear();
    for (const QString &line : lines) {
        std::vector<ushort> output(CodeEditParser::outputRoom(line.size()));
        ParseLineInfo info;
        parser.parseLine(line.utf16(), output.data(), info);
        classes.push_back(classesOf(output.data()));
    }
    return classes;
}

// One difference, for the failure message.
struct Difference {
    QString where;
    char peer;
    int ours;
};

std::string describe(const std::vector<Difference> &differences)
{
    std::string text;
    for (size_t i = 0; i < differences.size() && i < 20; ++i)
        text += QString("%1 peer %2 ours %3\n").arg(differences[i].where).arg(differences[i].peer).arg(differences[i].ours).toStdString();
    return text;
}

const std::set<int> commentClasses = {2, 10, 11, 12, 13, 14, 15};
const std::set<int> stringClasses = {29, 30, 31};

QStringList cSources()
{
    QStringList files;
    for (const char *folder : {QUENMARK_SOURCE_DIR "/examples/hello", "/usr/lib/arm-none-eabi/include"}) {
        QDirIterator it(folder, {"*.c", "*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}
} // namespace

// Differences that are the parser's own, by design:
// - encoding prefixes (L, u, U, u8) of literals are coloured as identifiers, the literal from its quote,
//   and so are the user-defined suffixes of C++ literals ("..."s), the literal up to its quote;
// - a header name after "#include" is coloured as a string, which the raw lexer does not make a token
//   (nor a number in it, such as the 0x of "c++0xwarning.h");
// - the raw lexer's numbers take a sign after any e, E, p or P ("0x1e+5" is one number for it), the
//   parser only after the exponent letter of its base;
// - an apostrophe in the text of an "#error" or "#warning" line starts a literal that runs to the
//   end of the line, which the raw lexer leaves as an unknown token;
// - a line comment ended by a backslash goes on in the next line for the compiler and ends with
//   its line for the parser, so the lines it continues into are not compared.
TEST(CodeEditParserPeers, CStringsCommentsAndNumbersMatchClangsTokens)
{
    CodeEditCParser parser(false);
    int compared = 0;
    std::vector<Difference> differences;
    static const QRegularExpression include("^\\s*#\\s*include"), diagnostic("^\\s*#\\s*(error|warning)");
    for (const QString &path : cSources()) {
        PeerFile peer = readLines(path);
        if (!isAscii(peer.lines))
            continue;
        ASSERT_TRUE(clangTokens(peer)) << path.toStdString();
        ++compared;
        const auto ours = colourFile(parser, peer.lines);
        for (int l = 0; l < peer.lines.size(); ++l) {
            const QString &text = peer.lines[l];
            const bool headerLine = include.match(text).hasMatch(), diagnosticLine = diagnostic.match(text).hasMatch();
            for (int c = 0; c < text.size(); ++c) {
                const ushort ch = text.at(c).unicode();
                const char kind = peer.kinds[l][c];
                const int style = ours[l][c];
                if (kind == Skipped || ParserChar::isSpace(ch) || style == CodeEditParser::LinkClass)
                    continue;
                bool agrees;
                if (kind == Comment)
                    agrees = commentClasses.count(style) || style == CodeEditParser::LiteralClass;
                else if (kind == Prefix || kind == Suffix)
                    agrees = !stringClasses.count(style);
                else if (kind == String)
                    agrees = stringClasses.count(style) > 0;
                else if (kind == Number)
                    agrees = (ch == '+' || ch == '-') || style == CodeEditParser::LiteralClass ||
                             (headerLine && stringClasses.count(style));
                else
                    agrees = !commentClasses.count(style) && style != CodeEditParser::LiteralClass &&
                             (!stringClasses.count(style) || headerLine || diagnosticLine);
                if (!agrees)
                    differences.push_back({QString("%1:%2:%3").arg(path).arg(l + 1).arg(c + 1), kind, style});
            }
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences\n" << describe(differences);
}

// Differences that are the parser's own, by design:
// - string prefixes (r, b, f, u and their pairs) are coloured as names, the string from its quote;
// - a number's "." and exponent sign are plain characters between its digit runs, and so is
//   what follows a "_" digit separator when it starts with a letter;
// - three apostrophes open no multi-line string, so lines inside such strings are not compared;
// - a string continued by a backslash takes the next line's first character as content, so those
//   lines are not compared either.
TEST(CodeEditParserPeers, PythonStringsCommentsAndNumbersMatchTokenize)
{
    QStringList files;
    for (const QFileInfo &info : QDir("/usr/lib/python3.11").entryInfoList({"*.py"}, QDir::Files, QDir::Name))
        files << info.filePath();
    QProcess python;
    python.start("python3", QStringList{QUENMARK_TEST_DATA "/python_tokens.py"} + files);
    ASSERT_TRUE(python.waitForFinished(120000));
    const QStringList rows = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QMap<QString, PeerFile> peers;
    QMap<QString, QVector<QPair<int, int>>> skipped;
    QSet<QString> rejected;
    for (const QString &row : rows) {
        const QStringList f = row.split(' ');
        if (f.size() == 2) {
            rejected << f[0];
            continue;
        }
        ASSERT_EQ(f.size(), 6) << row.toStdString();
        if (!peers.contains(f[0]))
            peers.insert(f[0], readLines(f[0]));
        PeerFile &peer = peers[f[0]];
        const int sr = f[2].toInt(), sc = f[3].toInt(), er = f[4].toInt(), ec = f[5].toInt();
        const QString &first = peer.lines[sr];
        int quote = sc;
        while (quote < first.size() && first[quote] != '"' && first[quote] != '\'')
            ++quote;
        const bool tripleApostrophe = first.midRef(quote, 3) == QLatin1String("'''");
        const bool continued = er > sr && first.midRef(quote, 3) != QLatin1String("\"\"\"");
        markToken(peer, f[1] == "string" ? String : f[1] == "number" ? Number : Comment, sr, sc, er, ec);
        if (tripleApostrophe || continued)
            skipped[f[0]].append({sr, er});
    }
    for (auto it = skipped.begin(); it != skipped.end(); ++it)
        for (const auto &range : it.value())
            skipLines(peers[it.key()], range.first, range.second);
    CodeEditPythonParser parser;
    std::vector<Difference> differences;
    int compared = 0;
    for (auto it = peers.begin(); it != peers.end(); ++it) {
        const PeerFile &peer = it.value();
        ++compared;
        const auto ours = colourFile(parser, peer.lines);
        for (int l = 0; l < peer.lines.size(); ++l) {
            const QString &text = peer.lines[l];
            bool afterSeparator = false;
            for (int c = 0; c < text.size(); ++c) {
                const ushort ch = text.at(c).unicode();
                const char kind = peer.kinds[l][c];
                const int style = ours[l][c];
                afterSeparator = kind == Number && (afterSeparator || ch == '_');
                if (kind == Skipped || ParserChar::isSpace(ch))
                    continue;
                bool agrees;
                if (kind == Comment)
                    agrees = style == CodeEditParser::CommentClass;
                else if (kind == Prefix)
                    agrees = style != CodeEditParser::LiteralClass;
                else if (kind == String)
                    agrees = style == CodeEditParser::LiteralClass;
                else if (kind == Number)
                    agrees = afterSeparator || (ParserChar::isAlnum(ch) ? style == CodeEditParser::LiteralClass
                                                                        : style == CodeEditParser::TextClass);
                else
                    agrees = style != CodeEditParser::LiteralClass && style != CodeEditParser::CommentClass;
                if (!agrees)
                    differences.push_back({QString("%1:%2:%3").arg(it.key()).arg(l + 1).arg(c + 1), kind, style});
            }
        }
    }
    EXPECT_GT(compared, 150) << rejected.size() << " files rejected";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences\n" << describe(differences);
}
