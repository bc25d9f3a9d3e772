/*
 * Turns both section sets into lists of dump lines and hands them to one diff widget, which holds
 * the two views and the differing rows. The constructor builds the widgets first and fills them
 * afterwards; the accessors read straight from the diff widget, and the tool bar's actions call
 * its stepping slots.
 */
#include "VerifyDiffDialog.h"

#include <base/loadfile/LoadFileSectionInterface.h>
#include <base/loadfile/LoadFileSections.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/textlog/SimpleTextDiffWidget.h>
#include <gui/textlog/TextView.h>

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

void hexDumpSections(const LoadFileSections &sections, int addressDigits, QStringList &lines)
{
    QString previousName;
    for (const auto &section : sections) {
        const QString name = QString::fromUtf8(section->name());
        if (name != previousName)
            lines.append(QStringLiteral("\33[1m") + name + QStringLiteral("\33[0m"));
        previousName = name;
        const unsigned char *bytes = section->data(false);
        const uint32_t size = section->size();
        for (uint32_t offset = 0; offset < size; offset += 16) {
            // rightJustified() pads but does not cut, so 0x20000000 with 4 digits still prints all
            // eight.
            QString line = QString::number(section->address() + offset, 16).toUpper().rightJustified(addressDigits,
                                                                                                    QLatin1Char('0'))
                           + QLatin1Char(':');
            // The first bound ends a short last line: 18 bytes give one line of 16 and one of 2.
            for (uint32_t i = offset; i < size && i < offset + 16; ++i)
                line += QLatin1Char(' ') + QString::number(bytes[i], 16).toUpper().rightJustified(2, QLatin1Char('0'));
            lines.append(line);
        }
    }
}

VerifyDiffDialog::VerifyDiffDialog(const QString &leftTitle, const LoadFileSections &leftSections,
                                   const QString &rightTitle, const LoadFileSections &rightSections,
                                   int addressDigits, QWidget *parent)
    : CorvelDialog(parent, "VerifyDiffDialog", true, nullptr, QSize())
{
    // Must come before append(), since it creates the widget that the lines go into.
    createContents(leftTitle, rightTitle);
    QStringList left, right;
    hexDumpSections(leftSections, addressDigits, left);
    hexDumpSections(rightSections, addressDigits, right);
    widget->append(left, right);
}

void VerifyDiffDialog::createContents(const QString &leftTitle, const QString &rightTitle)
{
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(mainFrame());
    bar->setMovable(false);
    widget = new SimpleTextDiffWidget(leftTitle, rightTitle, mainFrame());
    // Adds one action to the bar and ties it to a slot of the diff widget, so the widget has to
    // exist before the first call.
    auto addStep = [&](const char *icon, const QString &text, const QString &tip, void (SimpleTextDiffWidget::*step)()) {
        const QIcon *image = iconPixmap(QLatin1String(icon));
        // Without a catalogue image the action gets an empty icon and still has its text.
        QAction *action = bar->addAction(image ? *image : QIcon(), text);
        action->setStatusTip(tip);
        connect(action, &QAction::triggered, widget, step);
    };
    addStep("CompareNextDifference", QStringLiteral("&Next Difference"), QStringLiteral("Display the next difference."),
            &SimpleTextDiffWidget::locateNextDifferentLine);
    addStep("ComparePreviousDifference", QStringLiteral("&Previous Difference"),
            QStringLiteral("Display the previous difference."), &SimpleTextDiffWidget::locatePreviousDifferentLine);
    layout->addWidget(bar);
    // The stretch gives the extra height to the diff widget rather than to the tool bar.
    layout->addWidget(widget, 100);
}

TextView *VerifyDiffDialog::pane(int side) const
{
    // Any side other than 0 yields the right view.
    return side == 0 ? widget->leftView : widget->rightView;
}

const std::vector<int> &VerifyDiffDialog::differentRows() const
{
    return widget->differentRows;
}
