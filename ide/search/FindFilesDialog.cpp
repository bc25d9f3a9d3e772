/*
 * Builds the find dialog on the IDE's stored settings and turns an accepted dialog into one
 * FindParameters request. The find box, the file types and the check boxes are given the setting
 * objects themselves, so accept() reads the option flags from the settings and not from the check
 * boxes. The scope is handled by hand: the constructor loads it by caption and accept() writes it
 * back. Picking a scope opens or closes the options panel, and toggling the panel or an option
 * refreshes its title.
 */
#include "FindFilesDialog.h"

#include <find/FindWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/core/FindParameters.h>
#include <gui/buttons/PropertyCheckBox.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/labels/TitleLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/EnvironmentSettings.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Read by the constructor and written by accept(). The value is the caption of the scope, not its
// index.
const char contextKey[] = "Find In Files/Context";

QLabel *namedLabel(const char *text, const char *name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Modal from the start: the main window shows it before running it, and a dialog shown modeless
// stays modeless through exec().
FindFilesDialog::FindFilesDialog(QWidget *parent) : CorvelDialog(parent, nullptr, true, nullptr, QSize())
{
    setWindowTitle(QStringLiteral("Find in Files"));
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(10, 10, 10, 10);
    box = new FindComboBox(environmentSetting(QStringLiteral("Find In Files/Find History")),
                           environmentSetting(QStringLiteral("Find In Files/Use RegExp")), mainFrame(), false,
                           "find-in-files-dialog-find-string:flat");
    box->buildRegexpMenu();
    box->setFixedWidth(360);
    layout->addWidget(namedLabel("Fi&nd what:", "find-in-files-dialog-find-label", box->historyComboBox(), mainFrame()));
    layout->addWidget(box);
    connect(box, &FindComboBox::textChanged, this, &FindFilesDialog::findTextChanged);
    layout->addSpacing(5);

    context = new CorvelComboBox(mainFrame(), "find-in-files-dialog-find-context:flat");
    EnvironmentPropertyValue *contextValue = environmentSetting(QLatin1String(contextKey));
    // The setting's choices: the scopes but the IDE-wide one.
    context->addItems(FindWindow::contextCaptions().mid(0, FindParameters::AllHalvane));
    // A stored caption has to match an entry as a whole to select it. With no setting or an empty
    // one, the combo box keeps its initial entry.
    if (contextValue && !contextValue->effectiveValue().isEmpty()) {
        const int current = context->findText(contextValue->effectiveValue(), Qt::MatchExactly);
        if (current >= 0)
            context->setCurrentIndex(current);
        else
            context->setItemText(context->currentIndex(), contextValue->effectiveValue());
    }
    layout->addWidget(namedLabel("&Search In:", "find-in-files-dialog-find-label", context, mainFrame()));
    layout->addWidget(context);
    // activated fires for the user's choices but not for setCurrentIndex(), so the constructor
    // calls contextChanged() itself further down.
    connect(context, qOverload<int>(&QComboBox::activated), this, &FindFilesDialog::contextChanged);
    layout->addSpacing(10);

    DisclosurePanel *options = extensionPanel();
    options->extensionLayout()->setSpacing(0);
    options->extensionLayout()->setContentsMargins(2, 2, 2, 2);
    options->disclosureWidget()->setPinned(true);
    // The title lines up with the labels above it.
    options->disclosureWidget()->label()->setIndent(0);
    layout->addWidget(options);
    QWidget *extension = options->extension();
    QBoxLayout *inside = options->extensionLayout();
    inside->addSpacing(10);
    folder = new FileSelectorComboBox(1, extension, "find-in-files-dialog-folder:flat");
    // The hint shows the folder that accept() puts in for an empty field, so the two texts have to
    // stay equal.
    folder->lineEdit()->setHintText(QStringLiteral("$(SolutionDir)"));
    folder->lineEdit()->setHintShownWhileFocused(true);
    inside->addWidget(namedLabel("In f&older:", "find-in-files-dialog-folder-label", folder->lineEdit(), extension));
    inside->addWidget(folder);
    inside->addSpacing(5);
    fileTypes = new PropertyHistoryComboBox(environmentSetting(QStringLiteral("Find In Files/File Type")), extension,
                                            false, "find-in-files-dialog-file-types:flat");
    inside->addWidget(
        namedLabel("Look in files matching:", "find-in-files-dialog-files-label", fileTypes, extension));
    inside->addWidget(fileTypes);
    inside->addSpacing(10);
    inside->addWidget(new QLabel(QStringLiteral("Using options:"), extension));
    // Each check box works on its setting directly. "Use RegExp" is the setting the find box was
    // given too, so both act on one value. A setting that is not found still gets its check box,
    // but no connection to the title.
    for (const auto &option : {std::pair<const char *, const char *>{"Match &case", "Find In Files/Match Case"},
                               {"Match &whole word only", "Find In Files/Match Whole Word"},
                               {"Regular &expression", "Find In Files/Use RegExp"},
                               {"Search &dependencies", "Find In Files/Search Dependencies"}}) {
        EnvironmentPropertyValue *value = environmentSetting(QLatin1String(option.second));
        inside->addWidget(new PropertyCheckBox(value, QLatin1String(option.first), extension));
        if (value)
            connect(value, &EnvironmentPropertyValue::changed, this, &FindFilesDialog::updateTitle);
    }

    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked);
    button(Ok)->setText(QStringLiteral("&Find"));
    // The handlers run once by hand for the initial values. This has to follow addButtons(),
    // because findTextChanged() uses the Ok button.
    findTextChanged(box->currentText());
    contextChanged();
    updateTitle();
    box->setFocus(Qt::OtherFocusReason);
    // Bound last, so that contextChanged() has opened or closed the panel before the stored state
    // is attached.
    options->disclosureWidget()->setPropertyValue(environmentSetting(QStringLiteral("Find In Files/Show Options")));
}

void FindFilesDialog::accept()
{
    // The base class accepts whatever the text is. With an empty text no search follows, and
    // neither the scope setting nor the file type history is touched.
    CorvelDialog::accept();
    const QString text = box->currentText();
    if (text.isEmpty())
        return;
    FindParameters request;
    // The index serves as the enum value, so the captions have to stand in the order of
    // FindContext, starting at 0.
    request.context = FindParameters::FindContext(context->currentIndex());
    const struct {
        const char *key;
        int flag;
    } options[] = {{"Find In Files/Use RegExp", SearchRegularExpression},
                   {"Find In Files/Match Case", SearchMatchCase},
                   {"Find In Files/Match Whole Word", SearchWholeWord},
                   {"Find In Files/Search Dependencies", SearchDependencies}};
    // With match case and whole word on, SearchMatchCase and SearchWholeWord are added to the
    // flags a new FindParameters starts with.
    for (const auto &option : options)
        if (windowSettingOn(option.key))
            request.flags |= option.flag;
    request.findText = text;
    request.fileTypes = fileTypes->currentText();
    request.folder = folder->fileName();
    if (request.folder.isEmpty())
        request.folder = QStringLiteral("$(SolutionDir)");
    // Without a find window the search is skipped, but the scope and the file types are still
    // remembered.
    if (ideFindWindow)
        ideFindWindow->search(request, 0);
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(contextKey)))
        value->setValue(context->currentText());
    fileTypes->appendHistory();
}

void FindFilesDialog::contextChanged()
{
    const int index = context->currentIndex();
    DisclosureWidget *disclosure = extensionPanel()->disclosureWidget();
    // activated also fires when the current entry is picked again, so every pick overrides a panel
    // the user opened or closed by hand.
    if (index == FindParameters::SingleFolderOnly || index == FindParameters::FolderAndSubfolders)
        disclosure->reveal();
    else
        disclosure->conceal();
}

void FindFilesDialog::updateTitle()
{
    DisclosureWidget *disclosure = extensionPanel()->disclosureWidget();
    QString title = QStringLiteral("Fin&d options:");
    // While the panel is closed its check boxes are out of sight, so the title describes the
    // options in words. Without settings it describes the defaults of FindParameters.
    if (disclosure->isConcealed()) {
        FindParameters options;
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            settings->findInFilesParameters(options);
        title += QLatin1Char(' ') + QTx::searchFlagsDescription(options.flags);
    }
    disclosure->setText(title);
}

void FindFilesDialog::toggleExtension()
{
    // The base class toggles first, because updateTitle() asks whether the panel is concealed.
    CorvelDialog::toggleExtension();
    updateTitle();
}

void FindFilesDialog::findTextChanged(const QString &text)
{
    // Only the button is guarded here; accept() is a slot that can be called without it and tests
    // the text again.
    button(Ok)->setEnabled(!text.isEmpty());
}

void FindFilesDialog::setFindText(const QString &text)
{
    box->setText(text);
}

void FindFilesDialog::focusFindText()
{
    activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}
