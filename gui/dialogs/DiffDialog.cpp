/*
 * Builds the whole dialog once, in the constructor: a row of two titles above a DiffDisplayWidget
 * that is handed both line lists. Prev and Next are wired straight to that widget's own stepping
 * slots, so the dialog itself keeps no current position. Later access to the comparison goes
 * through the display widget.
 */
#include "DiffDialog.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/textlog/DiffDisplayWidget.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

DiffDialog::DiffDialog(QWidget *parent, const QString &leftTitle, const QString &rightTitle,
                       const QStringList &leftLines, const QStringList &rightLines, const QString &heading)
    : CorvelDialog(parent, "File Difference", true, "Diff Dialog", QSize(450, 300),
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setCaption(QStringLiteral("File Difference"));
    setMinimumSize(300, 200);
    if (!heading.isEmpty())
        setHeader(heading);
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    auto *titles = new QHBoxLayout;
    auto *left = new QLabel(leftTitle, mainFrame());
    left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Equal stretch factors share the width beside the 15-pixel gap evenly between the titles, as
    // far as their minimum sizes allow.
    titles->addWidget(left, 10);
    titles->addSpacing(15);
    titles->addWidget(new QLabel(rightTitle, mainFrame()), 10);
    layout->addLayout(titles);
    displayWidget = new DiffDisplayWidget(mainFrame(), "diff-dialog-display", {}, false);
    layout->addWidget(displayWidget, 100);
    displayWidget->compare(leftLines, rightLines);
    // Stepping keeps the dialog open; only OK or the window's close button ends it.
    addButtons(Prev | NoButtonClicked, Next | NoButtonClicked, Ok | DefaultButton);
    // The buttons are looked up by their codes, so this has to come after addButtons.
    connect(button(Prev), &QPushButton::clicked, displayWidget, &DiffDisplayWidget::prevDifference);
    connect(button(Next), &QPushButton::clicked, displayWidget, &DiffDisplayWidget::nextDifference);
}
