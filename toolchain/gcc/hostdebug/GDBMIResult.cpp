/*
 * Parses GDB's result text into a tree of named nodes and looks values up in it by dotted paths.
 * parse empties the node, then parseList adds children recursively, with strings as leaves; a
 * syntax error travels as an exception and ends as false in parse. A node owns its children, so
 * pointers from the lookups last until the tree is cleared, parsed again or destroyed.
 */
#include "GDBMIResult.h"
#include "GDBMIResultLexer.h"

#include <base/core/Logging.h>
#include <base/link/ParserException.h>

namespace {

[[noreturn]] void fail(const char *text)
{
    throw ParserException(QString::fromLatin1(text));
}

// The value of a string token: quotes dropped, escaped quotes made plain; other escapes stay as
// GDB wrote them.
QString stringValue(const QString &token)
{
    return token.mid(1, token.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

// GDB's own records nest a few levels; the bound keeps a hostile or broken record from overflowing
// the stack here, in the destructor and in the path lookups.
constexpr int maxNesting = 256;

// Reads results into the node until the end of the text or a closing bracket of this level.
void parseList(Lexer &lexer, GDBMIResult &node, int depth)
{
    // The closing bracket is left unread, since the caller must check that it fits the opening
    // one.
    while (lexer.type != TOKEN_EOL && lexer.type != TOKEN_RBRACK && lexer.type != TOKEN_RCURLY) {
        // Stays empty for a value without a name, such as the elements of a plain list.
        QString name;
        if (lexer.type == TOKEN_IDENT) {
            name = lexer.text;
            lexer.next();
            if (lexer.type != TOKEN_ASSIGN)
                fail("= expected");
            lexer.next();
        }
        if (lexer.type == TOKEN_LBRACK || lexer.type == TOKEN_LCURLY) {
            const bool list = lexer.type == TOKEN_LBRACK;
            // The root is at depth 0, so 256 nested brackets are accepted and the next one fails.
            if (depth == maxNesting)
                fail("results nested too deeply");
            auto *child = new GDBMIResult;
            // The child joins the tree before its content is read, so if the recursion throws, its
            // parent still owns it and clear can free it.
            node.append(name, child);
            lexer.next();
            parseList(lexer, *child, depth + 1);
            if (lexer.type != (list ? TOKEN_RBRACK : TOKEN_RCURLY))
                fail(list ? "']' expected" : "'}' expected");
        } else if (lexer.type == TOKEN_STRING) {
            node.append(name, new GDBMIResultString(stringValue(lexer.text)));
        } else {
            fail("syntax error");
        }
        lexer.next();
        if (lexer.type == TOKEN_COMMA)
            lexer.next();
    }
}

bool isPosition(const QString &component)
{
    return component.startsWith(QLatin1Char('[')) && component.endsWith(QLatin1Char(']'));
}

} // namespace

GDBMIResult::~GDBMIResult()
{
    clear();
}

void GDBMIResult::dump(int depth)
{
    for (const auto &child : qAsConst(children))
        child.second->dump(depth + 1);
}

// After a failure the nodes read before the error remain until the next clear. The lexer is a
// shared instance holding the current text, so two parses must not overlap.
bool GDBMIResult::parse(const QString &text)
{
    clear();
    GDBMIResultLexer &lexer = GDBMIResultLexer::instance();
    try {
        lexer.setText(text);
        parseList(lexer, *this, 0);
    } catch (const ParserException &error) {
        if (logMask & 1)
            logMessage("error", 1, "GDB/MI result parse error: %s", error.text().toUtf8().constData());
        return false;
    }
    return true;
}

// Deleting a child runs its own clear in turn, so the whole subtree goes.
void GDBMIResult::clear()
{
    for (const auto &child : qAsConst(children))
        delete child.second;
    children.clear();
}

// Takes ownership of the value, which must come from new because clear deletes it.
void GDBMIResult::append(const QString &name, GDBMIResult *value)
{
    children.append({name, value});
}

// Follows one component per call: "frames.[1].level" enters frames, then its second child, then
// looks for level there. The first child with a matching name decides, and later ones of that name
// are not tried. A position counts only before a dot; as the last component it is compared as a
// name.
GDBMIResult *GDBMIResult::find(const QString &path) const
{
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        for (const auto &child : children)
            if (child.first == path || path == QLatin1String("*"))
                return child.second;
        return nullptr;
    }
    const QString head = path.left(dot);
    const QString rest = path.mid(dot + 1);
    if (isPosition(head)) {
        const int n = head.mid(1, head.size() - 2).toInt();
        // Positions count from 0, and one out of range gives null.
        return n >= 0 && n < children.size() ? children[n].second->find(rest) : nullptr;
    }
    for (const auto &child : children)
        if (child.first == head)
            return child.second->find(rest);
    return nullptr;
}

// Unlike find it descends into every child that matches, so "frame.level" collects the level of
// each frame, in tree order. "*" is a wildcard only as the last component, and positions are
// compared as plain names.
void GDBMIResult::findAll(const QString &path, QList<GDBMIResult *> &out) const
{
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        for (const auto &child : children)
            if (child.first == path || path == QLatin1String("*"))
                out.append(child.second);
        return;
    }
    const QString head = path.left(dot);
    const QString rest = path.mid(dot + 1);
    for (const auto &child : children)
        if (child.first == head)
            child.second->findAll(rest, out);
}

QList<GDBMIResult *> GDBMIResult::findAll(const QString &path) const
{
    QList<GDBMIResult *> found;
    findAll(path, found);
    return found;
}

QStringList GDBMIResult::stringList(const QString &path) const
{
    QStringList texts;
    // Matches that are not strings are left out, so the list may be shorter than what findAll
    // returns.
    for (GDBMIResult *match : findAll(path))
        if (auto *leaf = dynamic_cast<GDBMIResultString *>(match))
            texts.append(leaf->value);
    return texts;
}

QString GDBMIResult::string(const QString &path) const
{
    // The cast of a null pointer is null too, so a missing path and a node that is no string both
    // give a null QString.
    auto *leaf = dynamic_cast<GDBMIResultString *>(find(path));
    return leaf ? leaf->value : QString();
}
