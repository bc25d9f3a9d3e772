/*
 * Finds the files that the INPUT and GROUP lists of a linker script name. scriptTokens cuts the
 * text into words and parentheses, the constructor walks these tokens while counting open
 * parentheses, and add turns each listed word into a path. A text without such a list leaves names
 * empty, which also exempts it from the depth check.
 */
#include "LibraryScript.h"

#include "base/core/HException.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace {

// The words and parentheses of a script, without its comments; commas and semicolons only separate.
std::vector<QByteArray> scriptTokens(const QByteArray &text)
{
    std::vector<QByteArray> tokens;
    const int size = text.size();
    for (int i = 0; i < size;) {
        const char c = text[i];
        if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            const int end = text.indexOf("*/", i + 2);
            i = end < 0 ? size : end + 2;
        } else if (c == '(' || c == ')') {
            tokens.push_back(QByteArray(1, c));
            ++i;
        } else if (c == '"') {
            // An unclosed quote takes the rest of the text; i then ends one past size, which still
            // stops the loop.
            const int end = text.indexOf('"', i + 1);
            const int stop = end < 0 ? size : end;
            tokens.push_back(text.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (QByteArray(" \t\r\n,;").contains(c)) {
            ++i;
        } else {
            // A slash ends a word only when an asterisk follows, so /lib/libc.so.6 stays one
            // token.
            const int start = i;
            while (i < size && !QByteArray(" \t\r\n,;()\"").contains(text[i]) &&
                   !(text[i] == '/' && i + 1 < size && text[i + 1] == '*'))
                ++i;
            tokens.push_back(text.mid(start, i - start));
        }
    }
    return tokens;
}

} // namespace

LibraryScript::LibraryScript(const QByteArray &text, const QString &fileName, int depth)
{
    const std::vector<QByteArray> tokens = scriptTokens(text);
    const QString folder = QFileInfo(fileName).path();
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if ((tokens[i] != "INPUT" && tokens[i] != "GROUP") || tokens[i + 1] != "(")
            continue;
        // The command's list runs to its closing parenthesis; AS_NEEDED only opens a nested one.
        int open = 1;
        // For INPUT ( a AS_NEEDED ( b ) ) the count goes 1, 2, 1, 0, and both a and b are added.
        for (i += 2; i < tokens.size() && open > 0; ++i) {
            if (tokens[i] == "(")
                ++open;
            else if (tokens[i] == ")")
                --open;
            else if (tokens[i] != "AS_NEEDED")
                add(tokens[i], folder);
        }
        // The inner loop stops one past the closing parenthesis, and the outer ++i would then skip
        // a command standing right there.
        --i;
    }
    // Scripts at depths 0 to 15 may name files; one at depth 16 that does so throws.
    if (!names.isEmpty() && depth >= maximumNesting)
        throw HException("library scripts nest more than " + std::to_string(maximumNesting) + " deep");
}

void LibraryScript::add(const QByteArray &word, const QString &folder)
{
    if (word.startsWith("-l"))
        return;
    const QString name = QString::fromLocal8Bit(word);
    const QString beside = QDir(folder).filePath(name);
    names << (QFileInfo(name).isRelative() && QFileInfo::exists(beside) ? beside : name);
}
