/*
 * Stacks a heading, an HTML view and a footer at the top of a page and shows the view only while
 * it has text. Each setter ends in relayout, so a new text takes its place in the layout before
 * the call returns. The HTML is also kept as a string, which is what the getter reads.
 */
#include "PackageManagerSummaryWidget.h"

#include <gui/groups/ShellHost.h>
#include <gui/web/HtmlBodyView.h>

#include <QLabel>
#include <QVBoxLayout>

PackageManagerSummaryWidget::PackageManagerSummaryWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->addSpacing(30);
    headingLabel = new QLabel(this);
    headingLabel->setWordWrap(true);
    layout->addWidget(headingLabel);
    view = ShellHost::current()->createHtmlBodyView(this);
    view->htmlWidget()->hide();
    layout->addWidget(view->htmlWidget());
    footerLabel = new QLabel(this);
    footerLabel->setWordWrap(true);
    layout->addWidget(footerLabel);
    // Keeps the labels and lists at the top of the page.
    layout->addStretch(100);
}

void PackageManagerSummaryWidget::relayout()
{
    layout()->activate();
}

void PackageManagerSummaryWidget::setHeading(const QString &text)
{
    headingLabel->setText(text);
    relayout();
}

void PackageManagerSummaryWidget::setFooter(const QString &text)
{
    footerLabel->setText(text);
    relayout();
}

void PackageManagerSummaryWidget::setHtml(const QString &text)
{
    shownHtml = text;
    // With empty text the view is hidden but keeps its former body, so html() and the view differ
    // until the next non-empty text.
    view->htmlWidget()->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        view->setBodyHtml(text);
    relayout();
}

QString PackageManagerSummaryWidget::heading() const
{
    return headingLabel->text();
}

QString PackageManagerSummaryWidget::html() const
{
    return shownHtml;
}

QString PackageManagerSummaryWidget::footer() const
{
    return footerLabel->text();
}
