/*
 * Runs the bar from the line edit's events: typing and option toggles both lead to textChanged(),
 * which deriving classes implement together with findNext() and findPrev(). Key events of the line
 * edit come to eventFilter() first, which ends the search itself or asks handleKey();
 * keyPressEvent() sends keys that reach the bar itself down the same path. Between key events,
 * `navigating` remembers that the last action was a step through the matches, and `control` how
 * the Control key is being used. The option states live in the environment settings, so they
 * outlast the bar, which deletes itself on closing.
 */
#include "CorvelFindIncrementalDialog.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/combos/SearchHistory.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/icons/SVGIconEngine.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// Gives null when there is no current environment, so the constructor and storeOption() test the
// result before using it.
EnvironmentPropertyValue *setting(const char *key)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    return environment ? environment->builtinValue(QLatin1String(key)) : nullptr;
}

// One index ties together the key, the tip, the icon, the button in `options` and the slot in the
// constructor's `toggled` array; a new order must be applied to all of them, and to the indexes in
// the three toggled slots.
const char *const optionKeys[3] = {"Text Editor/Find/Match Case", "Text Editor/Find/Match Whole Word",
                                   "Text Editor/Find/Use RegExp"};
const char *const optionTips[3] = {"Match Case", "Match Whole Word", "Use Regular Expressions"};

// The body has to be a string literal, since the three pieces are joined by literal concatenation.
#define GLYPH_SVG(body)                                                                                                \
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>" body "</svg>"
const char *const optionIcons[3] = {
    GLYPH_SVG("<text x='0' y='12' font-family='sans-serif' font-size='10' fill='#303030'>Aa</text>"),
    GLYPH_SVG("<text x='1' y='10' font-family='sans-serif' font-size='9' fill='#303030'>ab</text>"
              "<path d='M1 13h14M1 11v2M15 11v2' stroke='#303030' fill='none'/>"),
    GLYPH_SVG("<text x='1' y='12' font-family='monospace' font-size='11' fill='#303030'>.*</text>"),
};
const char *const leftArrow = GLYPH_SVG("<path d='M10 3L5 8l5 5' stroke='#303030' stroke-width='2' fill='none'/>");
const char *const rightArrow = GLYPH_SVG("<path d='M6 3l5 5-5 5' stroke='#303030' stroke-width='2' fill='none'/>");

CorvelToolButton *makeButton(QWidget *parent, const char *svg, const char *tip)
{
    auto *button = new CorvelToolButton(parent, nullptr);
    button->setAutoRaise(true);
    button->setIcon(makeSvgIcon(svg, false));
    button->setToolTip(QString::fromLatin1(tip));
    return button;
}
} // namespace

CorvelFindIncrementalDialog::CorvelFindIncrementalDialog(QWidget *parent, const char *name)
    : CorvelFrame(parent, name, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::NoFrame);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    search = new SearchBox(this, nullptr, SearchBox::CloseButton);
    search->setHintText(QStringLiteral("Find"));
    edit = search->lineEdit();
    edit->installEventFilter(this);
    // popUpAt() gives the focus to the bar, and this hands it on to the line edit, whose key
    // events the filter sees.
    setFocusProxy(edit);
    connect(edit, &QLineEdit::textChanged, this, [this] { textChanged(); });
    connect(search, &SearchBox::closeClicked, this, &CorvelFindIncrementalDialog::close);
    column->addWidget(search);

    auto *row = new QHBoxLayout;
    column->addLayout(row);
    void (CorvelFindIncrementalDialog::*toggled[3])(bool) = {&CorvelFindIncrementalDialog::editMatchCaseToggled,
                                                             &CorvelFindIncrementalDialog::editMatchWholeWordToggled,
                                                             &CorvelFindIncrementalDialog::editUseRegularExpressionToggled};
    for (int i = 0; i < 3; ++i) {
        options[i] = makeButton(this, optionIcons[i], optionTips[i]);
        options[i]->setCheckable(true);
        EnvironmentPropertyValue *value = setting(optionKeys[i]);
        // The stored state is set before the signal is connected. The other way round, a stored
        // "on" would run storeOption() and with it the pure virtual textChanged() while the
        // deriving object is not built yet.
        options[i]->setChecked(value && value->boolValue());
        connect(options[i], &QToolButton::toggled, this, toggled[i]);
        row->addWidget(options[i]);
    }
    row->addStretch();
    prevButton = makeButton(this, leftArrow, "Find Previous");
    connect(prevButton, &QToolButton::clicked, this, [this] { findPrev(); });
    row->addWidget(prevButton);
    nextButton = makeButton(this, rightArrow, "Find Next");
    connect(nextButton, &QToolButton::clicked, this, [this] { findNext(); });
    row->addWidget(nextButton);
}

void CorvelFindIncrementalDialog::addFindHistory(const QString &text, bool force)
{
    addToSearchHistory(setting("Text Editor/Find/History"), text, force);
}

void CorvelFindIncrementalDialog::storeOption(const char *key, bool on)
{
    // The value is written before textChanged(), so a search that reads the settings sees the new
    // state. Without a setting the toggle still searches again, but nothing is stored.
    if (EnvironmentPropertyValue *value = setting(key))
        value->setValue(on ? QStringLiteral("Yes") : QStringLiteral("No"));
    textChanged();
}

void CorvelFindIncrementalDialog::editMatchCaseToggled(bool on)
{
    storeOption(optionKeys[0], on);
}

void CorvelFindIncrementalDialog::editMatchWholeWordToggled(bool on)
{
    storeOption(optionKeys[1], on);
}

void CorvelFindIncrementalDialog::editUseRegularExpressionToggled(bool on)
{
    storeOption(optionKeys[2], on);
}

// The close button and the loss of focus call close() directly and leave the history as it was;
// the keys that end the search come through here and record the text.
void CorvelFindIncrementalDialog::finish()
{
    addFindHistory(edit->text());
    close();
}

// Returning true keeps a key from the line edit; returning false lets the line edit handle it as
// usual.
bool CorvelFindIncrementalDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit)
        return CorvelFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key pressed with Alt held marks the use of Control as a combination, so that releasing
        // Control then leaves the bar open. If the key is Control itself, handleKey() sets the
        // state back to 1.
        if (key->modifiers() & Qt::AltModifier)
            control = 2;
        // Escape and the vertical arrows end the search at once; the horizontal ones after a step.
        const int k = key->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Up || k == Qt::Key_Down ||
            ((k == Qt::Key_Left || k == Qt::Key_Right) && navigating)) {
            finish();
            return true;
        }
        return handleKey(key);
    }
    case QEvent::KeyRelease:
        // Only the release of Control matters; it goes to the bar's own handler and does not reach
        // the line edit.
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Control)
            return false;
        keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::FocusOut:
        // A pop-up of the line edit (its context menu) takes the focus without ending the search.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            close();
        return false;
    default:
        return false;
    }
}

bool CorvelFindIncrementalDialog::handleKey(QKeyEvent *event)
{
    // Drops flags such as KeypadModifier, which would make the exact comparisons below fail.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                             Qt::AltModifier | Qt::MetaModifier);
    auto step = [&](bool forward) {
        navigating = true;
        event->accept();
        forward ? findNext() : findPrev();
        return true;
    };
    switch (event->key()) {
    // Only reached through keyPressEvent(), where the key is just swallowed; for the line edit,
    // eventFilter() has already ended the search on Escape.
    case Qt::Key_Escape:
        event->accept();
        return true;
    // Taking Tab and Backtab here also stops Qt from moving the focus to the buttons, which would
    // close the bar.
    case Qt::Key_Tab:
        return step(true);
    case Qt::Key_Backtab:
        return step(false);
    case Qt::Key_F3:
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier)
            return step(mods == Qt::NoModifier);
        navigating = false;
        return false;
    // Without Control, or with further modifiers, this is ordinary input: stepping is over and the
    // key goes on to the line edit.
    case Qt::Key_G:
        if (mods == Qt::ControlModifier)
            return step(true);
        navigating = false;
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Before any step, Left and Right still move the caret in the text.
        if (!navigating)
            return false;
        event->accept();
        finish();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        finish();
        return true;
    // Leaves `navigating` alone, unlike the default case, so pressing Control for the next Ctrl+G
    // does not interrupt the stepping.
    case Qt::Key_Control:
        control = 1;
        return false;
    default:
        // Any other key returns to editing, after which Left and Right move the caret again
        // instead of ending the search.
        navigating = false;
        return false;
    }
}

void CorvelFindIncrementalDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        CorvelFrame::keyPressEvent(event);
}

void CorvelFindIncrementalDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Control) {
        CorvelFrame::keyReleaseEvent(event);
        return;
    }
    // Read before the reset. Control down sets 1, G steps and leaves it at 1, Control up finds 1
    // and closes; had a key other than Control been pressed with Alt in between, the state would
    // be 2 and the bar would stay.
    const bool lone = control == 1;
    control = 0;
    event->accept();
    // Letting go of Control after stepping with Ctrl+G ends the search on the last match.
    if (lone) {
        addFindHistory(edit->text());
        close();
    }
}

void CorvelFindIncrementalDialog::popUpAt(const QPoint &position, int width)
{
    // The bar is created as a Qt::Tool window, so move() takes global coordinates.
    move(position);
    setFixedWidth(width);
    show();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CorvelFindIncrementalDialog::popUpAtRight(int inset, int width)
{
    QWidget *owner = parentWidget();
    // With the corner at x = 999, an inset of 20 and a width of 300, the bar starts at x = 679.
    // Without a parent the corner counts as (0, 0).
    const QPoint corner = owner ? owner->mapToGlobal(owner->rect().topRight()) : QPoint();
    popUpAt(QPoint(corner.x() - inset - width, corner.y()), width);
}
