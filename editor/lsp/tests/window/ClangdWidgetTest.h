#pragma once
// An editor widget with the real clangd started on a copy of the example solution.
#include <editor/lsp/tests/ClangdFixture.h>
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <lsp/LanguageServerDocument.h>

// The first line of the editor that holds the text; -1 for none.
inline int lineOf(const CodeEdit &edit, const QString &text)
{
    for (int i = 0; i < edit.lines.lineCount(); ++i)
        if (edit.lines.lineText(i).contains(text))
            return i;
    return -1;
}

class ClangdWidgetTest : public CodeEditWidgetTest, public ClangdFixture
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        if (!QFileInfo(QString::fromLatin1(clangd)).isExecutable())
            GTEST_FAIL() << clangd << " is missing: install the Debian package clangd-14";
        ASSERT_NE(start(), nullptr);
    }
    void TearDown() override
    {
        edit.reset();
        server.reset();
    }
    // A source of the copy in the editor, announced to the server (language 1 C, 2 C++).
    void openSource(const QString &relative, int language)
    {
        edit->setPath(Path(path(relative)), true);
        edit->setLines(read(relative).split('\n'));
        edit->setLanguageServer(server.get());
        edit->sendDidOpen(language);
        ASSERT_TRUE(edit->languageServerDocument()->serverRunning());
    }
};
