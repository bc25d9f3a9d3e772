#include "PrintPreviewDialog.h"

#include "PageSetup.h"
#include "PreviewWidget.h"
#include "PrintInterface.h"

#include <gui/frames/CorvelFrame.h>

#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

PrintPreviewDialog::PrintPreviewDialog(PrintInterface *printable, QWidget *parent)
    : CorvelDialog(parent, "Print Preview Dialog", true, "Print Preview Dialog", QSize(560, 680))
{
    setCaption(tr("Preview"));
    auto *column = new QVBoxLayout(mainFrame());
    column->setContentsMargins(8, 8, 8, 0);
    auto *tools = new QHBoxLayout;
    column->addLayout(tools);
    auto makeButton = [&](const QString &text, bool repeats, void (PrintPreviewDialog::*slot)()) {
        auto *b = new QToolButton(mainFrame());
        b->setText(text);
        b->setAutoRaise(true);
        b->setAutoRepeat(repeats);
        tools->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    first = makeButton(tr("&First"), false, &PrintPreviewDialog::firstPage);
    previous = makeButton(tr("&Previous"), true, &PrintPreviewDialog::previousPage);
    next = makeButton(tr("&Next"), true, &PrintPreviewDialog::nextPage);
    last = makeButton(tr("&Last"), false, &PrintPreviewDialog::lastPage);
    label = new QLabel(mainFrame());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::NoFrame);
    tools->addSpacing(12);
    tools->addWidget(label, 100);
    preview = new PreviewWidget(mainFrame());
    column->addWidget(preview, 100);
    const std::pair<Qt::Key, void (PrintPreviewDialog::*)()> keys[] = {{Qt::Key_PageDown, &PrintPreviewDialog::nextPage},
                                                                      {Qt::Key_PageUp, &PrintPreviewDialog::previousPage},
                                                                      {Qt::Key_Home, &PrintPreviewDialog::firstPage},
                                                                      {Qt::Key_End, &PrintPreviewDialog::lastPage}};
    for (const auto &key : keys)
        connect(new QShortcut(QKeySequence(key.first), this), &QShortcut::activated, this, key.second);
    addButtons(Close | RejectButton | NoButtonClicked | DefaultButton | EscapeButton);

    printContext = PageSetup::fromSettings().context(preview, &painter, printable);
    preview->init(printContext);
    if (printable)
        printable->setPageLayout(printContext);
    preview->scrollBar()->setRange(0, std::max(pageCount() - 1, 0));
    preview->scrollBar()->setPageStep(1);
    connect(preview->scrollBar(), &QScrollBar::valueChanged, this, &PrintPreviewDialog::setPageNumber);
    setPageNumber(0);
}

int PrintPreviewDialog::pageCount() const
{
    return printContext.printable ? printContext.printable->pageCount() : 0;
}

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
