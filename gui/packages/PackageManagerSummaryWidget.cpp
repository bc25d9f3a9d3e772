#include "PackageManagerSummaryWidget.h"

#include <QLabel>
#include <QTextBrowser>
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
    view = new QTextBrowser(this);
    view->setOpenLinks(false);
    view->hide();
    layout->addWidget(view, 100);
    footerLabel = new QLabel(this);
    footerLabel->setWordWrap(true);
    layout->addWidget(footerLabel);
    // Keeps the labels at the top while the lists are hidden.
    layout->addStretch(1);
}

void PackageManagerSummaryWidget::setHeading(const QString &text)
{
    headingLabel->setText(text);
}

void PackageManagerSummaryWidget::setFooter(const QString &text)
{
    footerLabel->setText(text);
}

void PackageManagerSummaryWidget::setHtml(const QString &text)
{
    shownHtml = text;
    view->setVisible(!text.isEmpty());
    view->setHtml(QStringLiteral("<html><body>") + text + QStringLiteral("</body></html>"));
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
