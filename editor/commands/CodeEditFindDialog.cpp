#include "CodeEditFindDialog.h"

#include <widget/CodeEdit.h>

#include <gui/actions/GuiSettings.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <settings/EnvironmentPropertyValue.h>

#include <base/core/SearchExpressions.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QString optionsTitle = QStringLiteral("Fin&d options:");
} // namespace

CodeEditFindDialog::CodeEditFindDialog(CodeEdit *editor, bool replaceMode)
    : CorvelDialog(editor, "find-dialog", true, nullptr, QSize(),
                   Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      editor(editor)
{
    const bool severalLines = editor->hasSelection() && editor->anchor[0].line != editor->anchor[1].line;
    setWindowTitle(!replaceMode ? QStringLiteral("Find")
                                : severalLines ? QStringLiteral("Replace in Selection") : QStringLiteral("Replace"));
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(10, 10, 10, 10);

    auto *findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setObjectName(QStringLiteral("code-edit-find-dialog-find-label"));
    findCombo = new FindStringComboBox(this, "code-edit-find-dialog-find-combo:flat");
    findCombo->setObjectName(QStringLiteral("code-edit-find-dialog-find-combo:flat"));
    findCombo->setFixedWidth(360);
    findLabel->setBuddy(findCombo->historyComboBox());
    layout->addWidget(findLabel);
    layout->addWidget(findCombo);
    connect(findCombo, &FindComboBox::textChanged, this, &CodeEditFindDialog::searchStringChanged);
    bool fromWord = false;
    const QString start = severalLines ? QString() : editor->searchText(fromWord);
    if (!start.isEmpty())
        findCombo->historyComboBox()->setEditText(start);
    // Typing then replaces the offered text rather than extending it.
    findCombo->selectAll();

    if (replaceMode) {
        layout->addSpacing(5);
        auto *replaceLabel = new QLabel(QStringLiteral("R&eplace with:"), this);
        replaceLabel->setObjectName(QStringLiteral("code-Edit-find-dialog-replace-label"));
        replaceCombo = new ReplaceStringComboBox(this, "code-edit-find-dialog-replace-combo:flat");
        replaceCombo->setObjectName(QStringLiteral("code-edit-find-dialog-replace-combo:flat"));
        replaceCombo->setFixedWidth(360);
        replaceLabel->setBuddy(replaceCombo->historyComboBox());
        layout->addWidget(replaceLabel);
        layout->addWidget(replaceCombo);
    }

    layout->addSpacing(10);
    // The dialog's own extension panel, so the dialog keeps a size for each state of it.
    options = extensionPanel();
    options->disclosureWidget()->setPinned(true);
    options->extensionLayout()->setSpacing(0);
    options->extensionLayout()->setContentsMargins(2, 2, 2, 2);
    options->disclosureWidget()->setPropertyValue(environmentSetting(QStringLiteral("Text Editor/Find/Show Options")));
    layout->addWidget(options);
    addOption(QStringLiteral("Match &whole word only"), "Text Editor/Find/Match Whole Word");
    addOption(QStringLiteral("Match &case"), "Text Editor/Find/Match Case");
    addOption(QStringLiteral("Re&gular expression"), "Text Editor/Find/Use RegExp");
    if (replaceMode && editor->hasSelection()) {
        inSelection = new QCheckBox(QStringLiteral("Replace in &selection"), options->extension());
        inSelection->setChecked(severalLines);
        options->extensionLayout()->addWidget(inSelection);
        connect(inSelection, &QCheckBox::toggled, this, &CodeEditFindDialog::updateButtons);
        connect(inSelection, &QCheckBox::toggled, this, &CodeEditFindDialog::updateOptionsTitle);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(11, 11, 11, 11);
    buttons->setSpacing(8);
    const auto addButton = [this, buttons](const QString &text, const char *name, void (CodeEditFindDialog::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    if (replaceMode) {
        addButton(QStringLiteral("Replace &All"), "find-dialog-replace-all", &CodeEditFindDialog::replaceAllClicked);
    } else {
        // The history first: the marks are made from its newest entry, the text just typed.
        connect(addButton(QStringLiteral("&Mark All"), "Mark All", &CodeEditFindDialog::appendHistory),
                &QPushButton::clicked, this, &CodeEditFindDialog::markAllClicked);
    }
    buttons->addStretch();
    addButton(QStringLiteral("< &Prev"), "find-dialog-prev", &CodeEditFindDialog::findPrevClicked);
    addButton(QStringLiteral("&Next >"), "find-dialog-find", &CodeEditFindDialog::findNextClicked)->setDefault(true);
    if (replaceMode)
        addButton(QStringLiteral("&Replace"), "find-dialog-replace", &CodeEditFindDialog::replaceClicked);
    layout->addLayout(buttons);
    updateOptionsTitle();
    updateButtons();
}

QCheckBox *CodeEditFindDialog::addOption(const QString &text, const char *key)
{
    auto *box = new QCheckBox(text, options->extension());
    EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    box->setChecked(value && value->boolValue());
    connect(box, &QCheckBox::toggled, this, [this, value](bool on) {
        if (value)
            value->setValue(on);
        updateOptionsTitle();
    });
    options->extensionLayout()->addWidget(box);
    return box;
}

bool CodeEditFindDialog::replaceInSelection() const
{
    return inSelection && inSelection->isChecked();
}

QString CodeEditFindDialog::findText() const
{
    return findCombo->historyComboBox()->currentText();
}

QString CodeEditFindDialog::replaceText() const
{
    return replaceCombo ? replaceCombo->historyComboBox()->currentText() : QString();
}

QPushButton *CodeEditFindDialog::button(const char *name) const
{
    return findChild<QPushButton *>(QLatin1String(name));
}

void CodeEditFindDialog::appendHistory()
{
    findCombo->appendHistory();
    if (replaceCombo)
        replaceCombo->appendHistory();
}

void CodeEditFindDialog::findNextClicked()
{
    appendHistory();
    update();
    emit findNext();
}

void CodeEditFindDialog::findPrevClicked()
{
    appendHistory();
    update();
    emit findPrev();
}

void CodeEditFindDialog::replaceClicked()
{
    appendHistory();
    update();
    emit replace();
}

void CodeEditFindDialog::replaceAllClicked()
{
    appendHistory();
    update();
    editor->replaceInSelection = replaceInSelection();
    emit replaceAll();
    editor->replaceInSelection = false;
}

void CodeEditFindDialog::markAllClicked()
{
    update();
    emit markAll();
}

void CodeEditFindDialog::searchStringChanged(const QString &)
{
    if (!editor)
        return;
    if (replaceInSelection())
        if (QPushButton *all = button("find-dialog-replace-all"))
            all->setDefault(true);
    updateButtons();
}

void CodeEditFindDialog::update()
{
    searchStringChanged(findText());
}

void CodeEditFindDialog::modeChanged()
{
    update();
}

void CodeEditFindDialog::updateButtons()
{
    const bool hasText = !findText().isEmpty();
    const bool editable = editor->readOnly == CodeEdit::Writable || editor->editAnyway;
    const bool selectionOnly = replaceInSelection();
    // Within the selection only replacing all of it makes sense.
    for (const char *name : {"find-dialog-prev", "find-dialog-find", "Mark All"})
        if (QPushButton *b = button(name))
            b->setEnabled(hasText && !selectionOnly);
    if (QPushButton *b = button("find-dialog-replace"))
        b->setEnabled(hasText && editable && !selectionOnly);
    if (QPushButton *b = button("find-dialog-replace-all"))
        b->setEnabled(hasText && editable);
}

void CodeEditFindDialog::toggleExtension()
{
    CorvelDialog::toggleExtension();
    updateOptionsTitle();
}

void CodeEditFindDialog::updateOptionsTitle()
{
    QString title = optionsTitle;
    if (options->disclosureWidget()->isConcealed()) {
        FindParameters parameters;
        editor->currentFindParameters(parameters);
        QString summary = QTx::searchFlagsDescription(parameters.flags);
        if (replaceInSelection())
            summary += QStringLiteral(", in selection");
        title += QLatin1Char(' ') + summary;
    }
    options->disclosureWidget()->setText(title);
}
