/*
 * Builds the dock window for finding and replacing across files and turns its controls into the
 * FindParameters of a search. The Find and Replace buttons start a run while searchState is Idle
 * and stop it otherwise; replacing in open documents goes straight to their editors, other
 * replacements go through search. Changes to the find text, the replacement or the context lead to
 * updateAppearance, which enables and relabels controls, while updateTitle words the caption of
 * the foldable options. buildControls must finish before either of them runs, since both use the
 * widgets it creates.
 */
#include "FindWindow.h"
#include "FindFileReader.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <search/FindResultsWidget.h>

#include <editor/widget/CodeEdit.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/buttons/PropertyCheckBox.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/combos/SelectComboBoxText.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <gui/qtx/QTxAutoBoxLayout.h>
#include <gui/shell/PropertyAction.h>
#include <settings/EnvironmentSettings.h>

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

// A guarded pointer: it turns null by itself when the window is destroyed, so users must test it.
QPointer<FindWindow> ideFindWindow;

namespace {

// The Maximum policy keeps the label from growing beyond its size hint, which leaves spare room to
// the fields beside it. The parent owns the label.
QLabel *fittedLabel(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QLatin1String(text), parent);
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return label;
}

// "C Files|c;h" becomes "C Files (*.c *.h)", "All Files|*" becomes "All Files (*)".
QString fileTypeItem(const QString &entry)
{
    // The entry must contain a bar, which fillFileTypes checks first. For "C Files|c;h" the bar is
    // at 7 and the suffixes "c;h" split and join to "c *.h", between " (*." and ")".
    const int bar = entry.indexOf(QLatin1Char('|'));
    const QString suffixes = entry.mid(bar + 1);
    if (suffixes == QLatin1String("*"))
        return entry.left(bar) + QStringLiteral(" (*)");
    return entry.left(bar) + QStringLiteral(" (*.") +
           suffixes.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QStringLiteral(" *.")) + QLatin1Char(')');
}

} // namespace

// The order matters: parameters casts the combo box index straight to FindContext, so the captions
// must follow the order of that enumeration. The texts matter too, because contextChanged stores
// the caption itself as the setting.
const QStringList &FindWindow::contextCaptions()
{
    static const QStringList captions{"Current Document",   "All Open Documents",     "Current Project", "Entire Solution",
                                      "Single Folder Only", "Folder And Sub-folders", "All Halvane"};
    return captions;
}

FindWindow::FindWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                       const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags),
      mainWindow(qobject_cast<CorvelWindow *>(parent))
{
    // A single shot of 0 ms runs next once per start, from the event loop, so pending input such
    // as a click on Stop can be handled between steps. Each further step needs the timer started
    // again.
    stepTimer = new QTimer(this);
    stepTimer->setSingleShot(true);
    stepTimer->setInterval(0);
    connect(stepTimer, &QTimer::timeout, this, &FindWindow::next);
    buildControls();
    setFocusProxy(findCombo);
    // Called by hand to set the buttons for the initial find text, which was in place before any
    // change could be signalled.
    findStringChanged(findCombo->currentText());
    setTabOrder(findCombo, contextCombo);
    updateTitle();
    updateAppearance();
}

FindWindow::~FindWindow() = default;

// Creates the controls, restores their stored values and connects them. Signals are mostly
// connected after the initial value is set, so that restoring a setting does not count as a change
// by the user.
void FindWindow::buildControls()
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    contentLayout()->addLayout(layout);

    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    layout->addLayout(row);
    // Shared by the find box, the replace box and the "Use regexp" check box below, so the three
    // work on one setting.
    EnvironmentPropertyValue *regexpSetting = environmentSetting(QStringLiteral("Find In Files/Use RegExp"));
    findCombo = new FindComboBox(environmentSetting(QStringLiteral("Find In Files/Find History")), regexpSetting, this,
                                 false, "find-window-find-combo:flat");
    findCombo->setDescription(QStringLiteral("Find"));
    findCombo->buildRegexpMenu();
    // The slot ends in updateAppearance, which touches controls created further down; nothing may
    // change the find text before this method is done.
    connect(findCombo, &FindComboBox::textChanged, this, &FindWindow::findStringChanged);
    connect(findCombo->historyComboBox()->lineEdit(), &QLineEdit::returnPressed, this,
            &FindWindow::findStringReturnPressed);
    row->addWidget(findCombo, 100);
    row->addWidget(new QLabel(QStringLiteral("in:"), this));

    contextCombo = new CorvelComboBox(this, "find-window-look-in-combo:flat");
    contextCombo->setFocusPolicy(Qt::TabFocus);
    contextCombo->addItems(contextCaptions());
    selectComboBoxText(contextCombo, windowSettingText("Find Window/Context"), false);
    // activated reports only choices made by the user, so restoring the stored context above or
    // calling setContext does not write the setting.
    connect(contextCombo, qOverload<int>(&QComboBox::activated), this, &FindWindow::contextChanged);
    row->addWidget(contextCombo);

    findAllButton = new QToolButton(this);
    findAllButton->setObjectName(QStringLiteral("find-all"));
    findAllButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(findAllButton, &QToolButton::clicked, this, &FindWindow::findAllOrStop);
    row->addWidget(findAllButton);

    auto *options = new CorvelToolButton(this, nullptr);
    options->setToolTip(QStringLiteral("Options"));
    options->setAutoRaise(true);
    options->setIcon(catalogueIcon("Options"));
    auto *menu = new CorvelPopupMenu(options, nullptr);
    if (EnvironmentPropertyValue *flat = environmentSetting(QStringLiteral("Find In Files/Flat Output")))
        (new PropertyAction(flat, menu, nullptr))->addTo(menu);
    options->setMenu(menu);
    options->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(options);
    layout->addSpacing(3);

    disclosure = new DisclosureWidget(this, nullptr);
    disclosure->setPinned(true);
    disclosure->setRevealTooltip(QStringLiteral("Show Options"));
    disclosure->setConcealTooltip(QStringLiteral("Hide Options"));
    layout->addWidget(disclosure);
    optionsPanel = new QWidget(this);
    auto *panel = new QVBoxLayout(optionsPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(optionsPanel);
    disclosure->addWidget(optionsPanel);

    auto *replaceRow = new QHBoxLayout;
    replaceRow->setSpacing(5);
    panel->addLayout(replaceRow);
    replaceCombo = new FindComboBox(environmentSetting(QStringLiteral("Find In Files/Replace History")), regexpSetting,
                                    optionsPanel, true, "find-window-replace-combo:flat");
    replaceCombo->setDescription(QStringLiteral("Replace"));
    replaceCombo->buildCapturedTextMenu();
    connect(replaceCombo, &FindComboBox::textChanged, this, &FindWindow::replaceStringChanged);
    replaceRow->addWidget(replaceCombo, 100);
    replaceAllButton = new QToolButton(optionsPanel);
    replaceAllButton->setObjectName(QStringLiteral("replace-all"));
    replaceAllButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(replaceAllButton, &QToolButton::clicked, this, &FindWindow::replaceAllOrStop);
    replaceRow->addWidget(replaceAllButton);

    auto *box = new QTx::AutoBoxLayout(nullptr);
    box->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(box);
    folderText = fittedLabel("Folder:", optionsPanel);
    box->addWidget(folderText);
    folderCombo = new FileSelectorComboBox(1, optionsPanel, "find-window-folder-combo:flat");
    folderCombo->lineEdit()->setHintText(QStringLiteral("$(SolutionDir)"));
    folderCombo->lineEdit()->setHintShownWhileFocused(true);
    // The first entry of the folder history fills the box; with no setting or an empty history it
    // stays empty and shows the hint.
    const QStringList folders = environmentSetting(QStringLiteral("Find In Files/Folder History"))
                                    ? environmentSetting(QStringLiteral("Find In Files/Folder History"))->stringListValue()
                                    : QStringList();
    if (!folders.isEmpty())
        folderCombo->setFileName(folders.first());
    box->addWidget(folderCombo);
    box->addWidget(fittedLabel("Look in files matching:", optionsPanel));
    fileTypeCombo = new CorvelComboBox(optionsPanel, "find-window-file-match-combo:flat", true);
    // Must come before the connection below. The first item added to an empty combo box becomes
    // current and changes the edit text, and fileTypeChanged would then overwrite the stored
    // pattern before it is read.
    fillFileTypes();
    connect(fileTypeCombo, &QComboBox::editTextChanged, this, &FindWindow::fileTypeChanged);
    connect(fileTypeCombo->lineEdit(), &QLineEdit::returnPressed, this, &FindWindow::findStringReturnPressed);
    box->addWidget(fileTypeCombo);
    box->addWidget(fittedLabel("Settings:", optionsPanel));
    auto *checks = new QFrame(optionsPanel);
    auto *checkRow = new QHBoxLayout(checks);
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->setSpacing(5);
    // Makes a check box bound to one environment setting. The title follows the setting and not
    // the button, so a change made elsewhere also shows; without the setting the box is still
    // created, but nothing updates the title.
    const auto check = [&](const char *text, const char *key) {
        EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
        auto *button = new PropertyCheckBox(value, QLatin1String(text), checks);
        checkRow->addWidget(button);
        if (value)
            connect(value, &EnvironmentPropertyValue::changed, this, &FindWindow::updateTitle);
        return button;
    };
    matchCase = check("Match case", "Find In Files/Match Case");
    wholeWord = check("Whole word", "Find In Files/Match Whole Word");
    useRegexp = check("Use regexp", "Find In Files/Use RegExp");
    dependencies = check("Dependencies", "Find In Files/Search Dependencies");
    checkRow->addStretch(100);
    box->addWidget(checks);
    auto *folderGroup = new QVBoxLayout;
    folderGroup->setSpacing(2);
    panel->addLayout(folderGroup);

    refine = new SearchBox(this, "refine-results-line-edit:flat", SearchBox::ClearButton);
    refine->setHintText(QStringLiteral("Search within results"));
    refine->lineEdit()->setHintShownWhileFocused(true);
    connect(refine->lineEdit(), &QLineEdit::textChanged, this, &FindWindow::filterResults);
    layout->addWidget(refine);

    results = new FindResultsWidget(this);
    contentLayout()->addWidget(results, 100);

    // Restores the folded state before the slots are connected; the constructor calls updateTitle
    // and updateAppearance itself afterwards.
    disclosure->setPropertyValue(environmentSetting(QStringLiteral("Find Window/Show Options")));
    connect(disclosure, &DisclosureWidget::revealed, this, &FindWindow::optionsRevealed);
    connect(disclosure, &DisclosureWidget::concealed, this, &FindWindow::optionsConcealed);
}

void FindWindow::fillFileTypes()
{
    // Entries without a bar have no suffix part for fileTypeItem to convert and are left out.
    for (const QString &entry : FileTypeFilters::instance().filters())
        if (entry.contains(QLatin1Char('|')))
            fileTypeCombo->addItem(fileTypeItem(entry));
    // An empty pattern is kept as the empty edit text, which searches every file: the first listed
    // type would otherwise narrow the searches of a fresh installation.
    const QString stored = windowSettingText("Find Window/File Type");
    if (stored.isEmpty())
        fileTypeCombo->setEditText(stored);
    else
        selectComboBoxText(fileTypeCombo, stored, true);
}

QString FindWindow::defaultDockSite(const QString &)
{
    return QStringLiteral("DockLeftMiddle");
}

void FindWindow::locateNext()
{
    results->locateNext();
}

void FindWindow::locatePrevious()
{
    results->locatePrevious();
}

// Copies the state of the controls into the given parameters. Flags are only added, never cleared,
// so callers pass a freshly constructed object.
void FindWindow::parameters(FindParameters &filled) const
{
    filled.context = FindParameters::FindContext(contextCombo->currentIndex());
    filled.findText = findCombo->currentText();
    filled.replaceText = replaceCombo->currentText();
    if (useRegexp->isChecked())
        filled.flags |= SearchRegularExpression;
    if (matchCase->isChecked())
        filled.flags |= SearchMatchCase;
    if (wholeWord->isChecked())
        filled.flags |= SearchWholeWord;
    if (dependencies->isChecked())
        filled.flags |= SearchDependencies;
    filled.fileTypes = fileTypeCombo->currentText();
    filled.folder = folderCombo->fileName();
    // The same folder the empty box displays as its hint, so what the user sees is what is
    // searched.
    if (filled.folder.isEmpty())
        filled.folder = QStringLiteral("$(SolutionDir)");
}

void FindWindow::setFindText(const QString &text)
{
    findCombo->setText(text);
}

// Setting the index in code does not emit activated, so contextChanged does not run: the
// appearance is refreshed here and the stored context stays as it was.
void FindWindow::setContext(int index)
{
    contextCombo->setCurrentIndex(index);
    updateAppearance();
}

// One button serves both purposes, matching the "Stop" caption that updateAppearance gives it
// while a find runs.
void FindWindow::findAllOrStop()
{
    if (searchState != Idle)
        stopFind();
    else
        findAll();
}

void FindWindow::findAll()
{
    FindParameters filled;
    parameters(filled);
    search(filled, 0);
}

void FindWindow::replaceAllOrStop()
{
    if (searchState != Idle)
        stopFind();
    else
        replaceAll();
}

// Replaces in one of two ways, depending on the context. Open documents are changed in their
// editors at once, without a search run; the other contexts go through search, with 1 where
// findAll passes 0.
void FindWindow::replaceAll()
{
    FindParameters filled;
    parameters(filled);
    if (filled.context != FindParameters::CurrentDocument && filled.context != FindParameters::AllOpenDocuments) {
        search(filled, 1);
        return;
    }
    // The histories are saved before the window check, so the texts are kept even when there is no
    // main window to replace in.
    saveHistories();
    if (!mainWindow)
        return;
    if (filled.context == FindParameters::CurrentDocument) {
        if (CodeEdit *edit = mainWindow->currentCodeEdit(1))
            edit->replaceAll(filled);
        return;
    }
    // Each editor gets the same parameters and does its own replacing; the file type pattern is
    // not consulted here to choose among them.
    for (CodeEdit *edit : mainWindow->codeEdits())
        edit->replaceAll(filled);
}

void FindWindow::findStringChanged(const QString &)
{
    updateAppearance();
}

// Return in the find box or in the file pattern box starts a search, as a click on Find would.
void FindWindow::findStringReturnPressed()
{
    if (findAllButton->isVisible())
        findAll();
}

void FindWindow::replaceStringChanged(const QString &)
{
    updateAppearance();
}

void FindWindow::refineResultsConcealed()
{
    filterResults();
}

// Selecting the old text lets typing replace it, while the filter applies again at once for as
// long as it is kept.
void FindWindow::refineResultsRevealed()
{
    refine->lineEdit()->setFocus(Qt::OtherFocusReason);
    refine->lineEdit()->selectAll();
    filterResults();
}

// Splits the text at spaces into words and has the results list filter by them; extra spaces add
// no empty words. The badge shows the count, and an empty text clears it.
void FindWindow::filterResults()
{
    const QString text = refine->lineEdit()->text();
    const int visible = results->filter(text.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    if (text.isEmpty())
        refine->setBadgeText(QString());
    else if (visible < 1)
        refine->setBadgeText(QStringLiteral("No match"), FillStyle(3841));
    else if (visible == 1)
        refine->setBadgeText(QStringLiteral("1 submatch"));
    else
        refine->setBadgeText(QStringLiteral("%1 submatches").arg(visible));
    // What the filter hides: with 10 matches and 3 visible the badge reads "3 submatches" and
    // filteredOut is 7. It must be set before updateStatus runs.
    filteredOut = matchCount - visible;
    updateStatus();
}

// Words the caption beside the fold control. Unfolded, it labels the replace box, the first row of
// the panel; folded, it sums up the options that are now out of sight.
void FindWindow::updateTitle()
{
    if (!disclosure->isConcealed()) {
        disclosure->setText(QStringLiteral("Replace with:"));
        return;
    }
    FindParameters options;
    // The flags come from the stored settings, not from the check boxes; without settings they
    // keep the defaults of FindParameters.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        settings->findInFilesParameters(options);
    QString summary = QTx::searchFlagsDescription(options.flags);
    const QString patterns = includePatterns();
    // The comma appears only between two non-empty parts: with no flags described, a pattern "*.c"
    // gives "Additional options: *.c".
    if (!patterns.isEmpty())
        summary += (summary.isEmpty() ? QString() : QStringLiteral(", ")) + patterns;
    disclosure->setText(summary.isEmpty() ? QStringLiteral("Additional options")
                                          : QStringLiteral("Additional options: ") + summary);
}

// Derives the look of the buttons and fields from searchState, the texts and the context. It keeps
// nothing of its own, so it may be called at any time after buildControls, and must be called
// after each change of state.
void FindWindow::updateAppearance()
{
    const bool idle = searchState == Idle;
    const auto show = [](QToolButton *button, const QIcon &icon, const QString &text, bool enabled) {
        button->setIcon(icon);
        button->setText(text);
        button->setToolTip(text);
        button->setEnabled(enabled);
    };
    const QString findText = findCombo->currentText();
    const int context = contextCombo->currentIndex();
    // During a run the button that started it becomes Stop and the other is only disabled, keeping
    // its icon and text. The Idle branch sets both in full, which undoes either case.
    if (searchState == Finding) {
        show(findAllButton, catalogueIcon("DebugStop"), QStringLiteral("Stop"), true);
        replaceAllButton->setEnabled(false);
    } else if (searchState == Replacing) {
        show(replaceAllButton, catalogueIcon("DebugStop"), QStringLiteral("Stop"), true);
        findAllButton->setEnabled(false);
    } else {
        show(findAllButton, catalogueIcon("Locate"), QStringLiteral("Find"), !findText.isEmpty());
        // An empty replacement would delete every match: the window never offers that.
        show(replaceAllButton, QIcon(), QStringLiteral("Replace"),
             !findText.isEmpty() && !replaceCombo->currentText().isEmpty() && context != FindParameters::AllHalvane);
    }
    // Fields that feed parameters are locked during a run. This also disables the two boxes whose
    // Return key calls findAll.
    for (QWidget *control : std::initializer_list<QWidget *>{findCombo, replaceCombo, fileTypeCombo, folderCombo,
                                                             useRegexp, matchCase, wholeWord, dependencies})
        control->setEnabled(idle);
    const bool folderShown = context != FindParameters::AllOpenDocuments && context != FindParameters::CurrentProject &&
                             context != FindParameters::EntireSolution;
    folderText->setVisible(folderShown);
    folderCombo->setVisible(folderShown);
}

// Stores the caption, not the index; the next window finds its context again by that text.
void FindWindow::contextChanged()
{
    if (EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Find Window/Context")))
        value->setValue(contextCombo->currentText());
    updateAppearance();
}

// Runs on each edit of the pattern, typed or picked, and stores an empty one too, which
// fillFileTypes restores as empty.
void FindWindow::fileTypeChanged()
{
    if (EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Find Window/File Type")))
        value->setValue(fileTypeCombo->currentText());
}

// The title depends on the folded state, so both this slot and optionsConcealed have to renew it.
void FindWindow::optionsRevealed()
{
    updateAppearance();
    updateTitle();
}

void FindWindow::optionsConcealed()
{
    updateAppearance();
    updateTitle();
}
