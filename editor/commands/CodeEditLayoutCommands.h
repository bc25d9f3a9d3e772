#pragma once
// The text layout commands' own steps: trailing and leading white space, sorting, aligning and
// re-indenting the selected lines or block rows.
#include "CodeEditIndentCommands.h"

class CodeEditLayoutCommands : public CodeEditIndentCommands
{
public:
    void trimTrailingWhitespace(int line);
    void trimTrailingWhitespace(int index, CodeEditLine *line);
    void deleteLeadingWhitespace(int line);

private:
    friend class CodeEdit;
    void sortLines(int number, bool ascending);
    // Block rows aligned in the block's width, or the lines re-indented from their smallest
    // indentation and largest end column.
    void alignLines(int number, const std::function<QString(const QString &, int)> &alignRow,
                    const std::function<int(const QString &, int, int)> &indent, bool untabifyFirst);
    // The block's rows or the selected whole lines, and the later minus the earlier anchor column.
    int blockWidth() const;
    // The selected rows transformed and put back over the block.
    void replaceRows(const std::function<QStringList(const QStringList &)> &transform);
    // Each line of the range re-indented to the width the function gives for its unindented text.
    void reindentLines(int first, int end, const std::function<int(const QString &)> &width);
    int smallestIndent(int first, int end) const;
    int largestEnd(int first, int end) const;
};
