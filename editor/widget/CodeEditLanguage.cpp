// The editor's choice of language parser and syntax checker from its document's path.
#include "CodeEdit.h"

#include <documents/CodeEditDocument.h>
#include <gui/helpers/MainWindowHelpers.h>
#include <syntax/SyntaxCheckers.h>

// Picks the parser and syntax checker for an editor from its file name, or a parser from a
// language chosen by index, and installs them. A new path and a chosen language go through the
// same parser setter. Installing a parser invalidates the parsed lines before the keywords, indent
// mode and fold gutter are brought in line with the new language.
void CodeEdit::setParser(CodeEditParser *parser)
{
    lines.setParser(parser);
    lines.invalidateAll();
    handKeywordsToParser();
    updateIndentMode();
    beginEdit();
    updateFoldGutter();
    endEdit(KeepView | RepaintAll);
}

void CodeEdit::setPath(const Path &given, bool saved)
{
    Path path(given);
    path.platformAdjust();
    document->setFileName(path.toString(), saved);
    lines.parser = nullptr;
    checker = nullptr;
    const QString name = path.fileName();
    setWindowTitle(name);
    // The suffix is what follows the last dot, in lower case: "a.tar.GZ" gives "gz", ".profile"
    // gives "profile", and a name without a dot gives none.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    CodeEditParser *parser = parserForFileName(name);
    // The whole name has priority, and the suffix is tried when the name alone finds no parser.
    if (!parser && !suffix.isEmpty())
        parser = parserForSuffix(suffix);
    setParser(parser);
    setSyntaxChecker(suffix.isEmpty() ? nullptr : checkerForSuffix(suffix));
    setFileName(path.toString());
}

Path CodeEdit::path() const
{
    return Path(document->fileName());
}

void CodeEdit::setSyntaxChecker(CodeSyntaxChecker *syntaxChecker)
{
    checker = syntaxChecker;
    requestRepaint();
}

void CodeEdit::setSyntaxHighlight(int index)
{
    if (index == NoHighlighting) {
        setParser(nullptr);
        return;
    }
    const QStringList names = languageNames();
    // An index outside the list keeps the current parser.
    if (index >= 0 && index < names.size())
        setParser(parserForName(names.at(index)));
}
