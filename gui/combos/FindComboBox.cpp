/*
 * Joins a history combo box with an arrow button whose menu inserts ready-made pieces of text. The
 * find and replace variants differ in their history, hint and menu entries but follow the same
 * regular-expression setting, which shows or hides the arrow. A click builds the menu from the
 * entries, and the id of the chosen item leads back to its entry.
 */
#include "FindComboBox.h"
#include "ComboBoxText.h"
#include "PropertyHistoryComboBox.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Gives null while no settings exist; the constructor and regexpPropertyChanged accept that for
// the regular-expression value.
EnvironmentPropertyValue *setting(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QString::fromLatin1(key)) : nullptr;
}

} // namespace

FindComboBox::FindComboBox(EnvironmentPropertyValue *history, EnvironmentPropertyValue *regexpValue, QWidget *parent,
                           bool allowEmpty, const char *name)
    : QWidget(parent), regexp(regexpValue)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    combo = new PropertyHistoryComboBox(history, this, allowEmpty, name);
    // A combo box's completer ignores case by default, which could turn a typed "Foo" into an
    // earlier "foo".
    if (QCompleter *completer = combo->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    layout->addWidget(combo, 100);

    arrow = new QToolButton(this);
    arrow->setArrowType(Qt::RightArrow);
    if (name)
        arrow->setObjectName(QString::fromLatin1(name));
    arrow->setAutoRepeat(false);
    // The object name doubles as a style switch: a name ending in ":flat" gives a button without a
    // raised border.
    arrow->setAutoRaise(name && QByteArray(name).endsWith(":flat"));
    arrow->setFixedWidth(18);
    connect(arrow, &QToolButton::clicked, this, &FindComboBox::buttonClicked);
    layout->addWidget(arrow, 0);

    setFocusProxy(combo);
    connect(combo, &QComboBox::editTextChanged, this, &FindComboBox::textChanged);
    if (regexpValue)
        connect(regexpValue, &EnvironmentPropertyValue::changed, this, &FindComboBox::regexpPropertyChanged);
    // The signal reports only later changes, so the arrow's first state is set here; without a
    // setting it stays hidden.
    regexpPropertyChanged();
}

void FindComboBox::setDescription(const QString &text)
{
    combo->setHintText(text);
}

void FindComboBox::appendHistory()
{
    combo->appendHistory();
}

void FindComboBox::setText(const QString &text)
{
    ComboBoxText::choose(combo, text);
}

QString FindComboBox::currentText() const
{
    return combo->currentText();
}

void FindComboBox::selectAll()
{
    if (QLineEdit *edit = combo->lineEdit())
        edit->selectAll();
}

void FindComboBox::regexpPropertyChanged()
{
    arrow->setVisible(regexp && regexp->boolValue());
}

void FindComboBox::buttonClicked()
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    // Each click builds a new menu, which deletes itself when closed, so entries added in between
    // appear the next time.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &Q3PopupMenu::activated, this, &FindComboBox::shortcutSelected);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].label.isEmpty())
            menu->addSeparator();
        else
            menu->insertItem(entries[i].label, nullptr, nullptr, QKeySequence(), i);
    }
    const QList<QAction *> actions = menu->actions();
    // Opens just right of the arrow, with the first entry at that point.
    menu->popup(arrow->mapToGlobal(QPoint(arrow->width() + 1, 1)), actions.isEmpty() ? nullptr : actions.first());
}

void FindComboBox::shortcutSelected(int id)
{
    // Only ids that are valid indexes lead to an entry.
    if (id < 0 || id >= entries.size())
        return;
    QLineEdit *edit = combo->lineEdit();
    edit->insert(entries[id].text);
    // insert replaces any selection and leaves the cursor behind the new text; the offset then
    // moves it back. For "[]" and -1 it ends up between the brackets, ready for typing.
    edit->setCursorPosition(edit->cursorPosition() + entries[id].cursorOffset);
}

// Adds to the entries without clearing them, so a second call would list each piece twice.
void FindComboBox::buildRegexpMenu()
{
    static const FindShortcut pieces[] = {
        {"Any Character", ".", 0},
        {"Digit Character", "\\d", 0},
        {"Non-digit Character", "\\D", 0},
        {"Word Character", "\\w", 0},
        {"Non-word Character", "\\W", 0},
        {"Whitespace Character", "\\s", 0},
        {"Non-whitespace Character", "\\S", 0},
        {QString(), QString(), 0},
        {"Character in Range", "[]", -1},
        {"Character Not in Range", "[^]", -1},
        {"Beginning of Line", "^", 0},
        {"End of Line", "$", 0},
        {"Word Boundry", "\\b", 0},
        {"Non-word Boundry", "\\B", 0},
        {"Positive Lookahead", "(?=)", -1},
        {"Negative Lookahead", "(?!)", -1},
        {QString(), QString(), 0},
        {"0 or 1 Matches", "?", 0},
        {"0 or More Matches", "*", 0},
        {"1 or More Matches", "+", 0},
        {"n Matches", "{}", -1},
        {"At Least n Matches", "{,}", -2},
        {"At Most n Matches", "{,}", -1},
        {QString(), QString(), 0},
        {"Capture Text", "()", -1},
    };
    for (const FindShortcut &piece : pieces)
        entries.append(piece);
}

void FindComboBox::buildCapturedTextMenu()
{
    entries.append({QStringLiteral("Entire Match"), QStringLiteral("\\0"), 0});
    // For i = 3 the entry "Captured Text 3" inserts "\3".
    for (int i = 1; i <= 9; ++i)
        entries.append({QStringLiteral("Captured Text %1").arg(i), QStringLiteral("\\%1").arg(i), 0});
}

FindStringComboBox::FindStringComboBox(QWidget *parent, const char *name)
    : FindComboBox(setting("Text Editor/Find/History"), setting("Text Editor/Find/Use RegExp"), parent, false, name)
{
    setDescription(QStringLiteral("Find"));
    buildRegexpMenu();
}

ReplaceStringComboBox::ReplaceStringComboBox(QWidget *parent, const char *name)
    : FindComboBox(setting("Text Editor/Replace/History"), setting("Text Editor/Find/Use RegExp"), parent, true, name)
{
    setDescription(QStringLiteral("Replace"));
    buildCapturedTextMenu();
}
