/*
 * Builds a file chooser around a store that holds the current place and its history. Place
 * buttons, history buttons and entered directories change the store, and its refreshVisuals signal
 * makes the dialog rebuild the rows; typing runs the same rebuild without touching the store. Each
 * rebuild filters the store's entries by the search text, sorts them, picks a row and brings the
 * buttons up to date. Return, a double click and Ok all end in openFile, which acts on the
 * selected row. The search text lives in a setting, so it is written back on each rebuild and read
 * when a dialog is built.
 */
#include "ProjectOpenDialog.h"
#include "ProjectOpenItem.h"

#include <base/core/Path.h>
#include <base/core/UserDirectories.h>
#include <diskexplorer/FileDisplayText.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/frames/WidgetSeparator.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/StringProvider.h>

#include <QBoxLayout>
#include <QFileIconProvider>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QToolButton>

namespace {

const char kMatchKey[] = "Environment/Project Open Dialog/File Name Match";

// The search text kept between runs; made once, where no settings file names it.
EnvironmentPropertyValue *matchSetting()
{
    // The registered setting is looked up on every call, so it wins over the fallback even when it
    // appears after the fallback was made.
    if (EnvironmentPropertyValue *known = environmentSetting(QLatin1String(kMatchKey)))
        return known;
    // The initialiser of a function static runs once, so all later calls share this object and
    // text stored through one call is seen by the next.
    static EnvironmentPropertyValue *made = [] {
        const QString internal = QStringLiteral("(Internal)");
        auto *property = new PropertyClass(QLatin1String(kMatchKey), PropertyType::String, internal, internal,
                                           internal, internal, QString(), 0);
        return new EnvironmentPropertyValue(property, 1);
    }();
    return made;
}

QIcon catalogueIcon(const char *name, QFileIconProvider::IconType fallback)
{
    // The lookup gives null for a name it cannot find, and the system's icon then stands in.
    const QIcon *icon = iconPixmap(QLatin1String(name));
    return icon ? *icon : QFileIconProvider().icon(fallback);
}

QToolButton *historyButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // Its look in each state is fixed here rather than left to the style, at the picture's own size.
    setThreeFormIcon(button, catalogueIcon(icon, QFileIconProvider::Folder), QSize(16, 16));
    // Stays disabled until refreshVisuals asks the store whether there is anywhere to go.
    button->setEnabled(false);
    return button;
}

bool directoryExists(const QString &path)
{
    // The empty check matters because QDir treats an empty path as the current directory, so an
    // unset setting would otherwise count as an existing folder.
    return !path.isEmpty() && QDir(path).exists();
}

QString guiText(const char *id, const char *fallback)
{
    // Both a missing provider and an empty text for the id lead to the fallback, so the caption is
    // never blank as long as the fallback is not.
    const QString text = StringProvider::global() ? StringProvider::global()->string(QLatin1String(id)) : QString();
    return text.isEmpty() ? QLatin1String(fallback) : text;
}

} // namespace

// Widgets come first, then the place buttons, then the connections, and the first location last.
// Places that hang on a folder or a project system are tested once here, so the panel does not
// change while the dialog is open.
ProjectOpenDialog::ProjectOpenDialog(QWidget *parent, VirtualLocation::Kind place)
    : CorvelDialog(parent, "ProjectOpenDialog", true, "Project Open Dialog", QSize(500, 300))
{
    setWindowTitle(guiText("ProjectOpenDialog", "Open File"));
    auto *header = new QHBoxLayout(headerFrame());
    header->setContentsMargins(8, 8, 8, 8);
    back = historyButton(headerFrame(), "project-open-back-no-background", "PreviousLocation");
    forward = historyButton(headerFrame(), "project-open-forward-no-background", "NextLocation");
    header->addWidget(back);
    header->addWidget(forward);
    header->addSpacing(6);
    header->addStretch(100);

    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(12, 12, 12, 12);
    auto *splitter = new QSplitter(Qt::Horizontal, mainFrame());
    splitter->setOpaqueResize(true);
    splitter->setHandleWidth(10);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 100);

    panel = new QFrame(splitter);
    panel->setObjectName(QStringLiteral("project-open-places"));
    QPalette white = panel->palette();
    white.setBrush(panel->backgroundRole(), Qt::white);
    panel->setPalette(white);
    // A child widget does not paint its own background by default; without this the white brush
    // above would not show.
    panel->setAutoFillBackground(true);
    panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);

    auto *files = new QFrame(splitter);
    files->setFrameStyle(QFrame::NoFrame);
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    filesLayout->addWidget(new QLabel(QStringLiteral("Matched files:"), files));
    filesLayout->addSpacing(2);
    list = new CorvelListView(files, "Project Open List View");
    list->setStyleFlags(0x800);
    list->setAllColumnsShowFocus(true);
    list->setSorting(0, true);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    for (const char *title : {"File", "Size", "Modified"})
        list->addColumn(QLatin1String(title));
    list->setColumnAlignment(1, Qt::AlignRight);
    filesLayout->addWidget(list, 100);
    filesLayout->addSpacing(6);
    search = new SearchBox(files, "OpenFromSolutionLineEdit:flat", SearchBox::NoButton);
    // The text is restored before textChanged is connected, so it starts no rebuild while the
    // dialog is half built; the first rebuild reads it from the line edit.
    search->lineEdit()->setText(matchSetting()->effectiveValue());
    search->setHintText(guiText("ProjectOpenDialogHint", "Enter File Name"));
    search->lineEdit()->setHintShownWhileFocused(true);
    search->setKeyTarget(list, false);
    filesLayout->addWidget(search, 0);
    // QSplitter treats these as proportions and scales them to the real width: 10 to 60 gives the
    // places about a seventh, or more if their minimum width demands it.
    splitter->setSizes({10, 60});

    addButtons(Ok | DefaultButton | NoButtonClicked, Cancel | EscapeButton | RejectButton);

    // Places the store can reach alone are wired straight to its slots; those that need a window
    // setting or a project kind go through slots of this dialog.
    addPlaceButton(QStringLiteral("Recent Projects"), catalogueIcon("FileTypeProject", QFileIconProvider::File),
                   &store, SLOT(forwardToRecentProjects()));
    if (directoryExists(windowSettingText("Environment/General/Solution Directory")))
        addPlaceButton(QStringLiteral("My Projects"), catalogueIcon("FileOpen", QFileIconProvider::Folder), this,
                       SLOT(forwardToMyProjects()));
    addSeparator();
    addPlaceButton(QStringLiteral("Recent Files"), catalogueIcon("FileOpen", QFileIconProvider::File), &store,
                   SLOT(forwardToRecentFiles()));
    // The dialog can exist without a main window, and then the two project places are left out.
    if (corvelWindow && corvelWindow->projectSystem()) {
        addPlaceButton(QStringLiteral("Files in Project"), catalogueIcon("FileTypeProject", QFileIconProvider::File),
                       this, SLOT(forwardToFilesInProject()));
        addPlaceButton(QStringLiteral("Files in Solution"),
                       catalogueIcon("FileTypeProject", QFileIconProvider::File), this,
                       SLOT(forwardToFilesInSolution()));
    }
    addSeparator();
    const QString home = QTx::homeDirectory();
    if (directoryExists(home))
        addPlaceButton(QStringLiteral("Home Folder"), catalogueIcon("BrowserHome", QFileIconProvider::Folder), &store,
                       SLOT(forwardToHome()));
    if (directoryExists(VirtualLocation::forKind(VirtualLocation::Desktop).directory().path()))
        addPlaceButton(QStringLiteral("Desktop"), QFileIconProvider().icon(QFileIconProvider::Desktop), &store,
                       SLOT(forwardToDesktop()));
    addPlaceButton(QStringLiteral("Computer"), QFileIconProvider().icon(QFileIconProvider::Computer), &store,
                   SLOT(forwardToComputer()));
    addSeparator();
    addPlaceButton(QStringLiteral("Packages"), QFileIconProvider().icon(QFileIconProvider::Folder), &store,
                   SLOT(forwardToPackages()));
    addPlaceButton(QStringLiteral("Samples"), QFileIconProvider().icon(QFileIconProvider::Folder), &store,
                   SLOT(forwardToSamples()));
    if (directoryExists(VirtualLocation::forKind(VirtualLocation::Documents).directory().path()))
        addPlaceButton(QStringLiteral("Documents"), QFileIconProvider().icon(QFileIconProvider::Folder), &store,
                       SLOT(forwardToDocuments()));
    addPlaceButton(QStringLiteral("Corvel"), QFileIconProvider().icon(QFileIconProvider::Folder), &store,
                   SLOT(forwardToCorvel()));
    // Takes the spare height, which keeps the buttons together at the top.
    panelLayout->addStretch(100);

    connect(list->header(), SIGNAL(clicked(int)), this, SLOT(headerClicked(int)));
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &ProjectOpenDialog::textChanged);
    connect(search->lineEdit(), &QLineEdit::returnPressed, this, &ProjectOpenDialog::openFile);
    connect(list, &Q3ListView::returnPressed, this, &ProjectOpenDialog::openFile);
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &ProjectOpenDialog::openFile);
    connect(button(Ok), &QPushButton::clicked, this, &ProjectOpenDialog::openFile);
    connect(list, qOverload<>(&Q3ListView::selectionChanged), this, &ProjectOpenDialog::selectionChanged);
    connect(&store, &VirtualStore::refreshVisuals, this, &ProjectOpenDialog::refreshVisuals);
    // The store's history is there to walk: the buttons go through it.
    connect(back, &QToolButton::clicked, &store, &VirtualStore::back);
    connect(forward, &QToolButton::clicked, &store, &VirtualStore::forward);
    search->lineEdit()->setFocus();
    // Must follow the connections above, so that a refresh raised by the first location reaches
    // the list.
    store.setLocation(VirtualLocation::forKind(place));
}

// The receiver differs from button to button and the slot arrives as SLOT() text, so the
// connection is resolved by name at run time: a misspelt slot compiles and only fails with a
// warning when the button is made.
void ProjectOpenDialog::addPlaceButton(const QString &caption, const QIcon &icon, QObject *receiver, const char *slot)
{
    auto *button = new QToolButton(panel);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette white = button->palette();
    white.setBrush(button->backgroundRole(), Qt::white);
    button->setPalette(white);
    panelLayout->addWidget(button, 0);
    connect(button, SIGNAL(clicked()), receiver, slot);
}

void ProjectOpenDialog::addSeparator()
{
    panelLayout->addWidget(new CorvelMenuSeparator(panel, Qt::Horizontal), 0);
}

void ProjectOpenDialog::headerClicked(int) {}

void ProjectOpenDialog::selectionChanged()
{
    // With no selection, or a row of another type, the cast gives null and Ok is disabled.
    // openFile makes the same test, since Return reaches it without the button.
    button(Ok)->setEnabled(dynamic_cast<ProjectOpenItem *>(list->selectedItem()));
}

void ProjectOpenDialog::forwardToFilesInSolution()
{
    store.forwardTo(VirtualLocation::forKind(VirtualLocation::SolutionFiles));
}

void ProjectOpenDialog::forwardToFilesInProject()
{
    store.forwardTo(VirtualLocation::forKind(VirtualLocation::ProjectFiles));
}

void ProjectOpenDialog::forwardToMyProjects()
{
    // Read at the click rather than kept from construction, so a setting changed in between takes
    // effect.
    store.forwardToDirectory(QDir(windowSettingText("Environment/General/Solution Directory")));
}

// Rebuilds all rows from the store's entries and the typed text. It serves both the store's signal
// and textChanged, so it must not rely on rows or a selection from an earlier run.
void ProjectOpenDialog::refreshVisuals()
{
    const QString typed = search->lineEdit()->text();
    matchSetting()->setPropertyValue(typed.trimmed());
    // Matching ignores case and drops a leading folder: " SRC/Main.C " becomes "src/main.c", the
    // slash is found at 3, and "main.c" is left. The setting above keeps the text as typed, apart
    // from the outer spaces.
    QString text = typed.simplified().toLower();
    const int slash = text.indexOf(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (slash >= 0)
        text = text.mid(slash + 1);
    const QStringList parts = text.split(QLatin1Char('.'));
    // value() gives an empty string for a missing part instead of failing. "main.c" yields "main"
    // and "c"; "main" and "main." both leave the extension empty, so the filter then looks for
    // "main" alone, without the dot.
    namePart = parts.value(0);
    extensionPart = parts.value(1);

    list->clear();
    // Rows are added unsorted and put in order once after the loop, rather than at each insertion.
    list->suspendSorting();
    for (const MatchResult &entry : store.entries()) {
        // A typed extension is matched as part of the name, so "main.c" still finds main.c.
        if (!text.isEmpty() && !entry.text.toLower().contains(extensionPart.isEmpty() ? namePart : text))
            continue;
        const QFileInfo file(entry.path.isEmpty() ? entry.name : entry.path);
        // Every row shows the icon of its file's type, whichever place listed it; a root its own.
        const bool root = file.isDir() && file.isRoot();
        const QPixmap *icon = fileDisplayIcon(file, root ? 0 : FileDisplayTypeIcon, genericFileIcon());
        // Roots show the store's name for them rather than a file name.
        new ProjectOpenItem(list, file, entry.text != file.fileName() ? entry.text : QString(),
                            icon ? *icon : QPixmap());
    }
    list->resumeSorting();
    list->setSorting(0, true);
    list->sort();

    // Needs the sorted order. The top row is the default, and the first row that starts with the
    // typed name replaces it: for "log", both catalog.txt and logger.cpp pass the filter, but
    // logger.cpp is chosen. An empty name matches the top row at once.
    Q3ListViewItem *chosen = list->firstChild();
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
        if (row->text(0).toLower().startsWith(namePart)) {
            chosen = row;
            break;
        }
    if (chosen) {
        list->setSelected(chosen, true);
        list->ensureItemVisible(chosen);
    }
    back->setEnabled(store.canGoBack());
    forward->setEnabled(store.canGoForward());
    // Called directly so that Ok is also right when the list came out empty and nothing was
    // selected.
    selectionChanged();
}

void ProjectOpenDialog::textChanged(const QString &)
{
    refreshVisuals();
}

void ProjectOpenDialog::openFile()
{
    auto *row = dynamic_cast<ProjectOpenItem *>(list->selectedItem());
    if (!row)
        return;
    // This refers into the row, and a refresh clears the list along with its rows, so it must not
    // be read after the store has moved.
    const QFileInfo &file = row->fileInfo();
    if (file.isDir()) {
        store.forwardToDirectory(QDir(file.absoluteFilePath()));
        return;
    }
    // An entry may name a file that has gone since it was listed; the dialog then stays open.
    if (!file.exists())
        return;
    // The dialog is finished before the editor is asked for the file, so it is not still waiting
    // for an answer while the file opens.
    accept();
    if (corvelWindow)
        corvelWindow->openFile(Path(file.absoluteFilePath()));
}
