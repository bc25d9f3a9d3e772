/*
 * Searches a FindTarget for the text in the combo box, in either direction, and reports when it is
 * not found. The dialog shows no options itself: find() reads them from the environment settings
 * at each search, so a change made elsewhere counts from the next one.
 */
#include "FindDialog.h"

#include <gui/actions/GuiSettings.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/frames/CorvelFrame.h>
#include <settings/EnvironmentPropertyValue.h>

#include <base/core/SearchExpressions.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// A setting that does not exist counts as off.
bool flag(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value && value->boolValue();
}

} // namespace

FindDialog::FindDialog(QWidget *parent, FindTarget *target)
    : CorvelDialog(parent, "find-dialog", false, nullptr, QSize()), target(target)
{
    setWindowTitle(QStringLiteral("Find"));
    auto *layout = new QVBoxLayout(mainFrame());
    auto *label = new QLabel(QStringLiteral("&Find:"), mainFrame());
    box = new FindStringComboBox(mainFrame(), "find-dialog-combo");
    label->setBuddy(box->historyComboBox());
    layout->addWidget(label);
    layout->addWidget(box);
    // The buttons search and leave the dialog open.
    addButtons(Prev | NoButtonClicked, Next | DefaultButton | NoButtonClicked);
    // button() looks up what addButtons() created, so the connections and the first
    // findStringChanged() come after it.
    connect(button(Prev), &QPushButton::clicked, this, &FindDialog::findPrev);
    connect(button(Next), &QPushButton::clicked, this, &FindDialog::findNext);
    connect(box, &FindComboBox::textChanged, this, &FindDialog::findStringChanged);
    // The signal reports only later changes, so the buttons are set once by hand for the text the
    // box starts with.
    findStringChanged(box->historyComboBox()->currentText());
}

void FindDialog::find(bool forward)
{
    const QString text = box->historyComboBox()->currentText();
    // The pattern carries the syntax, case and greediness; whole words are left to the target as a
    // separate argument.
    QRegExp pattern = QTx::searchRegExp(text, flag("Text Editor/Find/Use RegExp"), flag("Text Editor/Find/Match Case"),
                                        flag("Find/Greedy RegExp"));
    // A null target falls through to the notice, and only a text that was found enters the
    // history.
    if (target && target->findPattern(pattern, forward, flag("Text Editor/Find/Match Whole Word"))) {
        box->appendHistory();
        return;
    }
    CorvelMessageBox::ask(CorvelMessageBox::Information, QString(), QStringLiteral("String not found"),
                          QStringLiteral("Cannot find the string \"") + text + QLatin1Char('"'), 1);
}

void FindDialog::findNext()
{
    find(true);
}

void FindDialog::findPrev()
{
    find(false);
}

void FindDialog::findStringChanged(const QString &text)
{
    for (int code : {Prev, Next})
        button(code)->setEnabled(!text.isEmpty());
}
