#include "KeyboardShortcutsWidget.h"

#include "KeySequenceEdit.h"
#include "KeyboardScheme.h"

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

const QString primarySuffix = QStringLiteral(".primary");
const QString secondarySuffix = QStringLiteral(".secondary");

// One a prefix of the other, key by key: "Ctrl+K" clashes with "Ctrl+K, A".
bool clash(const QKeySequence &a, const QKeySequence &b)
{
    const int shorter = qMin(a.count(), b.count());
    if (shorter == 0)
        return false;
    for (int i = 0; i < shorter; ++i)
        if (a[uint(i)] != b[uint(i)])
            return false;
    return true;
}

// A warning titled "Warning" whose No is the default and the escape answer.
bool warningAgreed(QWidget *parent, const QString &text)
{
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No, parent);
    ask.setDefaultButton(QMessageBox::No);
    ask.setEscapeButton(QMessageBox::No);
    return ask.exec() == QMessageBox::Yes;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

KeyboardShortcutsWidget::KeyboardShortcutsWidget(Actions *registry, const QString &userFile,
                                                 const QString &installedFile, QWidget *parent)
    : QWidget(parent), actions(registry), userFile(userFile), installedFile(installedFile),
      conflictLabel(new QLabel(this))
{
    Actions::readKeyScheme(installedFile, defaults);
    auto *layout = new QVBoxLayout(this);
    conflictLabel->setObjectName(QStringLiteral("conflicts"));
    conflictLabel->setWordWrap(true);
    layout->addWidget(conflictLabel);
    auto *reset = new QPushButton(tr("R&eset"), this);
    reset->setToolTip(tr("Reset keyboard mappings to default values"));
    connect(reset, &QPushButton::clicked, this, &KeyboardShortcutsWidget::resetClicked);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch();
    conflictLabel->setText(KeyboardScheme::conflicts(actions->currentKeyMap()).join(QLatin1Char('\n')));
}

void KeyboardShortcutsWidget::initialize()
{
    auto *page = static_cast<QVBoxLayout *>(layout());
    page->setSpacing(2);
    commands = new QListWidget(this);
    commands->setObjectName(QStringLiteral("commands"));
    connect(commands, &QListWidget::itemSelectionChanged, this, &KeyboardShortcutsWidget::actionChanged);
    // Sorted by name; a status tip's text up to its first colon is the command's tip.
    QStringList entries;
    const KeyMap keys = actions->currentKeyMap();
    for (const QString &key : keys.keys())
        if (key.endsWith(primarySuffix)) {
            const QString name = key.chopped(primarySuffix.size());
            auto *action = qobject_cast<Q3Action *>(actions->actionByName(name));
            entries << name + QLatin1Char(':') + (action ? action->statusTip() : QString());
        }
    entries.sort();
    for (const QString &entry : qAsConst(entries)) {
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

    // Below the conflicts and the reset button the constructor made.
    int row = page->count() - 1;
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
    actionChanged();
    keySequenceChanged(QString());
}

QListWidgetItem *KeyboardShortcutsWidget::selectedItem() const
{
    const QList<QListWidgetItem *> selected = commands ? commands->selectedItems() : QList<QListWidgetItem *>();
    return selected.isEmpty() ? nullptr : selected.first();
}

void KeyboardShortcutsWidget::actionChanged()
{
    QListWidgetItem *item = selectedItem();
    const KeyMap keys = actions->currentKeyMap();
    QString text;
    if (item) {
        text = keys.value(item->text() + primarySuffix).toString(QKeySequence::NativeText);
        const QString secondary = keys.value(item->text() + secondarySuffix).toString(QKeySequence::NativeText);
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
    assign->setEnabled(item && !pressedKeys->text().isEmpty() && pressedKeys->text() != currentKeys->text());
}

QStringList KeyboardShortcutsWidget::entriesUsing(const QKeySequence &sequence) const
{
    QStringList found;
    const KeyMap keys = actions->currentKeyMap();
    for (const QString &suffix : {primarySuffix, secondarySuffix})
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            if (it.key().endsWith(suffix) && clash(it.value(), sequence))
                found << it.key();
    return found;
}

void KeyboardShortcutsWidget::keySequenceChanged(const QString &text)
{
    QStringList names;
    if (!text.isEmpty())
        for (const QString &entry : entriesUsing(QKeySequence(text, QKeySequence::NativeText)))
            names << entry.section(QLatin1Char('.'), 0, -2);
    users->setText(names.join(QStringLiteral(", ")));
    usersLabel->setEnabled(!names.isEmpty());
    users->setEnabled(!names.isEmpty());
    updateAssignButton(selectedItem());
}

void KeyboardShortcutsWidget::keysChanged(const KeyMap &keys)
{
    actions->applyKeyMap(keys);
    modified = true;
    conflictLabel->setText(KeyboardScheme::conflicts(keys).join(QLatin1Char('\n')));
    actionChanged();
    pressedKeys->clear();
}

void KeyboardShortcutsWidget::assignClicked()
{
    QListWidgetItem *item = selectedItem();
    if (!item || !actions->actionByName(item->text()))
        return;
    const QKeySequence sequence(pressedKeys->text(), QKeySequence::NativeText);
    KeyMap keys = actions->currentKeyMap();
    // The keys move: whoever had them, or a chord they begin, loses them.
    for (const QString &entry : entriesUsing(sequence))
        keys.insert(entry, QKeySequence());
    keys.insert(item->text() + primarySuffix, sequence);
    keysChanged(keys);
}

void KeyboardShortcutsWidget::removeClicked()
{
    QListWidgetItem *item = selectedItem();
    if (!item || !actions->actionByName(item->text()))
        return;
    KeyMap keys = actions->currentKeyMap();
    keys.insert(item->text() + primarySuffix, QKeySequence());
    keysChanged(keys);
}

bool KeyboardShortcutsWidget::mayLeave()
{
    if (!assign || !assign->isEnabled())
        return true;
    if (!warningAgreed(this, QStringLiteral("Keyboard shortcut has not been assigned.\n\nDo you want to discard "
                                            "shortcut and continue?")))
        return false;
    pressedKeys->clear();
    return true;
}

void KeyboardShortcutsWidget::setFilter(const QString &text)
{
    if (!commands)
        return;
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
    if (modified)
        saveKeys();
}

QString KeyboardShortcutsWidget::assignKey(const QString &entry, const QKeySequence &key)
{
    KeyMap keys = actions->currentKeyMap();
    keys.insert(entry, key);
    actions->applyKeyMap(keys);
    modified = true;
    conflictLabel->setText(KeyboardScheme::conflicts(keys).join(QLatin1Char('\n')));
    return KeyboardScheme::conflictFor(keys, entry, key);
}

QString KeyboardShortcutsWidget::conflictText() const
{
    return conflictLabel->text();
}

bool KeyboardShortcutsWidget::saveKeys()
{
    QString why;
    if (!actions->writeKeyScheme(userFile, actions->currentKeyMap(), defaults, &why)) {
        QMessageBox::warning(isVisible() ? this : nullptr, QStringLiteral("Keyboard Shortcuts"),
                             QStringLiteral("Your keys can't be saved to \"%1\": %2\n\nThe keys saved before are kept.")
                                 .arg(userFile, why));
        return false;
    }
    modified = false;
    return true;
}

void KeyboardShortcutsWidget::resetClicked()
{
    if (!warningAgreed(this, QStringLiteral("Keyboard mappings will reset to their default values.\n\n"
                                            "Do you want to continue?")))
        return;
    KeyMap keys;
    if (!Actions::readKeyScheme(installedFile, keys))
        return;
    QFile::remove(userFile);
    actions->applyKeyMap(keys);
    modified = false;
    conflictLabel->setText(KeyboardScheme::conflicts(keys).join(QLatin1Char('\n')));
    if (commands)
        actionChanged();
}
