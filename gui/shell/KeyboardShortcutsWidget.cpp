#include "KeyboardShortcutsWidget.h"

#include "KeyboardScheme.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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
    auto *reset = new QPushButton(QStringLiteral("Reset All"), this);
    connect(reset, &QPushButton::clicked, this, &KeyboardShortcutsWidget::resetClicked);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch();
    conflictLabel->setText(KeyboardScheme::conflicts(actions->currentKeyMap()).join(QLatin1Char('\n')));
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
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("Warning"),
                    QStringLiteral("Keyboard mappings will reset to their default values.\n\nDo you want to continue?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    ask.setEscapeButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes)
        return;
    KeyMap keys;
    if (!Actions::readKeyScheme(installedFile, keys))
        return;
    QFile::remove(userFile);
    actions->applyKeyMap(keys);
    modified = false;
    conflictLabel->setText(KeyboardScheme::conflicts(keys).join(QLatin1Char('\n')));
}
