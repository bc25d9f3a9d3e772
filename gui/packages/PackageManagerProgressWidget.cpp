/*
 * Builds a page with two bars centred between equal stretches, the second one hidden at first.
 */
#include "PackageManagerProgressWidget.h"

#include <gui/progress/PackageManagerProgressBarWidget.h>

#include <QVBoxLayout>

PackageManagerProgressWidget::PackageManagerProgressWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(64, 64, 64, 64);
    layout->setSpacing(8);
    layout->addStretch(1);
    // Looping by reference stores each new bar in the member array itself.
    for (PackageManagerProgressBarWidget *&row : bars) {
        row = new PackageManagerProgressBarWidget(this);
        layout->addWidget(row);
    }
    bars[1]->hide();
    layout->addStretch(1);
}
