/*
 * Collects the distinct page names of the values, then builds the page "All" and, where names
 * divide the list, one filtered page per name over the same list. The first showing settles the
 * size, because only then can the rows be measured against the visible height.
 */
#include "SimplePropertiesDialog.h"

#include "EnvironmentPropertyOptionsWidget.h"

#include <gui/q3/Q3WidgetStack.h>
#include <gui/dialogs/PropertyListView.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <gui/qtx/QTxWidgets.h>

#include <QLayout>
#include <QScreen>

namespace {
const int kDefaultCharacters = 80;
}

SimplePropertiesDialog::SimplePropertiesDialog(const QString &headerText, QWidget *parent, PropertyValueList *list)
    : PageDialog(parent, "simple-properties-dialog", Qt::Horizontal, true, true, "Simple Properties Dialog",
                 kDefaultCharacters)
{
    // A size the user gave the dialog is remembered and kept; the default one is fitted when shown.
    fitted = size() != QTx::sizeForCharacters(font(), kDefaultCharacters, 2);
    setHeader(headerText);
    QStringList pages;
    bool unnamed = false;
    for (PropertyValue *value : *list) {
        const QString page = value->propertyClass() ? value->propertyClass()->page() : QString();
        if (page.isEmpty())
            unnamed = true;
        else if (!pages.contains(page))
            pages.append(page);
    }
    allPage = new EnvironmentPropertyOptionsWidget(pageStack(), "All", list, QString(), true, 5);
    addPage(QStringLiteral("All"), allPage);
    // Named pages come only when they divide the list: values all on page "A" give just "All", but
    // one more value without a page name gives "All" and "A".
    const bool namedPages = (unnamed && !pages.isEmpty()) || pages.size() >= 2;
    if (namedPages)
        for (const QString &page : pages)
            addPage(page, new EnvironmentPropertyOptionsWidget(pageStack(), page.toLatin1().constData(), list,
                                                               page, true, 5));
    showPage(QStringLiteral("All"));
    if (pageCount() == 1)
        hideButtons();
}

void SimplePropertiesDialog::repaintPages()
{
    // update() only schedules painting, so several calls in a row merge into one repaint.
    for (auto *page : pageStack()->findChildren<EnvironmentPropertyOptionsWidget *>())
        page->propertyView()->viewport()->update();
}

void SimplePropertiesDialog::showEvent(QShowEvent *event)
{
    PageDialog::showEvent(event);
    if (fitted)
        return;
    // Set before the early return below, so the fitting is tried once and later showings leave the
    // size alone.
    fitted = true;
    // The layout has to be applied first, or the visible height read below could be out of date.
    QWidget::layout()->activate();
    PropertyListView *view = allPage->propertyView();
    const int missing = view->contentsHeight() - view->visibleHeight();
    QScreen *shownOn = screen();
    if (missing <= 0 || !shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    // With a height of 400, 250 missing and 700 available, the dialog becomes 630 high, nine
    // tenths of the screen, instead of 650.
    const QSize grown(width(), qMin(height() + missing, available.height() * 9 / 10));
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect rect(QPoint(0, 0), grown);
    rect.moveCenter(over ? over->frameGeometry().center() : available.center());
    // The inner limit keeps the bottom edge on the screen; the outer one has the last word, so the
    // top edge stays in reach.
    rect.moveTop(qMax(available.top(), qMin(rect.top(), available.bottom() - rect.height())));
    setGeometry(rect);
}
