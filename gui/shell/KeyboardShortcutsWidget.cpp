/*
 * Edits the keys of the registry's actions in place and saves them to the user's scheme file when
 * the page is destroyed. The constructor makes only the reset button and initialize() adds the
 * rest, so selectedItem(), setFilter(), mayLeave() and resetClicked() cope with fields that are
 * still null. Selecting a command runs actionChanged() and pressing keys runs
 * keySequenceChanged(); both end in updateAssignButton(), whose result mayLeave() reads as a sign
 * of unassigned keys. Assigning and removing go through keysChanged(), which sets the flag the
 * destructor acts on.
 */
#include "KeyboardShortcutsWidget.h"

#include "KeySequenceEdit.h"

#include <gui/actions/ButtonAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3Action.h>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A warning titled "Warning" whose No is the default and the escape answer.
bool warningAgreed(QWidget *parent, const QString &text)
{
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No, parent);
    ask.setDefaultButton(QMessageBox::No);
    ask.setEscapeButton(QMessageBox::No);
    return ask.exec() == QMessageBox::Yes;
}

// A label can't be typed into: the letter after "&" in its text is a shortcut that moves the focus
// to the buddy.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

KeyboardShortcutsWidget::KeyboardShortcutsWidget(Actions *registry, const QString &userFile,
                                                 const QString &installedFile, QWidget *parent)
    : QWidget(parent), actions(registry), userFile(userFile), installedFile(installedFile)
{
    auto *layout = new QVBoxLayout(this);
    auto *reset = new QPushButton(tr("R&eset"), this);
    reset->setToolTip(tr("Reset keyboard mappings to default values"));
    connect(reset, &QPushButton::clicked, this, &KeyboardShortcutsWidget::resetClicked);
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(reset);
    layout->addLayout(resetRow);
    layout->addStretch();
}

void KeyboardShortcutsWidget::initialize()
{
    // The cast holds because the constructor installed a QVBoxLayout; the two have to change
    // together.
    auto *page = static_cast<QVBoxLayout *>(layout());
    page->setSpacing(2);
    commands = new QListWidget(this);
    commands->setObjectName(QStringLiteral("commands"));
    // actionChanged() uses fields that are made further down, so nothing may be selected in the
    // list before they exist.
    connect(commands, &QListWidget::itemSelectionChanged, this, &KeyboardShortcutsWidget::actionChanged);
    // Sorted by name; a status tip's text up to its first colon is the command's tip.
    QStringList entries;
    for (Q3Action *action : actions->namedActions())
        entries << action->objectName() + QLatin1Char(':') + action->statusTip();
    entries.sort();
    for (const QString &entry : qAsConst(entries)) {
        // "FileOpen:Opens a file:more" gives the name "FileOpen" and the tip "Opens a file".
        // Without a status tip there is one part, and value(1) is then an empty tip. Names that
        // begin with "(" are left out of the list.
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (parts.isEmpty() || parts.first().startsWith(QLatin1Char('(')))
            continue;
        auto *item = new QListWidgetItem(parts.first(), commands);
        item->setToolTip(parts.value(1));
    }

    currentKeys = new QLineEdit(this);
    currentKeys->setReadOnly(true);
    currentKeysLabel = buddyLabel(tr("Shor&tcut for selected command:"), currentKeys, this);
    remove = new QPushButton(tr("&Remove"), this);
    remove->setToolTip(tr("Remove keyboard mapping"));
    connect(remove, &QPushButton::clicked, this, &KeyboardShortcutsWidget::removeClicked);
    pressedKeys = new KeySequenceEdit(this);
    pressLabel = buddyLabel(tr("&Press shortcut keys:"), pressedKeys, this);
    connect(pressedKeys, &QLineEdit::textChanged, this, &KeyboardShortcutsWidget::keySequenceChanged);
    assign = new QPushButton(tr("A&ssign"), this);
    assign->setToolTip(tr("Assign shortcut to command"));
    connect(assign, &QPushButton::clicked, this, &KeyboardShortcutsWidget::assignClicked);
    users = new QLineEdit(this);
    users->setReadOnly(true);
    usersLabel = buddyLabel(tr("Shortcut c&urrently used by:"), users, this);

    // Below the reset button the constructor made.
    int row = page->count() - 1;
    // row starts at 1, as the page holds two items so far, the reset row and the stretch. Each
    // insertion moves it on, which keeps the stretch last.
    auto add = [&](QWidget *widget) { page->insertWidget(row++, widget); };
    auto addRow = [&](QWidget *edit, QWidget *button) {
        auto *line = new QHBoxLayout;
        line->addWidget(edit);
        line->addSpacing(5);
        line->addWidget(button);
        page->insertLayout(row++, line);
    };
    add(buddyLabel(tr("&Commands:"), commands, this));
    page->insertWidget(row++, commands, 100);
    page->insertSpacing(row++, 5);
    add(currentKeysLabel);
    addRow(currentKeys, remove);
    page->insertSpacing(row++, 3);
    add(pressLabel);
    addRow(pressedKeys, assign);
    page->insertSpacing(row++, 3);
    add(usersLabel);
    add(users);
    // With nothing selected and nothing pressed, these two calls start the key fields and their
    // buttons off disabled.
    actionChanged();
    keySequenceChanged(QString());
}

QListWidgetItem *KeyboardShortcutsWidget::selectedItem() const
{
    const QList<QListWidgetItem *> selected = commands ? commands->selectedItems() : QList<QListWidgetItem *>();
    return selected.isEmpty() ? nullptr : selected.first();
}

Q3Action *KeyboardShortcutsWidget::selectedAction() const
{
    QListWidgetItem *item = selectedItem();
    // The item's text is the lookup key for the action, so it has to stay the bare object name.
    return item ? qobject_cast<Q3Action *>(actions->actionByName(item->text())) : nullptr;
}

void KeyboardShortcutsWidget::actionChanged()
{
    QListWidgetItem *item = selectedItem();
    QString text;
    if (Q3Action *action = selectedAction()) {
        text = action->accel().toString(QKeySequence::NativeText);
        // Only a ButtonAction is asked for a second key. Ctrl+C with the alternate Ctrl+Ins reads
        // "Ctrl+C or Ctrl+Ins"; an alternate on its own is shown without the " or ".
        auto *withAlternate = qobject_cast<ButtonAction *>(action);
        const QString secondary = withAlternate ? withAlternate->alternateKey().toString(QKeySequence::NativeText) : QString();
        if (!secondary.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" or ")) + secondary;
    }
    currentKeys->setText(text);
    for (QWidget *widget : {static_cast<QWidget *>(currentKeysLabel), static_cast<QWidget *>(currentKeys),
                            static_cast<QWidget *>(remove)})
        widget->setEnabled(!text.isEmpty());
    pressLabel->setEnabled(item);
    pressedKeys->setEnabled(item);
    updateAssignButton(item);
}

void KeyboardShortcutsWidget::updateAssignButton(QListWidgetItem *item)
{
    // Assign needs a selected command and pressed keys whose text differs from the keys shown for
    // it.
    assign->setEnabled(item && !pressedKeys->text().isEmpty() && pressedKeys->text() != currentKeys->text());
}

void KeyboardShortcutsWidget::keySequenceChanged(const QString &text)
{
    QStringList names;
    if (!text.isEmpty()) {
        // The field's text is parsed in the platform's own notation, here as in assignClicked().
        // Users of the sequence as a primary key are listed before those that have it as a
        // secondary one.
        const QKeySequence sequence(text, QKeySequence::NativeText);
        for (bool secondary : {false, true})
            for (Q3Action *action : actions->actionsUsingKey(sequence, false, secondary))
                names << action->objectName();
    }
    users->setText(names.join(QStringLiteral(", ")));
    usersLabel->setEnabled(!names.isEmpty());
    users->setEnabled(!names.isEmpty());
    updateAssignButton(selectedItem());
}

void KeyboardShortcutsWidget::keysChanged()
{
    // actionChanged() comes first to show the new keys. Clearing the pressed keys then runs
    // keySequenceChanged() with an empty text, which empties the list of users and disables
    // Assign; after a removal with nothing pressed the text doesn't change, and actionChanged()
    // alone has updated the button.
    changed = true;
    actionChanged();
    pressedKeys->clear();
}

void KeyboardShortcutsWidget::assignClicked()
{
    Q3Action *selected = selectedAction();
    if (!selected)
        return;
    const QKeySequence sequence(pressedKeys->text(), QKeySequence::NativeText);
    // The keys move: whoever had them, or a chord they begin, loses them.
    for (Q3Action *action : actions->actionsUsingKey(sequence, false, false))
        action->setAccel(QKeySequence());
    // The cast takes for granted that an action found by its secondary key is a ButtonAction.
    for (Q3Action *action : actions->actionsUsingKey(sequence, false, true))
        static_cast<ButtonAction *>(action)->setShortcut(QKeySequence());
    // Set after both loops: the selected command may be among the holders cleared above and would
    // lose its new key if it were given first.
    selected->setAccel(sequence);
    keysChanged();
}

void KeyboardShortcutsWidget::removeClicked()
{
    Q3Action *selected = selectedAction();
    if (!selected)
        return;
    selected->setAccel(QKeySequence());
    keysChanged();
}

void KeyboardShortcutsWidget::checkClicked()
{
    const QString conflicts = actions->findKeyConflicts();
    if (!conflicts.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Keymap Check"), conflicts, QMessageBox::Ok);
    else
        QMessageBox::information(this, QStringLiteral("Keymap Check"), QStringLiteral("No conflicts found"),
                                 QMessageBox::Ok);
}

bool KeyboardShortcutsWidget::mayLeave()
{
    // assign is null until initialize() has run, and no keys can be waiting then.
    if (!assign || !assign->isEnabled())
        return true;
    if (!warningAgreed(this, QStringLiteral("Keyboard shortcut has not been assigned.\n\nDo you want to discard "
                                            "shortcut and continue?")))
        return false;
    // Clearing the text also disables Assign through keySequenceChanged(), so a second call
    // doesn't ask again.
    pressedKeys->clear();
    return true;
}

void KeyboardShortcutsWidget::setFilter(const QString &text)
{
    if (!commands)
        return;
    // Words may match anywhere in the name and in any order: "sa file" shows "FileSaveAs" but
    // hides "FileOpen". An empty text has no words and shows every command.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < commands->count(); ++i) {
        QListWidgetItem *item = commands->item(i);
        bool shown = true;
        for (const QString &word : words)
            shown = shown && item->text().contains(word, Qt::CaseInsensitive);
        item->setHidden(!shown);
    }
}

KeyboardShortcutsWidget::~KeyboardShortcutsWidget()
{
    // The keys are collected from the registry here, so it must outlive the page.
    if (changed)
        saveKeys();
}

bool KeyboardShortcutsWidget::saveKeys()
{
    KeyMap keys;
    actions->collectKeyMap(keys);
    // Said, not silent: keys that vanish at the next start without a word are work lost.
    if (!actions->writeKeyScheme(userFile, keys)) {
        QMessageBox::warning(isVisible() ? this : nullptr, QStringLiteral("Keyboard Shortcuts"),
                             QStringLiteral("Your keys can't be saved to \"%1\".\n\nThe keys saved before are kept.")
                                 .arg(userFile));
        // changed stays set, so the next save, at the latest the one in the destructor, tries
        // again.
        return false;
    }
    changed = false;
    return true;
}

void KeyboardShortcutsWidget::resetClicked()
{
    if (!warningAgreed(this, QStringLiteral("Keyboard mappings will reset to their default values.\n\n"
                                            "Do you want to continue?")))
        return;
    // The installed scheme is read before the user's file is deleted: when that fails, both the
    // file and the current keys stay as they were.
    KeyMap keys;
    // Read as start-up reads it, so the reset gives the keys the next start would.
    if (!Actions::readKeyScheme(installedFile, keys))
        return;
    QFile::remove(userFile);
    actions->applyKeyMap(keys);
    // With the flag left set by an earlier edit, the destructor would write the user's file anew
    // after its removal here.
    changed = false;
    // The reset button works before initialize() has made the list and the key fields.
    if (commands)
        actionChanged();
}
