/*
 * Builds the five filter buttons from a table and maps a log line to its button by the line's
 * class. Counting touches only the button's number and starts a single-shot timer, whose timeout
 * refreshes the captions. Each button keeps its own setting, and its toggled signal is passed on
 * as buttonToggled so that the log can filter again.
 */
#include "DiagnosticFilterButtons.h"

#include "DiagnosticFilterButton.h"
#include "DiagnosticTextLogLine.h"

#include <editor/icons/CodeEditPixmaps.h>
#include <gui/actions/GuiSettings.h>

#include <QApplication>
#include <QHBoxLayout>

DiagnosticFilterButtons::DiagnosticFilterButtons(QWidget *parent) : QWidget(parent)
{
    struct Kind {
        const char *label;
        int icon;
        bool hideWhenEmpty;
        const char *setting;
    };
    // The order must match the indexes used by errorButton to otherButton. Errors stay visible at
    // a count of 0, the others hide, and -1 stands for no icon.
    static const Kind kinds[5] = {
        {"Error", CodeEditPixmaps::Error, false, "Environment/Build Log/Show Errors"},
        {"Warning", CodeEditPixmaps::Warning, true, "Environment/Build Log/Show Warnings"},
        {"Note", CodeEditPixmaps::Note, true, "Environment/Build Log/Show Notes"},
        {"Command", CodeEditPixmaps::Command, true, "Environment/Build Log/Show Command Lines"},
        {"Other", -1, true, "Environment/Build Log/Show Other Lines"},
    };
    setFont(QApplication::font());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CodeEditPixmaps *pixmaps = CodeEditPixmaps::defaultSet();
    for (int i = 0; i < 5; ++i) {
        const Kind &kind = kinds[i];
        buttons[i] = new DiagnosticFilterButton(QLatin1String(kind.label),
                                                pixmaps && kind.icon >= 0 ? pixmaps->pixmap(kind.icon) : nullptr,
                                                kind.hideWhenEmpty, environmentSetting(QLatin1String(kind.setting)),
                                                this);
        layout->addWidget(buttons[i]);
        connect(buttons[i], &DiagnosticFilterButton::toggled, this, &DiagnosticFilterButtons::buttonToggled);
    }
    timer.setSingleShot(true);
    timer.setInterval(250);
    connect(&timer, &QTimer::timeout, this, &DiagnosticFilterButtons::updateButtons);
}

DiagnosticFilterButton *DiagnosticFilterButtons::buttonOf(const DiagnosticTextLogLine *line) const
{
    switch (line->lineClass()) {
    case DiagnosticTextLogLine::ErrorClass:
        return errorButton();
    case DiagnosticTextLogLine::WarningClass:
        return warningButton();
    case DiagnosticTextLogLine::NoteClass:
        return noteButton();
    case DiagnosticTextLogLine::CommandClass:
        return commandButton();
    case DiagnosticTextLogLine::OtherClass:
        return otherButton();
    default:
        return nullptr;
    }
}

bool DiagnosticFilterButtons::filtersOut(const DiagnosticTextLogLine *line) const
{
    const DiagnosticFilterButton *button = buttonOf(line);
    return button && !button->isShown();
}

// Lines without a button are neither counted nor refreshed.
bool DiagnosticFilterButtons::countLine(const DiagnosticTextLogLine *line)
{
    DiagnosticFilterButton *button = buttonOf(line);
    if (!button)
        return false;
    button->incrementCount();
    // A running timer is not restarted; otherwise a steady stream of lines would keep putting the
    // refresh off.
    if (!timer.isActive())
        timer.start();
    return button == errorButton() || button == warningButton();
}

bool DiagnosticFilterButtons::anyFilterActive() const
{
    for (const DiagnosticFilterButton *button : buttons)
        if (!button->isShown())
            return true;
    return false;
}

// Refreshes at once instead of waiting for the timer, so old counts do not linger after a clear.
void DiagnosticFilterButtons::resetCounts()
{
    for (DiagnosticFilterButton *button : buttons)
        button->clearCount();
    updateButtons();
}

// Every button that was off emits toggled, so buttonToggled can fire up to five times in one call.
void DiagnosticFilterButtons::showAll()
{
    for (DiagnosticFilterButton *button : buttons)
        button->setShown(true);
}

void DiagnosticFilterButtons::updateButtons()
{
    // Painting is held back so that the changed buttons appear together; buttons whose count did
    // not change return early from updateTexts.
    setUpdatesEnabled(false);
    for (DiagnosticFilterButton *button : buttons)
        button->updateTexts(false);
    setUpdatesEnabled(true);
}
