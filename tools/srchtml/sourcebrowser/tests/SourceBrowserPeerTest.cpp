// The parser against clang's AST and universal-ctags on real headers nobody here wrote (newlib's, Qt's)
// and on the suite's own target headers: every file-level object of the model is among the peers'
// declarations with the same name, kind, line and argument count. What the peers have and the model
// lacks is counted and printed; the reasons are the parser's known limits:
//   - enumerations not named by a typedef, and structure tags that a typedef renames, are not
//     recorded (only "typedef enum {...} name" and the typedef name of a structure are);
//   - declarations whose type begins with "struct tag" or "union tag" outside a typedef
//     ("extern struct _reent *_impure_ptr;") lose the head to the structure reader and keep no name;
//   - declarations made by macros the parser does not expand (Q_DECLARE_*, _EXFUN-style wrappers)
//     and template specialisations, which clang sees expanded;
//   - forward declarations (class QVector;) record no container, by design;
//   - ctags lists both sides of #if/#else where the parser, like clang, keeps one object per name,
//     and takes some macro invocations (Q_DECLARE_TYPEINFO(...)) for functions.
#include "SourceBrowserRoot.h"
#include "TextParser.h"

#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include "CaseName.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {
struct PeerDeclaration
{
    QString peer;
    QString kind;
    int line;
    int arguments;
    int nameLine;
};

struct Header
{
    const char *path;
    const char *language;
    std::vector<const char *> clangArguments;
};

void PrintTo(const Header &c, std::ostream *out)
{
    *out << caseName(c.path);
}

struct Peers
{
    std::multimap<QString, PeerDeclaration> declarations;
    // The words of the comment clang attaches to a declaration, by name.
    QHash<QString, QString> comments;
};

// A comment's words as clang gives them: without the delimiters' "!" and the "*" that begin lines.
QString commentWords(const QString &comment)
{
    QStringList lines;
    for (QString line : comment.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        while (line.startsWith(QLatin1Char('*')))
            line.remove(0, 1);
        lines.append(line);
    }
    QString words = lines.join(QLatin1Char(' ')).simplified();
    if (words.startsWith(QLatin1Char('!')))
        words = words.mid(1).trimmed();
    return words;
}

Peers peerDeclarations(const QString &path, const Header &header)
{
    QStringList arguments = {QStringLiteral(QUENMARK_TEST_DATA "/peer_declarations.py"), path,
                             QLatin1String(header.language)};
    for (const char *argument : header.clangArguments)
        arguments.append(QLatin1String(argument));
    QProcess process;
    process.start(QStringLiteral("python3"), arguments);
    process.waitForFinished(120000);
    if (process.exitCode() != 0)
        std::cout << process.readAllStandardError().toStdString();
    Peers found;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() >= 2 && fields[0] == QLatin1String("comment")) {
            found.comments.insert(fields[1], fields.mid(2).join(QLatin1Char(' ')));
            continue;
        }
        // The model names an operator by its symbol.
        if (fields.size() == 6 && fields[2].startsWith(QLatin1String("operator")) &&
            !fields[2].at(qMin(8, fields[2].size() - 1)).isLetterOrNumber())
            fields[2] = fields[2].mid(8).remove(QLatin1Char(' '));
        if (fields.size() == 6)
            found.declarations.insert({fields[2], {fields[0], fields[1], fields[3].toInt(), fields[4].toInt(), fields[5].toInt()}});
    }
    return found;
}

struct OurDeclaration
{
    const SourceBrowserObject *object;
    QStringList kinds; // the peer kinds that stand for it
    int arguments;
};

std::vector<OurDeclaration> fileLevelObjects(SourceBrowserRoot &root)
{
    std::vector<OurDeclaration> objects;
    for (SourceBrowserMacro *macro = root.macroCursor().first(); macro; macro = root.macroCursor().next())
        objects.push_back({macro, {QStringLiteral("macro")}, -1});
    for (SourceBrowserVariable *variable : root.variables())
        objects.push_back({variable, {QStringLiteral("variable")}, -1});
    for (SourceBrowserVariable *type = root.typeCursor().first(); type; type = root.typeCursor().next())
        objects.push_back({type, type->kind() == SourceBrowserObject::Enum
                                     ? QStringList{QStringLiteral("enum"), QStringLiteral("typedef")}
                                     : QStringList{QStringLiteral("typedef")},
                           -1});
    for (SourceBrowserMethod *method : root.methods()) {
        int count = 0;
        for (const auto &argument : method->arguments())
            if (argument->type() != QLatin1String("..."))
                ++count;
        objects.push_back({method, {QStringLiteral("function")}, count});
    }
    // A typedef names most structures of C headers.
    for (SourceBrowserContainer *structure : root.topLevelStructs())
        objects.push_back({structure, {QStringLiteral("struct"), QStringLiteral("typedef"), QStringLiteral("class")}, -1});
    for (SourceBrowserContainer *container : root.topLevelClasses())
        objects.push_back({container, {QStringLiteral("class"), QStringLiteral("struct")}, -1});
    return objects;
}

class PeerHeaders : public testing::TestWithParam<Header>
{
};

TEST_P(PeerHeaders, EveryFileLevelObjectIsThePeersDeclaration)
{
    const Header &header = GetParam();
    QString path = QLatin1String(header.path);
    if (path.startsWith(QLatin1String("suite:")))
        path = QStringLiteral(QUENMARK_SOURCE_DIR "/") + path.mid(6);
    if (!QFile::exists(path) || QStandardPaths::findExecutable(QStringLiteral("clang")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("ctags")).isEmpty())
        GTEST_SKIP() << "needs " << path.toStdString() << ", clang and ctags";
    const Peers peerLists = peerDeclarations(path, header);
    const std::multimap<QString, PeerDeclaration> &peers = peerLists.declarations;
    ASSERT_FALSE(peers.empty());

    SourceBrowserRoot root;
    TextParser parser(&root);
    ASSERT_TRUE(parser.parseFile(path));
    QStringList wrong;
    QSet<QString> matched;
    const std::vector<OurDeclaration> objects = fileLevelObjects(root);
    for (const OurDeclaration &ours : objects) {
        const QString &name = ours.object->name();
        // A function with a body has only its definition location.
        const int line = (ours.object->declarationLine() >= 0 ? ours.object->declarationLine()
                                                               : ours.object->definitionLine()) + 1;
        bool found = false;
        const auto range = peers.equal_range(name);
        for (auto peer = range.first; peer != range.second && !found; ++peer)
            found = ours.kinds.contains(peer->second.kind) &&
                    (peer->second.line == line || peer->second.nameLine == line) &&
                    (ours.arguments < 0 || peer->second.arguments == ours.arguments);
        if (found)
            matched.insert(name);
        else
            wrong.append(QStringLiteral("%1 %2 line %3 arguments %4").arg(ours.kinds.first(), name).arg(line).arg(ours.arguments));
    }
    EXPECT_TRUE(wrong.isEmpty()) << "not among the peers' declarations:\n" << wrong.join(QLatin1Char('\n')).toStdString();

    // Where both attach a comment to a declaration it is the same one; clang also attaches comments
    // further up than the line or two the parser allows, and line comments, which it does not keep.
    QStringList otherComments;
    int sameComments = 0;
    int uncommented = 0;
    for (const OurDeclaration &ours : objects) {
        const auto peerComment = peerLists.comments.constFind(ours.object->name());
        if (ours.object->kind() == SourceBrowserObject::Macro || peerComment == peerLists.comments.constEnd())
            continue;
        if (ours.object->comment().isEmpty())
            ++uncommented;
        // clang joins adjacent comments into one, of which the parser keeps the last.
        else if (*peerComment == commentWords(ours.object->comment()) ||
                 peerComment->endsWith(QLatin1Char(' ') + commentWords(ours.object->comment())))
            ++sameComments;
        else
            otherComments.append(ours.object->name() + QLatin1String(": ") + commentWords(ours.object->comment()) +
                                 QLatin1String(" | clang: ") + *peerComment);
    }
    EXPECT_TRUE(otherComments.isEmpty()) << otherComments.join(QLatin1Char('\n')).toStdString();

    QStringList missed;
    for (const auto &peer : peers)
        if (!matched.contains(peer.first) && !missed.contains(peer.second.kind + QLatin1Char(' ') + peer.first))
            missed.append(peer.second.kind + QLatin1Char(' ') + peer.first);
    std::cout << path.toStdString() << ": " << objects.size() << " objects, all among the peers'; the peers have "
              << missed.size() << " more:\n  " << missed.join(QLatin1String("\n  ")).toStdString() << "\n"
              << sameComments << " comments as clang attaches them, " << uncommented
              << " declarations with a comment only clang attaches" << std::endl;
    EXPECT_FALSE(matched.isEmpty());
}

const std::vector<const char *> newlib = {"--target=arm-none-eabi", "-isystem", "/usr/lib/arm-none-eabi/include",
                                          "-D_GNU_SOURCE"};
const std::vector<const char *> qt = {"-I/usr/include/x86_64-linux-gnu/qt5", "-I/usr/include/x86_64-linux-gnu/qt5/QtCore",
                                      "-fPIC"};

INSTANTIATE_TEST_SUITE_P(
    Headers, PeerHeaders,
    testing::Values(Header{"/usr/lib/arm-none-eabi/include/stdio.h", "c", newlib},
                    Header{"/usr/lib/arm-none-eabi/include/string.h", "c", newlib},
                    Header{"/usr/lib/arm-none-eabi/include/stdlib.h", "c", newlib},
                    Header{"/usr/lib/arm-none-eabi/include/math.h", "c", newlib},
                    Header{"suite:targetlib/debugio/debugio.h", "c", newlib},
                    Header{"suite:targetlib/core/printfcore.h", "c", newlib},
                    Header{"suite:targetlib/core/scanfcore.h", "c", newlib},
                    Header{"/usr/include/x86_64-linux-gnu/qt5/QtCore/qstring.h", "c++", qt},
                    Header{"/usr/include/x86_64-linux-gnu/qt5/QtCore/qlist.h", "c++", qt}));
}
