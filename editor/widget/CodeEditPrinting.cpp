// Printing the document page by page in the colours of the scheme, and closing the editor.
#include "CodeEdit.h"
#include "StyledRuns.h"

#include <documents/CodeEditDocument.h>
#include <input/CodeEditHost.h>
#include <lsp/LanguageServer.h>
#include <lsp/LanguageServerDocument.h>

#include <gui/help/HistoryManager.h>
#include <gui/print/PrintContext.h>

#include <QFontMetrics>
#include <QPainter>

// Prints one document line per row in scheme colours and fonts, and also handles closing the
// editor. A print run goes through prepare(), setPageLayout(), pageCount(), printPage() and
// finish(): the fonts come first because the page layout divides by their line spacing. The
// painter is borrowed from the print context between prepare() and finish().
void CodeEdit::prepare(const PrintContext &context)
{
    preparePrintFonts(context);
}

void CodeEdit::preparePrintFonts(const PrintContext &context)
{
    printPainter = context.painter;
    if (printPainter)
        printPainter->setFont(printFont);
    const QFontMetrics metrics(printFont, context.device);
    // At least 1, because the page layout divides by it.
    printLineSpacing = qMax(1, metrics.lineSpacing());
    printAscent = metrics.ascent();
    // The index is the style bits themselves, so printPage() can pick a font with entry.style & 7.
    for (int bits = 0; bits < 8; ++bits) {
        QFont &font = printFonts[bits];
        font = printFont;
        font.setWeight(bits & ColorSchemeEntry::Bold ? 75 : 50);
        font.setItalic(bits & ColorSchemeEntry::Italic);
        font.setUnderline(bits & ColorSchemeEntry::Underline);
        // A bold or italic face may stand taller than the upright one.
        const QFontMetrics styled(font, context.device);
        printLineSpacing = qMax(printLineSpacing, styled.lineSpacing());
        printAscent = qMax(printAscent, styled.ascent());
    }
}

void CodeEdit::setPageLayout(const PrintContext &context)
{
    pageTop = context.deviceTop;
    pageBottom = context.deviceBottom;
    // The bottom is inclusive, hence the + 1: top 0, bottom 99 and a spacing of 12 give 100 / 12 =
    // 8 whole lines.
    pageLines = (pageBottom - pageTop + 1) / printLineSpacing;
}

int CodeEdit::pageCount(int &remainder)
{
    pageLines = (pageBottom - pageTop + 1) / printLineSpacing;
    if (pageLines <= 0) {
        remainder = 0;
        return 0;
    }
    // Rounds up: 100 lines at 40 per page give 139, so 3 pages with a remainder of 19. The
    // remainder is one less than the number of lines on the last page, here 20.
    const int sum = lines.lineCount() + pageLines - 1;
    remainder = sum % pageLines;
    return sum / pageLines;
}

int CodeEdit::pageCount()
{
    int remainder;
    return pageCount(remainder);
}

void CodeEdit::printPage(int page)
{
    if (!printPainter || pageLines <= 0)
        return;
    for (int row = 0; row < pageLines; ++row) {
        // Pages count from zero: page 2 at 40 lines per page starts at line index 80.
        const int lineIndex = page * pageLines + row;
        if (lineIndex >= lines.lineCount())
            return;
        QString text;
        const QVector<StyledRun> runs =
            splitRuns(lines.styledLineText(lineIndex, columns.tabSize, showWhitespace, parseMode), text);
        // drawText() takes the baseline, so the ascent is added: row 2 with spacing 12 and ascent
        // 9 is drawn at 33.
        const int y = row * printLineSpacing + printAscent;
        double x = 0;
        for (const StyledRun &run : runs) {
            const ColorSchemeEntry &entry = schemeEntry(run.style);
            const QFont &font = printFonts[entry.style & 7];
            const QString piece = text.mid(run.start, run.length);
            printPainter->setFont(font);
            printPainter->setPen(entry.color.isValid() ? entry.color : QColor(Qt::black));
            printPainter->drawText(QPointF(x, y), piece);
            // Measured with the run's own font on the painter's device; screen metrics would
            // misplace the next run.
            x += QFontMetricsF(font, printPainter->device()).horizontalAdvance(piece);
        }
    }
}

void CodeEdit::finish()
{
    // With no painter, printPage() returns at once until the next prepare().
    printPainter = nullptr;
}

bool CodeEdit::close(bool alsoDelete)
{
    const int answer = maybeSave();
    // A negative answer stops the close before anything has been changed.
    if (answer < 0)
        return false;
    if (answer == 0) {
        markSaved();
        // Changes the user chose to drop are not offered back by the next load.
        document->discardRecoveryFile();
    }
    if (HistoryManager *history = CodeEditHost::current().fileHistory())
        history->touch(Bookmark(fileName, -1, -1, QString(), 0));
    closing = true;
    if (serverDocument) {
        serverDocument->closeInLanguageServer();
        server = nullptr;
    }
    const bool closed = QWidget::close();
    // Deletion waits for the event loop, so this method can still return to its caller. It is
    // skipped if the close event was refused.
    if (closed && alsoDelete)
        deleteLater();
    return closed;
}
