/*
 * Runs the new-project wizard: it turns the template nodes into entries, lists them grouped and
 * filtered, and makes a project from the chosen one. The constructor fills the entries; refresh()
 * rebuilds the rows from them after a search, a header click or the choice of solution, and
 * itemTemplates leads from a row back to its entry. Next on the template page makes the project in
 * the model at once, so that the pages after it can ask about its settings, files and
 * configurations. Going back to the template page or cancelling therefore removes it again, while
 * accept() applies the choices, shows the result and saves the solution.
 */
#include "NewProjectDialog.h"
#include "FolderCheckListItem.h"
#include "NewProjectItem.h"
#include "NewProjectTemplate.h"

#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/xml/XMLElement.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/PropertiesChooserDialog.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/CompanyLogoListViewItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/packages/PackageSystem.h>
#include <gui/q3/Q3CheckListItem.h>
#include <gui/q3/Q3Header.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/templates/ProjectTemplateNodeList.h>
#include <project/templates/ProjectTemplates.h>
#include <project/diagnostics/Bookmark.h>
#include <projectexplorer/NameLocationRows.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kGeneric = QStringLiteral("Generic");
const QString kStandardProjects = QStringLiteral("(Standard Projects)");

// A null element gives an empty string, so populateTemplates() can ask a node's parent without
// testing it.
QString attributeText(const XMLElement *element, const char *name)
{
    return element ? QString::fromUtf8(element->attribute(name)) : QString();
}

// A number written as C writes it: decimal, octal with a leading 0, hexadecimal with 0x.
long cNumber(const QString &text)
{
    // Base 0 lets the prefix decide: "10" gives 10, "010" gives 8 and "0x10" gives 16. Text that
    // does not start with a number gives 0.
    return std::strtol(text.toLatin1().constData(), nullptr, 0);
}

// The index in the table is the rank: "Library" gives 2, and a type outside the table gives 7.
int rankOfType(const QString &type)
{
    static const char *const kTypes[] = {"Executable", "Externally Built Executable", "Library", "Object file",
                                         "Preprocess", "Staging", "Combining"};
    for (int i = 0; i < int(sizeof kTypes / sizeof *kTypes); ++i)
        if (type == QLatin1String(kTypes[i]))
            return i;
    // Other types follow the known ones.
    return int(sizeof kTypes / sizeof *kTypes);
}

// Changes a copy, so the entry keeps its own spelling: "AB_EK1" becomes "AB-EK1". Rows and group
// names both go through here and so spell a board alike.
QString boardText(const QString &board)
{
    return QString(board).replace(QLatin1String("_EK"), QLatin1String("-EK"));
}

void critical(const QString &text)
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QString::fromLatin1(corvelName()), QString(), text, 1);
}

// The wizard's forward arrow, in the same forms and size as its back arrow.
QToolButton *choiceButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(text);
    setThreeFormIcon(button, catalogueIcon("WizardNext"), QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedHeight(50);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

// A page of the created project's choices: a label over a check list.
CorvelListView *addCheckListPage(QWidget *parent, const QString &label, QWidget **page)
{
    *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(*page);
    layout->setSpacing(2);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *caption = new QLabel(label, *page);
    auto *list = new CorvelListView(*page);
    // The buddy makes the label's & shortcut move the focus to the list.
    caption->setBuddy(list);
    layout->addWidget(caption);
    layout->addWidget(list, 100);
    return list;
}

// A dynamic folder of the template: the folder picture with the refresh mark at its bottom left.
QPixmap dynamicFolderPixmap()
{
    QPixmap pixmap = catalogueIcon("ExplorerFolder").pixmap(16, 16);
    QPainter painter(&pixmap);
    // In a 16-pixel picture the 8-pixel mark starts at y = 8 and so ends at the lower edge.
    painter.drawPixmap(0, pixmap.height() / 2, catalogueIcon("AutoRefresh").pixmap(8, 8));
    return pixmap;
}

// Serves when there is no main window to lend its macros. The static object is made at the first
// call and outlives the dialog, so the templates may hold on to the pointer.
SystemMacros *fallbackMacros()
{
    static SystemMacros macros;
    return &macros;
}
} // namespace

// Mode 2 starts on the page that asks where the project goes and leaves newSolution to its two
// buttons. Mode 0 goes straight to the templates for a new solution, and any other mode goes there
// to add to the given solution.
NewProjectDialog::NewProjectDialog(QWidget *parent, ProjectElement *solution, int mode)
    : CorvelWizard(parent, "New Project", true, "New Project Dialog", QSize(850, 600)), solution(solution)
{
    setCaption(QStringLiteral("New Project"));
    buildChoicePage();
    buildTemplatePage();
    searchBox->lineEdit()->setFocus();

    // Has to exist before populateTemplates(), which reads its nodes and hands it to each entry.
    templates = std::make_unique<ProjectTemplates>(corvelWindow ? corvelWindow->systemMacros() : fallbackMacros(),
                                                   corvelWindow ? corvelWindow->projectTemplates() : QString());
    populateTemplates();
    // Groups by column 0 and runs the first refresh(), which needs the list, the search box and
    // the name and location fields to be built.
    projectHeaderClicked(0);

    addPage(choicePage, QStringLiteral("Create new project"));
    addPage(templatePage, QStringLiteral("Select new project template"));
    // The choice page is left through its own two buttons, which call next() themselves, so the
    // wizard's buttons stay off here.
    setNextEnabled(choicePage, false);
    setBackEnabled(choicePage, false);
    setFinishEnabled(choicePage, false);
    setBackEnabled(templatePage, mode == 2);
    // Gives the wizard a page after the template page before the real ones exist.
    // projectCurrentChanged() marks it appropriate for an entry with a template, and
    // validateAndCreateProject() deletes it before adding the pages that the entry needs.
    blankPage = new QWidget(this);
    addPage(blankPage, QString());
    setAppropriate(blankPage, false);

    if (mode == 2) {
        showPage(choicePage);
        return;
    }
    newSolution = mode == 0;
    if (newSolution)
        addEmptySolutionTemplate();
    showPage(templatePage);
}

// Defaulted here, where NewProjectTemplate and ProjectTemplates are complete types, as their
// owning pointers need in order to delete them.
NewProjectDialog::~NewProjectDialog() = default;

void NewProjectDialog::buildChoicePage()
{
    choicePage = new QFrame(this);
    auto *layout = new QVBoxLayout(choicePage);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *question = new QLabel(QStringLiteral("Where do you want to create the new project?"), choicePage);
    QFont font = question->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    question->setFont(font);
    newSolutionButton = choiceButton(choicePage, QStringLiteral("&Create the project in a new solution"));
    addToSolutionButton = choiceButton(choicePage, QStringLiteral("&Add the project to the current solution"));
    connect(newSolutionButton, &QToolButton::clicked, this, &NewProjectDialog::newSolutionButtonClicked);
    connect(addToSolutionButton, &QToolButton::clicked, this, &NewProjectDialog::addToSolutionButtonClicked);
    // Together with the stretch of 100 at the end, this puts a third of the spare height above the
    // question and two thirds below the buttons.
    layout->addStretch(50);
    layout->addWidget(question);
    layout->addSpacing(20);
    layout->addWidget(newSolutionButton);
    layout->addSpacing(20);
    layout->addWidget(addToSolutionButton);
    layout->addStretch(100);
}

void NewProjectDialog::buildTemplatePage()
{
    searchBox = new SearchBox(this, "new-project-search-box", SearchBox::ClearButton);
    searchBox->setFixedWidth(220);
    searchBox->setHintText(QStringLiteral("Search Projects"));
    searchBox->lineEdit()->setHintShownWhileFocused(true);
    // The search box sits in the wizard's header, outside the pages, which is why showPage() has
    // to hide it whenever another page than the template page comes up.
    addHeaderWidget(searchBox);
    connect(searchBox->lineEdit(), &QLineEdit::textChanged, this, &NewProjectDialog::searchStringChanged);

    templatePage = new QFrame(this);
    auto *layout = new QVBoxLayout(templatePage);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *packageRow = new QHBoxLayout;
    auto *info = new QLabel(templatePage);
    info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    auto *packages = new QLabel(
        QStringLiteral("<font size='+1'>&nbsp;<b>Don't see your device or board?  Use the <a href='open-package-manager' "
                       "title='Open Package Manager Dialog'>Package Manager</a> to install packages</font></b>"),
        templatePage);
    // QLabel does not follow the link by itself here but emits linkActivated, and
    // openPackageManager() takes no notice of the link's target.
    connect(packages, &QLabel::linkActivated, this, &NewProjectDialog::openPackageManager);
    packageRow->addWidget(info);
    packageRow->addWidget(packages);
    packageRow->addStretch(1);
    layout->addLayout(packageRow);
    layout->addSpacing(10);

    templateList = new CorvelListView(templatePage, "new-project-listview", {}, CorvelListView::BoxFrame);
    for (const char *column : {"Description", "Manufacturer", "Board"})
        templateList->addColumn(QLatin1String(column));
    templateList->setSorting(0, true);
    templateList->setShowSortIndicator(false);
    templateList->header()->setClickEnabled(true);
    templateList->header()->setStretchEnabled(true, 0);
    templateList->setTreeStepSize(40);
    templateList->setAllColumnsShowFocus(true);
    templateList->setVScrollBarMode(Q3ScrollView::AlwaysOn);
    // A click on a header regroups the rows by that column; the sorting itself stays on column 0.
    connect(templateList->header(), &Q3Header::clicked, this, &NewProjectDialog::projectHeaderClicked);
    // The string form is checked at run time only: after a rename of the slot this still compiles,
    // and the connection fails with a mere warning. The slot drops the row passed by the signal
    // and asks currentEntry() instead.
    connect(templateList, SIGNAL(currentChanged(Q3ListViewItem *)), this, SLOT(projectCurrentChanged()));
    searchBox->setKeyTarget(templateList, false);
    layout->addWidget(templateList, 100);
    layout->addSpacing(10);

    const NameLocationRows rows{"new-project-name:flat", "new-project-name-validator",
                                QStringLiteral("Enter Project Name"), QStringLiteral("Enter Project Location")};
    // Fills the four members passed to it, so the connections below have to come after it.
    rows.addTo(layout, templatePage, nameLabel, nameEdit, locationLabel, locationBox);
    // For a new solution the proposed location follows the name as it is typed, until the location
    // itself is edited.
    connect(nameEdit, &QLineEdit::textChanged, this, &NewProjectDialog::projectCurrentChanged);
    connect(locationBox->lineEdit(), &QLineEdit::textChanged, this, &NewProjectDialog::projectCurrentChanged);
}

// The entries ---------------------------------------------------------------------------------------------

void NewProjectDialog::populateTemplates()
{
    // Makes an entry whatever its target is, because the choice between a new and the current
    // solution may come later; refresh() filters by target.
    for (const auto &node : templates->projectTemplates().nodes()) {
        XMLElement *element = node->element;
        const QString caption = attributeText(element, "caption");
        const QString type = attributeText(element, "type");
        const QString name = attributeText(element, "name");
        const QString templateName = attributeText(element, "template_name");
        const QString defaultName = attributeText(element, "default_project_name");
        // The presence of the hidden attribute is enough: hidden="0" hides a template as well.
        if ((corvelWindow && corvelWindow->vetoTemplate(name, type, templateName)) || element->hasAttribute("hidden"))
            continue;
        const QString description = attributeText(element, "description");
        PackageSystemPackageInfo *package = nullptr;
        // The package name stands on the element above the template. Without such an element or
        // name, the entry's package stays null.
        auto *parent = dynamic_cast<XMLElement *>(element->parent);
        const QString packageName = attributeText(parent, "package_name");
        if (!packageName.isEmpty())
            package = PackageSystem::instance().findPackage(packageName);
        const bool ordered = element->hasAttribute("order");
        // An order attribute takes the place of the type's rank, on the same scale: order="0x2"
        // puts a template level with the "Library" type.
        const int rank = ordered ? int(cNumber(attributeText(element, "order"))) : rankOfType(type);
        const unsigned target =
            element->hasAttribute("template_target") ? ProjectTemplateNodeList::targetOf(element) : 8u;

        QString cpu, cpuManufacturer, board, manufacturer;
        // A caption marks a standard project: its CPU and board attributes are not read, the type
        // becomes its name, and it is grouped under Generic.
        if (!caption.isEmpty()) {
            cpu = type;
            cpuManufacturer = manufacturer = kGeneric;
            board = kStandardProjects;
        } else {
            const QString genericName = attributeText(element, "cpu_generic_name");
            cpu = attributeText(element, "cpu_name");
            // The generic name helps out when cpu_name is missing. A template with neither is left
            // out of the list.
            if (cpu.isEmpty())
                cpu = genericName;
            if (cpu.isEmpty())
                continue;
            cpuManufacturer = attributeText(element, "cpu_manufacturer");
            board = attributeText(element, "board_name");
            manufacturer = attributeText(element, "board_manufacturer");
            // Without a board name, CPU "X1" by maker "M" gives the board "Generic X1" by "M", and
            // any board_manufacturer is ignored. With a board name, the CPU's maker fills in just
            // where the board's own is missing.
            if (board.isEmpty()) {
                board = QStringLiteral("Generic ") + cpu;
                manufacturer = cpuManufacturer;
            } else if (manufacturer.isEmpty()) {
                manufacturer = cpuManufacturer;
            }
        }
        auto *entry = new NewProjectTemplate(templates.get(), element, type, target);
        entry->name = cpu;
        entry->cpuManufacturer = cpuManufacturer;
        entry->board = board;
        entry->manufacturer = manufacturer;
        entry->description = description;
        entry->defaultProjectName = defaultName;
        entry->package = package;
        entry->sortRank = rank;
        addTemplate(entry);
    }
}

void NewProjectDialog::addTemplate(NewProjectTemplate *entry)
{
    // Takes ownership of the entry. The rows and itemTemplates hold bare pointers to it, which
    // stay valid while the list is rebuilt because refresh() leaves the entries alone.
    entries.emplace_back(entry);
}

// Called apart from populateTemplates(), once a new solution is decided on, since the entry has no
// use when a project is added to an existing solution.
void NewProjectDialog::addEmptySolutionTemplate()
{
    auto *entry = new NewProjectTemplate(templates.get(), nullptr, QStringLiteral("Solution"), 8);
    entry->name = QStringLiteral("Empty solution");
    entry->cpuManufacturer = entry->manufacturer = kGeneric;
    entry->board = kStandardProjects;
    entry->description = QStringLiteral("An empty solution.");
    addTemplate(entry);
}

// The list ------------------------------------------------------------------------------------------------

void NewProjectDialog::listEntry(NewProjectTemplate *entry, const QString &group, const QString &search)
{
    // Group rows are made on demand by the first entry that needs them. The texts must match
    // exactly, so "Acme" and "ACME" would become two groups.
    Q3ListViewItem *groupRow = templateList->firstChild();
    while (groupRow && groupRow->text(0) != group)
        groupRow = groupRow->nextSibling();
    if (!groupRow) {
        auto *logoRow = new CompanyLogoListViewItem(templateList, templateList->lastTopLevelItem(), group);
        logoRow->setOpen(true);
        // The negative ranks set these two groups apart from the others, with Generic the lower of
        // the two.
        if (group == kGeneric)
            logoRow->setSortRank(-2);
        else if (group == QLatin1String("Tavisk Associates"))
            logoRow->setSortRank(-1);
        groupRow = logoRow;
    }
    auto *item = new NewProjectItem(groupRow, entry);
    item->setSortRank(entry->sortRank);
    item->setText(0, entry->description);
    item->setText(1, entry->manufacturer);
    item->setText(2, boardText(entry->board));
    if (!entry->icon.isNull())
        item->setIcon(entry->icon);
    // Lets currentEntry() get from the row to its entry. An entry listed under two makers has two
    // rows, and both lead to it.
    itemTemplates.insert(item, entry);
    // An empty search shows the row; otherwise one of the three texts has to contain it. The
    // search comes from refresh() already in lower case, so just the row's text is lowered here.
    bool visible = search.isEmpty();
    for (int column = 0; column < 3 && !visible; ++column)
        visible = item->text(column).toLower().contains(search);
    item->setVisible(visible);
}

// Runs after all rows are listed, since a group shows as soon as one of its rows does. The
// first-group mark goes to the first group that shows: with A hidden and B and C visible, B gets
// it.
void NewProjectDialog::updateGroups()
{
    bool firstFound = false;
    for (Q3ListViewItem *row = templateList->firstChild(); row; row = row->nextSibling()) {
        auto *group = dynamic_cast<CompanyLogoListViewItem *>(row);
        if (!group)
            continue;
        group->setFirstGroup(false);
        bool visible = false;
        for (Q3ListViewItem *child = row->firstChild(); child && !visible; child = child->nextSibling())
            visible = child->isVisible();
        group->setVisible(visible);
        if (visible && !firstFound) {
            group->setFirstGroup(true);
            firstFound = true;
        }
    }
}

void NewProjectDialog::refresh()
{
    const QString search = searchBox->lineEdit()->text().trimmed().toLower();
    // Emptied before the rows that serve as its keys are deleted, so that a lookup in the meantime
    // finds nothing rather than the entry of a row that is going.
    itemTemplates.clear();
    templateList->clear();
    StandardProjectSystem *system = projectSystem();
    for (const auto &owned : entries) {
        NewProjectTemplate *entry = owned.get();
        // A project added to a solution has to match that solution's target, and without a
        // solution or project system nothing is listed. A new solution admits every entry, because
        // its target comes from the one chosen. The call through corvelWindow needs no test of its
        // own: system is null when the window is.
        if (!newSolution &&
            !(system && solution &&
              corvelWindow->templateTargetMatches(int(system->targetId(solution, kCommon)),
                                                  int(entry->templateTarget))))
            continue;
        // Column 0 groups by the board's maker, column 1 by the CPU's maker and column 2 by the
        // board.
        const QString group = groupColumn == 0   ? entry->manufacturer
                              : groupColumn == 1 ? entry->cpuManufacturer
                              : groupColumn == 2 ? boardText(entry->board)
                                                 : QString();
        listEntry(entry, group, search);
        // When grouped by maker, a board by A with a CPU by B is listed twice, so that it can be
        // found under either.
        if (groupColumn == 0 && entry->cpuManufacturer != entry->manufacturer)
            listEntry(entry, entry->cpuManufacturer.isEmpty() ? entry->manufacturer : entry->cpuManufacturer,
                      search);
    }
    updateGroups();
    // Chosen by the entries, not by the rows: once templates are loaded, a list emptied by the
    // search or the target gets the second text.
    templateList->setOverlayText(entries.empty() ? QStringLiteral("No packages installed")
                                                 : QStringLiteral("No matches"),
                                 0, -1);
    // The rebuilt list may have another current row or none, so the proposals and buttons are
    // worked out again.
    projectCurrentChanged();
}

void NewProjectDialog::searchStringChanged(const QString &)
{
    refresh();
    templateList->triggerUpdate();
}

void NewProjectDialog::projectHeaderClicked(int section)
{
    groupColumn = section;
    templateList->setSorting(0, true);
    refresh();
}

// Null when there is no current row or when it is a group row, as itemTemplates holds the entry
// rows only. Callers have to test the result.
NewProjectTemplate *NewProjectDialog::currentEntry() const
{
    return itemTemplates.value(templateList->currentItem());
}

// Proposes a name and a location for the current entry and sets the buttons. It runs on a change
// of row, name or location, so it must leave alone what the user has typed.
void NewProjectDialog::projectCurrentChanged()
{
    NewProjectTemplate *entry = currentEntry();
    {
        // setText() below would emit textChanged, which is connected to this same slot; the
        // blocker keeps it from calling itself.
        const QSignalBlocker blocker(nameEdit);
        // QLineEdit sets the modified flag on typing and clears it in setText(), so one proposal
        // goes on replacing another until the user types a name.
        if (entry && !nameEdit->isModified()) {
            QString base = entry->defaultProjectName.isEmpty() ? entry->projectType : entry->defaultProjectName;
            // Turns "C++ Library" into "Cpp_Library", which is then proposed as "Cpp_Library_1".
            base.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('+'), QLatin1Char('p'));
            StandardProjectSystem *system = projectSystem();
            QString proposed;
            // Counts up to the first free number: with Demo_1 and Demo_2 in the solution, Demo_3
            // is proposed. Without a solution or project system there is nothing to clash with,
            // and 1 is taken.
            for (int n = 1;; ++n) {
                proposed = QStringLiteral("%1_%2").arg(base).arg(n);
                if (!solution || !system || !system->findProject(solution, proposed))
                    break;
            }
            nameEdit->setText(proposed);
        }
        if (newSolution && !locationBox->isEdited()) {
            QString folder;
            if (solution) {
                folder = QFileInfo(solution->fileName(kCommon)).path();
            } else if (EnvironmentPropertyValue *setting =
                           environmentSetting(QStringLiteral("Environment/General/Solution Directory"))) {
                folder = setting->effectiveValue();
            }
            const QSignalBlocker locationBlocker(locationBox->lineEdit());
            // The folder "/work" and the name "Demo_1" give "/work/Demo_1", so each project is
            // proposed a folder of its own.
            locationBox->setFileName(Path(folder + QLatin1Char('/') + nameEdit->text()).toString());
        }
    }
    // The constructor's first refresh() gets here before the pages are added, and a template may
    // bring no further pages, so page 2 need not exist.
    if (pageCount() > 2)
        setAppropriate(page(2), entry && entry->hasTemplate());
    // Next and Finish exclude each other: an entry with a template goes on with Next, one without
    // can finish at once, and with no entry both are off.
    setNextEnabled(templatePage, entry && entry->hasTemplate());
    setFinishEnabled(templatePage, entry && !entry->hasTemplate());
}

// Navigation ----------------------------------------------------------------------------------------------

void NewProjectDialog::showPage(QWidget *page)
{
    searchBox->setVisible(page == templatePage);
    CorvelWizard::showPage(page);
}

void NewProjectDialog::newSolutionButtonClicked()
{
    newSolution = true;
    // There is no way back from this choice: next() closes the open solution and adds the "Empty
    // solution" entry, and back() undoes neither.
    setBackEnabled(templatePage, false);
    next();
}

void NewProjectDialog::addToSolutionButtonClicked()
{
    newSolution = false;
    // back() asks this button whether the template page may be left.
    setBackEnabled(templatePage, true);
    next();
}

void NewProjectDialog::next()
{
    if (currentPage() == choicePage) {
        if (newSolution) {
            // Comes before refresh() so that the entry gets a row. The refresh is needed anyway,
            // since newSolution lifts the filter by target.
            addEmptySolutionTemplate();
            refresh();
            // A refused close leaves the open solution as it was: nothing of it is discarded.
            if (corvelWindow && !corvelWindow->canCloseSolution(QStringLiteral("Close"))) {
                // Calls the base class on purpose: this class's reject() would discard the project
                // system, and with it the solution that the user has just kept open.
                CorvelWizard::reject();
                return;
            }
            // A null solution is what tells validateAndCreateProject() to make a new one.
            solution = nullptr;
            createdProject = nullptr;
            // The refresh above still worked with the old solution; the free number and the folder
            // have to be proposed again without it.
            projectCurrentChanged();
        } else {
            refresh();
        }
        CorvelWizard::next();
        return;
    }
    if (currentPage() == templatePage) {
        // Has to come before the page count is read, because it replaces the pages after this one
        // with those that the template needs.
        if (!validateAndCreateProject())
            return;
        // A template that asks nothing more finishes here.
        if (pageCount() > 2)
            CorvelWizard::next();
        else
            accept();
        return;
    }
    CorvelWizard::next();
}

void NewProjectDialog::back()
{
    // Without the choice to go back to, neither the button nor Alt+Left leaves the template page.
    if (currentPage() == templatePage && !backButton()->isEnabled())
        return;
    // After this call currentPage() is the page arrived at. A step back between two later pages
    // keeps the project; arriving at the template page undoes it.
    CorvelWizard::back();
    if (currentPage() != templatePage)
        return;
    // Next will make the project anew, and validateAndCreateProject() would refuse the name as
    // taken if the first one were still there.
    discardCreatedProject();
    // The new solution goes too, since its name, location and target came from choices that may
    // now change. The null pointer makes the next attempt build another.
    if (newSolution && solution) {
        if (StandardProjectSystem *system = projectSystem())
            system->closeSolution();
        solution = nullptr;
    }
}

void NewProjectDialog::reject()
{
    CorvelWizard::reject();
    // Comes before the project system is discarded, because the project has to be removed through
    // that system.
    discardCreatedProject();
    if (newSolution && corvelWindow && corvelWindow->projectSystem()) {
        // The settings page shows values of the model that goes.
        if (propertiesChooser)
            propertiesChooser->propertyView()->clear();
        corvelWindow->discardProjectSystem();
        solution = nullptr;
    }
}

// Does nothing when no project has been made, so back() and reject() need not check. The pointer
// is cleared so that a second call does not remove the element again.
void NewProjectDialog::discardCreatedProject()
{
    if (!createdProject)
        return;
    if (StandardProjectSystem *system = projectSystem())
        system->removeElement(createdProject, true);
    createdProject = nullptr;
}

void NewProjectDialog::openPackageManager()
{
    reject();
    QPointer<CorvelWindow> window = corvelWindow;
    // The zero delay lets the link's handler return to the event loop first. The lambda captures a
    // QPointer instead of this: the dialog may be gone when it runs, and the pointer turns null if
    // the window is destroyed.
    QTimer::singleShot(0, [window] {
        if (window)
            window->installPackages();
    });
}

// Null without a main window, and also as long as the window has no project system.
StandardProjectSystem *NewProjectDialog::projectSystem() const
{
    return corvelWindow ? corvelWindow->projectSystem() : nullptr;
}

// Creating the project ------------------------------------------------------------------------------------

bool NewProjectDialog::validateAndCreateProject()
{
    // Nothing is made until the name and the location have passed. A false result keeps the wizard
    // on the template page; true means that the project step is done and the following pages are
    // in place.
    NewProjectTemplate *entry = currentEntry();
    const QString name = nameEdit->text().trimmed();
    if (name.isEmpty()) {
        critical(QStringLiteral("Please enter a name for the project"));
        return false;
    }
    if (!entry || !corvelWindow)
        return false;
    // Trimming after the macros are replaced makes a macro that expands to blanks count as an
    // empty location.
    const QString location = corvelWindow->systemMacros()->replaceMacros(locationBox->fileName()).trimmed();
    if (!solution) {
        // An empty field would put the solution file at the file system's root.
        if (location.isEmpty()) {
            critical(QStringLiteral("Please enter a location for the project"));
            return false;
        }
        // Making the model replaces the one whose values the settings page may still show.
        if (propertiesChooser)
            propertiesChooser->propertyView()->clear();
        if (!corvelWindow->createProjectSystem(int(entry->templateTarget))) {
            critical(QStringLiteral("Projects of this template cannot be created here."));
            return false;
        }
        solution = projectSystem()->newSolution(location, name, entry->templateTarget);
    }
    // Fetched only now, because createProjectSystem() above may have replaced the system, and a
    // pointer taken earlier would lead to the old one.
    StandardProjectSystem *system = projectSystem();
    if (system->findProject(solution, name)) {
        critical(QStringLiteral("PLease select another project name as '%1' already exists in the solution").arg(name));
        return false;
    }
    // The old pages show the entry's values, which making the project again replaces.
    while (pageCount() > 2) {
        // Removing page 2 moves the next one down to its index, so the loop takes page 2 each time
        // until just the choice and template pages are left.
        QWidget *extra = page(2);
        removePage(extra);
        delete extra;
    }
    // These pointed to widgets on the deleted pages. Later code tests them for null to learn
    // whether the entry has such a page, so they must not keep their old values.
    configurationList = nullptr;
    importAllCheckBox = nullptr;
    propertiesChooser = nullptr;
    fileItems.clear();
    // Comes before addTemplatePages(), which builds the pages from what the entry holds after this
    // call.
    createdProject = entry->createProject(system, solution, name, location);
    addTemplatePages();
    if (pageCount() > 2) {
        // With pages 2 and 3, Back is enabled on 2 and Next disabled on 3; a single extra page
        // gets both settings.
        setBackEnabled(page(2), true);
        setNextEnabled(page(pageCount() - 1), false);
    }
    return true;
}

// Climbs from the element as long as it meets folders: folder "b" inside folder "a" gives "a / b".
// Null, or a parent that is no folder, gives an empty string, which puts a file at the top level
// of the list.
QString NewProjectDialog::folderPath(ProjectElement *element)
{
    QStringList names;
    for (; element && element->kind == ProjectElement::Folder;
         element = dynamic_cast<ProjectElement *>(element->parent))
        names.prepend(StandardProjectSystem::elementName(element));
    return names.join(QStringLiteral(" / "));
}

// Adds the settings, files and configurations pages in this order, each only if the entry has
// something for it. Finish is enabled on the last of them alone, so that no page of choices is
// passed over unseen.
void NewProjectDialog::addTemplatePages()
{
    NewProjectTemplate *entry = currentEntry();
    if (!entry)
        return;
    if (entry->values && !entry->values->isEmpty()) {
        // The entry goes on owning the values and the chooser gets a bare pointer, so this page
        // has to be deleted before the values are replaced.
        propertiesChooser = new PropertiesChooserDialog(this, entry->values.get());
        propertiesChooser->setMinimumSize(500, 300);
        addPage(propertiesChooser, QStringLiteral("Choose common project settings"));
        setFinishEnabled(propertiesChooser, entry->files.isEmpty() && entry->configurations.isEmpty());
    }
    if (!entry->files.isEmpty()) {
        QWidget *filesPage = nullptr;
        CorvelListView *list = addCheckListPage(this, QStringLiteral("&Files:"), &filesPage);
        list->addColumn(QString());
        list->header()->hide();
        list->setAllColumnsShowFocus(true);
        list->header()->setStretchEnabled(true, 0);
        list->setSorting(0, true);
        list->setItemMargin(1);
        list->setRootIsDecorated(true);
        QMap<QString, Q3CheckListItem *> folders;
        for (const NewProjectFileEntry &file : qAsConst(entry->files)) {
            const QString folder = folderPath(file.parent);
            const QString text = QLatin1Char(' ') + Path(file.name).toString();
            Q3CheckListItem *item;
            if (folder.isEmpty()) {
                item = new Q3CheckListItem(list, text, Q3CheckListItem::CheckBox);
            } else {
                // A reference into the map: a new path gets a null slot, which the assignment
                // below fills in place. Files with the same path thus share one folder row.
                Q3CheckListItem *&folderItem = folders[folder];
                if (!folderItem)
                    folderItem = new FolderCheckListItem(list, QLatin1Char(' ') + folder);
                item = new Q3CheckListItem(folderItem, text, Q3CheckListItem::CheckBox);
            }
            item->setOn(true);
            if (file.kind == 2)
                item->setPixmap(0, dynamicFolderPixmap());
            // Takes one row for each file in the order of entry->files, and no folder rows.
            // copyChoicesToEntry() pairs the two by index, so a file skipped here would shift the
            // choices of those after it.
            fileItems.append(item);
        }
        importAllCheckBox = new QCheckBox(tr("&Import all files and package files"), filesPage);
        filesPage->layout()->addWidget(importAllCheckBox);
        addPage(filesPage, QStringLiteral("Select files to add to project"));
        setFinishEnabled(filesPage, entry->configurations.isEmpty());
    }
    if (!entry->configurations.isEmpty()) {
        QWidget *configurationsPage = nullptr;
        configurationList = addCheckListPage(this, QStringLiteral("&Configurations:"), &configurationsPage);
        configurationList->addColumn(QStringLiteral("Configuration Name"));
        configurationList->header()->setStretchEnabled(true, 0);
        for (const NewProjectConfigurationEntry &configuration : qAsConst(entry->configurations)) {
            const QString name = configuration.attributes.value(QStringLiteral("name"));
            // A configuration named by the bare macro gets no row, and copyChoicesToEntry() then
            // leaves its included flag as it was.
            if (name == QLatin1String("$(Configuration)"))
                continue;
            auto *item = new Q3CheckListItem(configurationList, configurationList->lastItem(), name,
                                             Q3CheckListItem::CheckBox);
            // The list has just column 0, so this text is not shown. It is the key by which
            // copyChoicesToEntry() finds the row, and the leading space has to be the same in both
            // places.
            item->setText(1, QLatin1Char(' ') + name);
            item->setOn(true);
        }
        addPage(configurationsPage, QStringLiteral("Select configurations to add to project"));
        setFinishEnabled(configurationsPage, true);
    }
}

// False as well when the entry had no files page, as the check box is null then.
bool NewProjectDialog::importAllFilesChecked() const
{
    return importAllCheckBox && importAllCheckBox->isChecked();
}

// Finishing -----------------------------------------------------------------------------------------------

void NewProjectDialog::copyChoicesToEntry(NewProjectTemplate *entry)
{
    // Without a files page fileItems is empty, and the selected flags stay as they are.
    for (int i = 0; i < fileItems.size() && i < entry->files.size(); ++i)
        entry->files[i].selected = fileItems[i]->isOn();
    if (!configurationList)
        return;
    // Matched by name instead of index, because the list can have fewer rows than the entry has
    // configurations.
    for (NewProjectConfigurationEntry &configuration : entry->configurations) {
        const QString key = QLatin1Char(' ') + configuration.attributes.value(QStringLiteral("name"));
        // The static_cast below relies on addTemplatePages() putting nothing but Q3CheckListItem
        // rows into this list.
        for (Q3ListViewItem *row = configurationList->firstChild(); row; row = row->nextSibling())
            if (row->text(1) == key)
                configuration.included = static_cast<Q3CheckListItem *>(row)->isOn();
    }
}

void NewProjectDialog::accept()
{
    // Next on a template that asks nothing more has made the project already.
    if (currentPage() == templatePage && !createdProject && !validateAndCreateProject())
        return;
    CorvelWizard::accept();
    NewProjectTemplate *entry = currentEntry();
    StandardProjectSystem *system = projectSystem();
    if (!entry || !system || !solution)
        return;
    // The user's check marks have to be in the entry before instantiate() works with it.
    copyChoicesToEntry(entry);
    // Null when the entry made no project; the solution is still shown and saved below.
    if (createdProject)
        entry->instantiate(system, solution, createdProject);
    for (const QString &file : qAsConst(entry->filesToOpen))
        corvelWindow->editFile(Path(file));
    // The new project stops depending on the packages its template named.
    if (createdProject && projectWindow && importAllFilesChecked())
        projectWindow->importElementFiles(createdProject, true, entry->copyUserIncludes(),
                                          entry->createRelativeDirectories(), entry->noCopyFilter());
    showInExplorer();
}

// Relies on accept() having checked that there is a project system, and with it a main window;
// neither is tested here.
void NewProjectDialog::showInExplorer()
{
    StandardProjectSystem *system = projectSystem();
    if (projectWindow) {
        // The model the wizard filled is shown as it stands: reading its file again would clear the
        // template's reports from the build log and close the editors the user had open.
        if (newSolution)
            projectWindow->loadSolutionIntoView(nullptr);
        else if (createdProject)
            projectWindow->addElementItems(createdProject);
        // Comes after the loading or adding above, by which time the project is in the view.
        if (createdProject)
            projectWindow->makeElementActive(createdProject);
    }
    const QString file = system->solutionFileName();
    // Closing, reloading and the session go by the window's solution file: without it the new
    // solution would stay in the explorer after Close Solution and keep no session.
    if (newSolution)
        corvelWindow->solutionFileName = file;
    // A solution just made has no file yet: it is written whatever its modified flag says.
    const bool saved = projectWindow && system->isSolutionModified() ? projectWindow->saveSolution()
                                                           : system->saveSolutionFile(system->solution, false);
    // A solution that could not be saved is kept out of the project history, where it would name a
    // file that may not exist.
    if (!saved)
        return;
    ProjectElement *root = system->solution;
    corvelWindow->projectHistoryList()->addBookmark(
        Bookmark(file, -1, -1, root ? StandardProjectSystem::elementName(root) : QString(), 0));
}
