/*
 * Shows a printable's pages one at a time and moves through them by button, key, wheel or scroll
 * bar. The constructor builds the page description from the settings, lets the printable measure
 * itself, gives it the layout and then asks for the page count. Every move ends in setPageNumber,
 * which keeps the scroll bar and the current page equal; updateControls then refreshes buttons,
 * picture and label. The dialog's painter is shared by address between the printable and the
 * preview widget.
 */
#include "PrintPreviewDialog.h"

#include "PageSetup.h"
#include "PreviewWidget.h"
#include "PrintInterface.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/icons/IconCatalogue.h>

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

PrintPreviewDialog::PrintPreviewDialog(PrintInterface *printable, QWidget *parent)
    : CorvelDialog(parent, nullptr, true, "Print Preview Dialog", QSize(560, 680))
{
    setCaption(tr("Preview"));
    setHeader(tr("Preview"));
    auto *column = new QHBoxLayout(mainFrame());
    preview = new PreviewWidget(mainFrame());
    column->addWidget(preview, 100);

    // The page buttons lead the button row, then its stretch and a plain Close, which is none of the
    // dialog's numbered answers.
    CorvelFrame *buttons = buttonFrame(true);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(11, 11, 11, 11);
    row->setSpacing(8);
    // Adds the button to the row at once, so the order of the calls below is the order on screen.
    // Repeating buttons keep turning pages while held down.
    auto makeButton = [&](const QString &text, const char *icon, bool repeats, void (PrintPreviewDialog::*slot)()) {
        auto *b = new QToolButton(buttons);
        b->setText(text);
        b->setToolTip(text);
        b->setIcon(catalogueIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setAutoRepeat(repeats);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    first = makeButton(tr("&First"), "PreviewFirstPage", false, &PrintPreviewDialog::firstPage);
    previous = makeButton(tr("&Previous"), "PreviewPreviousPage", true, &PrintPreviewDialog::previousPage);
    next = makeButton(tr("&Next"), "PreviewNextPage", true, &PrintPreviewDialog::nextPage);
    last = makeButton(tr("&Last"), "PreviewLastPage", false, &PrintPreviewDialog::lastPage);
    row->addStretch(100);
    close = new QPushButton(tr("Close"), buttons);
    row->addWidget(close);
    connect(close, &QPushButton::clicked, this, &PrintPreviewDialog::reject);
    const std::pair<Qt::Key, void (PrintPreviewDialog::*)()> keys[] = {{Qt::Key_PageDown, &PrintPreviewDialog::nextPage},
                                                                      {Qt::Key_PageUp, &PrintPreviewDialog::previousPage},
                                                                      {Qt::Key_Home, &PrintPreviewDialog::firstPage},
                                                                      {Qt::Key_End, &PrintPreviewDialog::lastPage}};
    // A shortcut's default context is the window, so these keys work whichever child has the
    // focus.
    for (const auto &key : keys)
        connect(new QShortcut(QKeySequence(key.first), this), &QShortcut::activated, this, key.second);

    printContext = PageSetup::fromSettings().context(preview, &painter, printable);
    if (printable) {
        // The producer measures its fonts on a painter of the preview's resolution, as printing
        // does on the printer's; the preview's own painter is active only while it paints.
        QImage probe(1, 1, QImage::Format_RGB32);
        // QImage stores dots per metre: 96 dpi gives 96 / 0.0254, rounded to 3780.
        probe.setDotsPerMeterX(qRound(preview->logicalDpiX() / 0.0254));
        probe.setDotsPerMeterY(qRound(preview->logicalDpiY() / 0.0254));
        painter.begin(&probe);
        printable->prepare(printContext);
        // The painter must be idle again here, since the preview widget begins it on itself at
        // each paint.
        painter.end();
    }
    preview->init(printContext);
    // The layout goes in before the first pageCount call, because the number of pages can depend
    // on the size of the printable area.
    if (printable)
        printable->setPageLayout(printContext);
    // Scroll bar values are zero-based pages: three pages give 0 to 2, and no pages give 0 to 0
    // instead of a maximum of -1.
    preview->scrollBar()->setRange(0, std::max(pageCount() - 1, 0));
    preview->scrollBar()->setPageStep(1);
    connect(preview->scrollBar(), &QScrollBar::valueChanged, this, &PrintPreviewDialog::setPageNumber);

    auto *pageRow = new QHBoxLayout(optionsFrame(false));
    pageRow->setContentsMargins(11, 11, 11, 11);
    pageRow->setSpacing(0);
    label = new QLabel(optionsFrame(false));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::NoFrame);
    label->setMargin(0);
    pageRow->addWidget(label);
    // Comes last because it writes to the label and the buttons. The initial -1 in current gets
    // this call past the test for an unchanged page.
    setPageNumber(0);
}

int PrintPreviewDialog::pageCount() const
{
    return printContext.printable ? printContext.printable->pageCount() : 0;
}

// Accepts any index. With three pages, 99 becomes 2; a negative index, or a count of 0 that makes
// the target -1, takes the branch for the first page. Asking for the page already shown returns
// early and paints nothing.
void PrintPreviewDialog::setPageNumber(int index)
{
    const int count = pageCount();
    const int target = std::min(index, count - 1);
    if (target <= 0) {
        if (current == 0)
            return;
        preview->scrollBar()->setValue(0);
        current = 0;
        first->setEnabled(false);
    } else {
        if (target == current)
            return;
        // Re-enters through valueChanged before the page is stored; the inner call does the same.
        preview->scrollBar()->setValue(target);
        current = target;
        first->setEnabled(count > 1);
    }
    updateControls();
}

// Asks for the count afresh. With no pages, current is 0 and the count 0, so the three buttons set
// here are disabled and the label reads "Page 1 of 0".
void PrintPreviewDialog::updateControls()
{
    const int count = pageCount();
    last->setEnabled(current < count - 1 && count > 1);
    next->setEnabled(current < count - 1);
    previous->setEnabled(current != 0);
    preview->repaint();
    label->setText(tr("Page %1 of %2").arg(current + 1).arg(count));
}

void PrintPreviewDialog::firstPage()
{
    setPageNumber(0);
}

void PrintPreviewDialog::lastPage()
{
    setPageNumber(pageCount() - 1);
}

void PrintPreviewDialog::nextPage()
{
    setPageNumber(current + 1);
}

void PrintPreviewDialog::previousPage()
{
    setPageNumber(current - 1);
}

// One event turns one page, whatever the size of its delta. A mainly horizontal movement is
// dropped, so (-120, 0) keeps the page while (0, -120) goes to the next.
void PrintPreviewDialog::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (delta.y() == 0 || qAbs(delta.x()) > qAbs(delta.y()))
        return;
    if (delta.y() < 0)
        nextPage();
    else
        previousPage();
}
