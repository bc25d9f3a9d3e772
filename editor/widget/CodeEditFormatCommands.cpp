// The editor's formatting, tidying and syntax-check commands over its formatter, with the window's
// style file, build log and project compile.
#include "CodeEdit.h"

#include <format/CodeEditFormatting.h>
#include <input/CodeEditHost.h>

CodeEditFormatting &CodeEdit::formatter()
{
    if (!formatting) {
        formatting = std::make_unique<CodeEditFormatting>(*this);
        CodeEditFormatting &f = *formatting;
        f.topLine = [this] { return topLine(); };
        f.setTopLine = [this](int row) { setTopLine(row); };
        f.message = [this](const QString &text) { emit message(text); };
        f.error = [this](const QString &text) { emit error(text); };
        f.buildLogError = [](const QString &text) { CodeEditHost::current().addBuildLogError(text); };
        f.showError = [this](int line, int column) {
            gotoLine(line, -1);
            setCaretColumn(column - 1);
        };
        f.canCompileInProject = [this] { return CodeEditHost::current().canCompileInProject(*this); };
        // A file that could not be saved is not compiled: the build would check the old text.
        f.compileInProject = [this] {
            if (save())
                CodeEditHost::current().compileInProject(*this);
        };
    }
    CodeEditFormatting &f = *formatting;
    f.fileName = path().toString();
    f.document = serverDocument.get();
    f.syntaxChecker = checker;
    f.styleFilePath = CodeEditHost::current().clangFormatStylePath();
    f.readSettings();
    return f;
}

void CodeEdit::runClangFormat(bool selectedLines)
{
    formatter().runClangFormat(selectedLines);
}

void CodeEdit::sourceFormat()
{
    formatter().sourceFormat(tabSize(), !columns.useTabs);
}

bool CodeEdit::canTidyDocument() const
{
    return CodeEditFormatting::canTidyDocument(path().toString());
}

void CodeEdit::tidyDocument()
{
    formatter().tidyDocument();
}

bool CodeEdit::canCheckSyntax() const
{
    return checker || CodeEditHost::current().canCompileInProject(*this);
}

void CodeEdit::checkSyntax()
{
    formatter().checkSyntax();
}
