// Lists, tables with a header row, matrices of equal cells, and code blocks typed inline or
// presented from a file.
#include "DocGen.h"

#include "DocGenPathGuard.h"
#include "FileNameClasses.h"
#include "TextTransforms.h"


// Turns the list, table, matrix and code commands into HTML appended to body. The handlers share
// blockMode: a list command looks at it to decide whether to open a list or only to end the
// previous entry and start the next. Tables and matrices also count rows and cells in the call, so
// their opening command must run before the bars that separate cells. Each handler that takes
// arguments moves the call's cursor past them, and the text that follows becomes the content of
// the entry.
void DocGen::addBlockCommands(CommandTable &table)
{
    table.insert(QStringLiteral("item"), &DocGen::writeItem);
    table.insert(QStringLiteral("term"), &DocGen::writeTerm);
    table.insert(QStringLiteral("step"), &DocGen::writeStep);
    table.insert(QStringLiteral("table"), &DocGen::openTable);
    table.insert(QStringLiteral("endtable"), &DocGen::closeTable);
    table.insert(QStringLiteral("matrix"), &DocGen::openMatrix);
    table.insert(QStringLiteral("endmatrix"), &DocGen::closeMatrix);
    table.insert(QStringLiteral("code"), &DocGen::openCode);
    table.insert(QStringLiteral("pre"), &DocGen::openCode);
    table.insert(QStringLiteral("endcode"), &DocGen::closeCode);
    table.insert(QStringLiteral("endpre"), &DocGen::closeCode);
    table.insert(QStringLiteral("present"), &DocGen::presentFile);
}

// Moves the caller's own cursor. The text ends in a zero, which is neither a blank nor a line
// feed, so the loop stops there.
static void skipBlanksAndLineFeeds(const ushort *&cursor)
{
    while (*cursor == ' ' || *cursor == '\n')
        ++cursor;
}

// In a definition list an item is the definition of the term before it, so \term followed by \item
// gives a dt and then a dd. In a bullet list it starts the next bullet, and in any other mode it
// opens a bullet list. The label in braces is optional.
void DocGen::writeItem(DocGenCall &call)
{
    const QString label = *call.cursor == '{' ? readWordArgument(call.cursor) : QString();
    if (blockMode == BulletList)
        body += QLatin1String("</li>\n<li>");
    else if (blockMode == DefinitionList)
        body += QLatin1String("</dt>\n<dd>");
    else
        setBlockMode(BulletList);
    skipBlanksAndLineFeeds(call.cursor);
    if (!label.isEmpty())
        body += QStringLiteral("<i>%1</i>:&nbsp;&nbsp;").arg(QTx::escapeXML(label));
}

void DocGen::writeTerm(DocGenCall &call)
{
    if (blockMode == DefinitionList)
        body += QLatin1String("</dd>\n<dt>");
    else
        setBlockMode(DefinitionList);
    skipBlanksAndLineFeeds(call.cursor);
}

void DocGen::writeStep(DocGenCall &)
{
    if (blockMode == NumberedList)
        body += QLatin1String("</li>\n<li>");
    else
        setBlockMode(NumberedList);
}

// Column widths in inches out of a fixed budget, "*" taking what is left.
static QString tableWidths(const QStringList &parts)
{
    double budget = 5.0;
    QString widths;
    for (const QString &part : parts) {
        double width;
        // "*" takes what the parts before it have left, so it belongs last: "1in,2.54cm,*" gives
        // 1in,1in,3in. A part that is not a number counts as 0.
        if (part == QLatin1String("*"))
            width = budget;
        else if (part.endsWith(QLatin1String("in")))
            width = part.chopped(2).toDouble();
        else if (part.endsWith(QLatin1String("cm")))
            width = part.chopped(2).toDouble() / 2.54;
        else
            width = part.toDouble();
        budget -= width;
        if (!widths.isEmpty())
            widths += QLatin1Char(',');
        widths += QString::number(width, 'g', 6) + QLatin1String("in");
    }
    return widths;
}

void DocGen::openTable(DocGenCall &call)
{
    const QStringList parts = readWordArgument(call.cursor).split(QLatin1Char(','), Qt::SkipEmptyParts);
    setBlockMode(Table, QString::number(parts.size()), tableWidths(parts));
    call.rows = 0;
    call.cells = 0;
}

void DocGen::writeTableBar(DocGenCall &call)
{
    const ushort *&cursor = call.cursor;
    // One bar starts the next cell, two bars a new row, and two bars with a dash a heading across
    // the whole table.
    if (cursor[1] != '|') {
        ++cursor;
        body += call.rows == 1 ? QLatin1String("</td><td>") : QLatin1String("</td><td valign=\"top\">");
        return;
    }
    cursor += 2;
    if (*cursor == '-') {
        ++cursor;
        const QString heading = readTextArgument(cursor);
        if (call.rows > 0)
            body += QLatin1String("</td></tr>\n");
        // Counting a heading as two rows keeps the row after it from being taken for the shaded
        // header row: a table that opens with a heading has its next row counted as 3.
        call.rows += 2;
        body += QStringLiteral("<tr><td colspan=\"100%\"><b>%1</b>\n").arg(QTx::escapeXML(heading).simplified());
        return;
    }
    ++call.rows;
    // Only the first row is shaded, and it has no earlier row to close. Every row leaves its last
    // cell open for the next bar to end.
    if (call.rows == 1)
        body += QLatin1String("<tr bgcolor=\"#cccccc\"><td>\n");
    else if (call.rows == 2)
        body += QLatin1String("</td></tr>\n<tr><td>");
    else
        body += QLatin1String("</td></tr>\n<tr><td valign=\"top\">");
}

void DocGen::closeTable(DocGenCall &)
{
    setBlockMode(None);
}

void DocGen::openMatrix(DocGenCall &call)
{
    const int parts = readWordArgument(call.cursor).split(QLatin1Char(','), Qt::SkipEmptyParts).size();
    // Only the number of parts matters, not their values. At least one column is kept, because the
    // next line divides by it: 4 columns give 100 / 4 - 3 = 22.
    matrixColumns = parts > 0 ? parts : 1;
    matrixColumnWidth = 100 / matrixColumns - 3;
    setBlockMode(Matrix, QString::number(matrixColumns), QStringLiteral("2in,2in,2in"));
    call.rows = 0;
    call.cells = 0;
}

void DocGen::writeMatrixBar(DocGenCall &call)
{
    ++call.cursor;
    body += call.rows == 0 && call.cells == 0 ? QLatin1String("<tr>\n") : QLatin1String("</td>\n");
    // Rows wrap by themselves. With 2 columns the third bar raises cells to 3, so a new row starts
    // and that cell counts as its first.
    if (++call.cells > matrixColumns) {
        body += QLatin1String("</tr>\n<tr>");
        ++call.rows;
        call.cells = 1;
    }
    body += QLatin1String("<td valign=\"top\">\n");
}

void DocGen::closeMatrix(DocGenCall &call)
{
    // Fills up the last row: with 3 columns and one cell written, two empty cells are added.
    for (; call.cells < matrixColumns; ++call.cells)
        body += QLatin1String("</td>\n<td valign=\"top\">\n");
    setBlockMode(None);
}

void DocGen::openCode(DocGenCall &call)
{
    const ushort *&cursor = call.cursor;
    if (call.command == QLatin1String("code") && *cursor == '{') {
        const QString language = readWordArgument(cursor);
        while (*cursor == ' ')
            ++cursor;
        if (*cursor == '\n' || *cursor == '\r')
            ++cursor;
        // The code is taken whole, so commands inside it are not interpreted. Without an \endcode
        // everything left is code; otherwise the cursor also skips the 8 characters of \endcode,
        // so closeCode does not run for it and the block is closed here.
        const QString rest = QString::fromUtf16(cursor);
        int end = rest.indexOf(QLatin1String("\\endcode"));
        const QString code = end < 0 ? rest : rest.left(end);
        cursor += end < 0 ? rest.size() : end + 8;
        setBlockMode(Code);
        body += highlightCode(code, language);
        setBlockMode(None);
        return;
    }
    while (*cursor == ' ')
        ++cursor;
    if (*cursor == '\n' || *cursor == '\r')
        ++cursor;
    setBlockMode(Code);
}

void DocGen::closeCode(DocGenCall &)
{
    setBlockMode(None);
}

// The colouring language of a presented file, from its last suffix.
static QString presentedLanguage(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    if (suffix == QLatin1String("bas"))
        return QStringLiteral("basic");
    if (suffix == QLatin1String("xml") || suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("xml");
    if (isCFamilyExtension(suffix))
        return QStringLiteral("c");
    if (suffix == QLatin1String("js"))
        return QStringLiteral("javascript");
    return QStringLiteral("plain");
}

void DocGen::presentFile(DocGenCall &call)
{
    // Remembered before the mode changes: inside an open code block the file is only escaped and
    // the block stays open for its own end command, while elsewhere the file is highlighted and
    // the block closed.
    const int opened = blockMode;
    QString language = *call.cursor == '{' ? readWordArgument(call.cursor) : QString();
    const QString fileName = readTextArgument(call.cursor);
    setBlockMode(Code);
    const QString contents = DocGenPathGuard::readLatin1(fileName);
    // Only a null string means the file could not be read; an empty file is presented as an empty
    // block.
    if (contents.isNull()) {
        body += QLatin1String("***") + fileName + QLatin1String(" not found ***");
    } else {
        if (language.isEmpty())
            language = presentedLanguage(fileName);
        body += opened == Code ? QTx::escapeXML(contents) : highlightCode(contents, language);
    }
    if (opened != Code)
        setBlockMode(None);
}
