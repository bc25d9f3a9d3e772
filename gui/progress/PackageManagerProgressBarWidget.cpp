#include "PackageManagerProgressBarWidget.h"

#include "CorvelProgressBar.h"

#include <QLabel>
#include <QVBoxLayout>

// The owner adds the widget to its own layout, so the widget starts without a parent.
PackageManagerProgressBarWidget::PackageManagerProgressBarWidget(QObject *) : QWidget(nullptr)
{
    auto *layout = new QVBoxLayout(this);
    upper = new QLabel(this);
    bar = new CorvelProgressBar(this);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    lower = new QLabel(this);
    layout->addWidget(upper);
    layout->addWidget(bar);
    layout->addWidget(lower);
}

void PackageManagerProgressBarWidget::setStatusText(const QString &text)
{
    upper->setText(text);
    upper->repaint();
}

void PackageManagerProgressBarWidget::setDetailText(const QString &text)
{
    lower->setText(text);
}
