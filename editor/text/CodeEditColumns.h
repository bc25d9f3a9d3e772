#pragma once
// Screen columns of editor text with tabs expanded to the tab size, and the indentation texts and
// widths that the editing commands build from them.
#include <QString>

class CodeEditLine;

class CodeEditColumns
{
public:
    // The screen column of a character index; past the end each index adds one column.
    int visualColumn(CodeEditLine *line, int index) const;
    // The index shown at a screen column; inside a tab the index after it, or -1 when exact.
    int bufferColumn(CodeEditLine *line, int visualColumn, bool exact) const;
    static QString spaces(int n);
    QString indentText(bool useTabs, int tabSize, int width, int startColumn) const;
    QString indentText(int width, int startColumn) const { return indentText(useTabs, tabSize, width, startColumn); }
    static int firstNonSpaceIndex(const QString &text);
    int leadingWidth(const QString &text, int startColumn) const;
    int endColumn(const QString &text, int startColumn) const;
    static int leadingBlankCount(const QString &text);
    int indentWidth(const QString &text) const;
    // The screen column after a character at the column.
    int advance(QChar c, int column) const
    {
        return c == QLatin1Char('\t') ? tabSize * (column / tabSize + 1) : column + 1;
    }

    // At least 1.
    int tabSize = 4;
    // Whether indentation is written with tab characters.
    bool useTabs = false;
};
