/*
 * Implements a row of the project explorer tree: its text, icon, overlays, colours, size columns
 * and source control state. A row stands for a project element, a bare file path, a property or a
 * group, and its kind, fixed at construction, steers much of the behaviour. Painting drives the
 * lazy work: a row marked for refresh asks the explorer window to take it first, and sizes are
 * computed when first read and kept until their record is reset. The window is found through the
 * list view, so a row outside a view does without it.
 */
#include "ProjectElementItem.h"
#include <settings/PropertyClass.h>
#include "DecoratedIcon.h"
#include "ProjectWindow.h"
#include "SourceControlStatusClasses.h"
#include "ActiveConfiguration.h"

#include <base/core/FileNameClasses.h>
#include <base/core/ProductInformation.h>
#include <base/core/SizeTexts.h>
#include <gui/lists/CorvelListView.h>
#include <gui/paint/FillStyle.h>

#include <gui/icons/IconCatalogue.h>
#include <gui/q3/Q3ListView.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <properties/PropertiesWindow.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceControl.h>
#include <sourcecontrol/SourceControlPaths.h>
#include <sourcecontrol/SourceControlFileStatus.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentSettings.h>
#include <settings/ObjectFileInformation.h>
#include <settings/PaletteColors.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegExp>

namespace {

// A pattern matches anywhere in the name, case-sensitively.
bool isStarred(const QString &fileName)
{
    // The search is not anchored: the pattern "main.c" also stars "domain.cpp". Empty patterns are
    // skipped because they would match every name.
    for (const QString &pattern : windowSettingList("Environment/Project Explorer/Starred File Names"))
        if (!pattern.isEmpty() && QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).indexIn(fileName) >= 0)
            return true;
    return false;
}

// The 16-pixel drawing of a catalogue icon, made once; null for a name the catalogue lacks.
const QPixmap *cataloguePixmap(const QString &name)
{
    // Callers receive a pointer into this cache and must not delete it. A name the catalogue lacks
    // is not remembered, so it is looked up again next time.
    static QHash<QString, QPixmap> made;
    auto found = made.find(name);
    if (found == made.end()) {
        const QIcon *icon = iconPixmap(name);
        if (!icon)
            return nullptr;
        found = made.insert(name, icon->pixmap(16, 16));
    }
    return &*found;
}

QString fileTypeIconName(const QString &type)
{
    static const QHash<QString, QString> names{{QStringLiteral("C"), QStringLiteral("FileTypeC")},
                                               {QStringLiteral("C++"), QStringLiteral("FileTypeCpp")},
                                               {QStringLiteral("Header"), QStringLiteral("FileTypeHeader")},
                                               {QStringLiteral("Assembly"), QStringLiteral("FileTypeAssembly")}};
    // An unknown type gets the general file icon; suffixIconName passes an empty type to reach the
    // same fallback.
    return names.value(type, QStringLiteral("ExplorerFile"));
}

// Serves path rows, which need no element to ask for a file type. The comparisons with fixed
// suffixes are case-sensitive, so the caller passes the suffix in lower case.
QString suffixIconName(const QString &suffix)
{
    if (suffix == QLatin1String("c"))
        return fileTypeIconName(QStringLiteral("C"));
    // The suite's own suffix lists: a header without suffix is a C++ one, as the standard library's are.
    if (isCPlusPlusExtension(suffix))
        return fileTypeIconName(QStringLiteral("C++"));
    if (suffix == QLatin1String("h") || isCPlusPlusHeaderExtension(suffix))
        return fileTypeIconName(QStringLiteral("Header"));
    if (suffix == QLatin1String("asm") || suffix == QLatin1String("s"))
        return fileTypeIconName(QStringLiteral("Assembly"));
    // The target's extra list may be null, and a null entry ends it.
    if (const char *const *extra = targetAssemblerSuffixes())
        for (; *extra; ++extra)
            if (suffix == QLatin1String(*extra))
                return fileTypeIconName(QStringLiteral("Assembly"));
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return QStringLiteral("FileTypeHtml");
    if (suffix == QLatin1String("inc"))
        return QStringLiteral("FileTypeInclude");
    return fileTypeIconName(QString());
}

} // namespace

// The base class starts with an empty text, which setElement then fills in. The kind is read from
// the element, so a null element or a configuration ends the program in kindOf.
ProjectElementItem::ProjectElementItem(Q3ListView *parent, Q3ListViewItem *after, ProjectElement *element)
    : ProjectItem(parent, after, kindOf(element), QString())
{
    setElement(element);
}

ProjectElementItem::ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectElement *element)
    : ProjectItem(parent, after, kindOf(element), QString())
{
    setElement(element);
}

// With kind and text given, setElement is not run, so the row gets no sort rank, rename permission
// or refresh request from the element.
ProjectElementItem::ProjectElementItem(Q3ListView *parent, Q3ListViewItem *after, ProjectItemKind kind,
                                       const QString &text, ProjectElement *element)
    : ProjectItem(parent, after, kind, text), projectElement(element)
{
}

ProjectElementItem::ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectItemKind kind,
                                       const QString &text, ProjectElement *element)
    : ProjectItem(parent, after, kind, text), projectElement(element)
{
}

ProjectElementItem::ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text,
                                       ProjectItemKind kind)
    : ProjectItem(parent, after, kind, text)
{
    // A path row shows the bare file name and keeps the full path aside: "/src/io/uart.c" reads
    // "uart.c", while filePath still returns the whole path.
    if (kind == FilePath) {
        cachedPath = Path(text);
        setText(0, QFileInfo(text).fileName());
    }
}

// An empty configuration is stored as "Common". Caption and value are kept separately besides the
// joined row text, because paintPropertyCell draws them in different colours.
ProjectElementItem::ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectElement *ownerElement,
                                       PropertyClass *property, const QString &configuration, const QString &value)
    : ProjectItem(parent, after, Property, property->shortDescription() + QStringLiteral(": ") + value),
      owner(ownerElement), shownProperty(property), caption(property->shortDescription()),
      valueConfiguration(configuration.isEmpty() ? QStringLiteral("Common") : configuration), valueText(value),
      displayedValue(value)
{
}

bool ProjectElementItem::isFavoriteProperty() const
{
    // The settings list holds property names, so the name is compared here and not the caption
    // that the row shows.
    return isKind(Property) && shownProperty && propertiesWindow &&
           windowSettingOn("Environment/Properties Windows/Favorites Grouped") &&
           windowSettingList("Environment/Project Explorer/Favorite Properties").contains(shownProperty->name());
}

ProjectElementItem::~ProjectElementItem()
{
    // The explorer hears of this while the row's own members still exist. A row that has no view,
    // or whose view has another kind of parent, goes without notice.
    if (ProjectWindow *explorer = window())
        explorer->itemDestroyed(this);
}

ProjectItem::ProjectItemKind ProjectElementItem::kindOf(const ProjectElement *element)
{
    // A null element is treated as NoKind and ends in the default branch, where qFatal stops the
    // program; configurations must therefore be filtered out before a row is made.
    switch (element ? element->kind : unsigned(ProjectElement::NoKind)) {
    case ProjectElement::Solution:
        return Solution;
    case ProjectElement::Project:
        return Project;
    case ProjectElement::Folder:
        return Folder;
    case ProjectElement::File:
        return File;
    default:
        // Configurations never get rows.
        qFatal("A project explorer row for an element that is no solution, project, folder or file");
    }
}

bool ProjectElementItem::acceptDrop(const QMimeData *) const
{
    // The range test depends on the numeric order of the kinds: those after File are refused, and
    // Configuration is ruled out separately.
    return projectElement && projectElement->kind <= ProjectElement::File &&
           projectElement->kind != ProjectElement::Configuration;
}

void ProjectElementItem::dropped(QDropEvent *event)
{
    if (ProjectWindow *explorer = window())
        explorer->itemDropped(this, event);
}

ProjectWindow *ProjectElementItem::window() const
{
    Q3ListView *view = listView();
    // The explorer must be the direct parent widget of the list view; with another widget between
    // them this would be null and the row would lose its window.
    return view ? qobject_cast<ProjectWindow *>(view->parentWidget()) : nullptr;
}

// Binds the row to an element and derives its sort rank, text and rename permission from it. The
// row's kind does not change here, so the element has to be of the kind the row was built for.
void ProjectElementItem::setElement(ProjectElement *element)
{
    projectElement = element;
    QString order;
    switch (itemKind()) {
    case Solution:
    case Project:
        // Without an "order" attribute the row keeps its present rank; a value that is no number
        // counts as 0.
        if (element->hasAttribute(QStringLiteral("order"), order))
            setSortRank(order.toInt());
        break;
    case Folder:
        setSortRank(0);
        break;
    default:
        // Starred files rank -1, folders 0 and other files 1, so in ascending rank the starred
        // files precede the folders and the others follow them.
        setSortRank(isStarred(element->attribute(QStringLiteral("file_name"))) ? -1 : 1);
        break;
    }
    updateText();
    setRenameEnabled(0, isSolutionItem() || isProjectItem() || isFolderItem());
    // Both parts are marked as stale; paintCell sees the flags and asks the window to take this
    // row first.
    refreshFlags = RefreshOutputs | RefreshProperties;
}

void ProjectElementItem::updateText()
{
    // Rows without an element keep the text given at construction.
    if (!projectElement)
        return;
    const QString name = StandardProjectSystem::elementName(projectElement);
    switch (itemKind()) {
    case Solution:
        // An element named "demo" reads "Solution 'demo'" here; startRename takes this frame off
        // again for editing.
        setText(0, QStringLiteral("Solution '%1'").arg(name));
        break;
    case Project:
        setText(0, QStringLiteral("Project '%1'").arg(name));
        break;
    case File:
        setText(0, StandardProjectSystem::fileDisplayName(projectElement));
        break;
    default:
        setText(0, name);
        break;
    }
}

void ProjectElementItem::startRename(int column)
{
    // The editor starts from the row's text, so "Project 'demo'" is first reduced to "demo";
    // otherwise the word and the quotes would be edited as part of the name.
    if (column == 0 && projectElement && (isSolutionItem() || isProjectItem()))
        setText(0, StandardProjectSystem::elementName(projectElement));
    ProjectItem::startRename(column);
}

void ProjectElementItem::cancelRename(int column)
{
    ProjectItem::cancelRename(column);
    // Puts back the framed text that startRename replaced; it comes after the base call, which
    // ends the editing.
    updateText();
}

void ProjectElementItem::cancelRenameAndRestore()
{
    // The list renames its current row; its editor ends on Escape like the user's own.
    Q3ListView *view = listView();
    // Without the test for the current row, restoring one row would end the editing of another.
    if (view && view->isRenaming() && view->currentItem() == this)
        for (auto *editor : view->viewport()->findChildren<QLineEdit *>(QStringLiteral("qt_renamebox")))
            if (editor->isVisible()) {
                // sendEvent delivers at once, so the editor has handled Escape before the text is
                // restored below. It does not take ownership either, which is why the event can
                // live on the stack.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(editor, &escape);
            }
    updateText();
}

QString ProjectElementItem::filePathText() const
{
    if (isKind(FilePath))
        return cachedPath.toString();
    // Solutions and files are the element rows that answer here; projects, folders, properties and
    // groups give an empty text.
    if (!projectElement || (!isSolutionItem() && !isFileItem()))
        return QString();
    const QString configuration = corvelWindow ? corvelWindow->buildConfiguration() : QString();
    return projectElement->projectSystem->elementPath(projectElement, configuration).toString();
}

Path ProjectElementItem::filePath() const
{
    if (projectElement && (isSolutionItem() || isFileItem()))
        return Path(filePathText());
    // Here this differs from filePathText: a project row, for example, returns its cachedPath,
    // where the text form gives nothing.
    return cachedPath;
}

// Decides for both the source control path and the overlay icon whether a row takes part, so the
// two agree.
bool ProjectElementItem::carriesSourceControlState() const
{
    return projectElement && (isSolutionItem() || isFileItem() || hasCMakeListsPath());
}

QString ProjectElementItem::sourceControlPath() const
{
    if (!carriesSourceControlState())
        return QString();
    // A project row gets this far only through hasCMakeListsPath, so the path kept in the row is
    // the controlled file, not one from the project system.
    return isProjectItem() ? cachedPath.toString() : filePathText();
}

// Copies a provider's answer into the row and returns whether the file is under control. The
// window is told of the state in both cases.
bool ProjectElementItem::setSourceControlStatus(const SourceControlFileStatus &status)
{
    ProjectWindow *explorer = window();
    if (!(status.flags & SourceControlStatusFlag::StatusControlled)) {
        // The texts stay, but the flags of an earlier answer would still show changes as pending.
        sourceControl.flags = 0;
        if (explorer)
            explorer->setSourceControlState(this, SourceControlItemState::NotControlled);
        return false;
    }
    // The answer holds C strings in the local encoding, some possibly null. They become the row's
    // own strings, a null one an empty text, so the record does not depend on the answer's
    // lifetime.
    const auto text = [](const char *value) { return value ? QString::fromLocal8Bit(value) : QString(); };
    sourceControl.flags = status.flags;
    sourceControl.providerStatusText = text(status.statusText);
    sourceControl.localRevision = text(status.localRevision);
    sourceControl.remoteRevision = text(status.remoteRevision);
    sourceControl.lastAuthor = text(status.lastAuthor);
    // The record is complete before the window hears of the state, so a reader called from there
    // finds flags and texts that match.
    if (explorer)
        explorer->setSourceControlState(this, SourceControlItemState::Controlled);
    return true;
}

ProjectElement *ProjectElementItem::propertyElement() const
{
    if (projectElement || itemKind() != FilePath)
        return projectElement;
    // A path row has no element of its own, so its file is searched for in the open solution under
    // the active configuration. Without a main window, a project system or a solution the result
    // is null.
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    return system && system->solution ? system->findFileElement(system->solution, activeConfiguration(), cachedPath)
                                      : nullptr;
}

PropertyValueList *ProjectElementItem::properties(const QString &configuration) const
{
    ProjectElement *element = propertyElement();
    if (!element || !element->projectSystem)
        return nullptr;
    PropertyValueList *list = element->projectSystem->elementPropertyValues(element, configuration);
    // Rows not under control return the project system's list unchanged; for the others the source
    // control values are appended to that same list.
    if (!list || sourceControl.state != SourceControlItemState::Controlled)
        return list;
    const auto &classes = sourceControlStatusClasses();
    const SourceControlProvider *provider = SourceCodeControlSystem::instance().currentProvider();
    const auto yesNo = [this](int flag) {
        return sourceControl.flags & flag ? QStringLiteral("Yes") : QStringLiteral("No");
    };
    // The classes in the order the properties window lists them, with the record's values.
    const std::pair<int, QString> rows[] = {
        {0, provider ? provider->name : QStringLiteral("None")},
        {3, yesNo(SourceControlStatusFlag::StatusLocked)},
        {6, yesNo(SourceControlStatusFlag::StatusModified)},
        {5, yesNo(SourceControlStatusFlag::StatusUpdateAvailable)},
        {4, yesNo(SourceControlStatusFlag::StatusConflict)},
        {1, sourceControl.statusText},
        {2, sourceControl.providerStatusText},
        {10, sourceControl.localRevision},
        {11, sourceControl.remoteRevision},
        {12, sourceControl.lastAuthor},
        {7, repositoryPath(sourceControl)},
        {8, filePathText()},
        {9, relativeDisplacement(sourceControl)},
    };
    // The number in each pair is an index into the status classes, not a display position: the
    // second pair, with 3, is shown second but uses classes[3]. Reordering the classes therefore
    // means renumbering the table.
    for (const auto &[index, text] : rows)
        list->append(new SimplePropertyValue(classes[size_t(index)], text));
    return list;
}

bool ProjectElementItem::takesSourceControlOperation(int operation, bool locksSupported) const
{
    // Only adding a file not under control asks the disk.
    const bool exists = operation == SourceControl::Add && sourceControl.state == SourceControlItemState::NotControlled &&
                        QFileInfo::exists(sourceControlPath());
    return sourceControl.takes(operation, exists, locksSupported);
}

ProjectElementItem *ProjectElementItem::childByText(Q3ListViewItem *parent, const QString &text)
{
    // Direct children are compared by their shown text, so a project has to be sought as "Project
    // 'demo'". The first match ends the search, with null if it is a row of another type.
    for (Q3ListViewItem *child = parent ? parent->firstChild() : nullptr; child; child = child->nextSibling())
        if (child->text(0) == text)
            return dynamic_cast<ProjectElementItem *>(child);
    return nullptr;
}

void ProjectElementItem::repaintTree(Q3ListViewItem *item)
{
    // Rows without an element are not repainted themselves, but their children are still visited.
    // The starting item must not be null.
    if (auto *row = asRow(item); row && row->element())
        row->repaint();
    for (Q3ListViewItem *child = item->firstChild(); child; child = child->nextSibling())
        repaintTree(child);
}

void ProjectElementItem::setStatistics(uint32_t code, uint32_t data, uint32_t readOnly)
{
    // Marking the figures valid keeps computeSizes from replacing them until the record is reset.
    current = {code, data, readOnly, ItemStatistics::Valid};
    repaint();
}

void ProjectElementItem::snapshotStatistics()
{
    // Keeps the present figures as the base for the next comparison. Figures that are unavailable
    // or not yet computed do not overwrite an older base.
    if (current.state == ItemStatistics::Valid)
        previous = current;
}

void ProjectElementItem::setBuildOutput(const QString &file)
{
    if (!file.isEmpty()) {
        const QDateTime time = QFileInfo(file).lastModified();
        // The figures belong to one file at one modification time, so an unchanged output keeps
        // them. On a change `previous` is left alone, which lets the size columns show the
        // difference between two builds.
        if (file != outputFile || time != outputTime) {
            outputFile = file;
            outputTime = time;
            current = {};
            repaint();
        }
    } else if (!outputFile.isEmpty()) {
        // Without an output there is nothing left to compare, so here the older figures go too.
        outputFile.clear();
        outputTime = QDateTime();
        current = {};
        previous = {};
        repaint();
    }
    // Folder sums are computed again from their files.
    for (Q3ListViewItem *up = parent(); up; up = up->parent()) {
        // The climb ends at the first ancestor that is no folder: for a file in b inside a, the
        // sums of b and then a are marked for computing.
        auto *folder = dynamic_cast<ProjectElementItem *>(up);
        if (!folder || !folder->isFolderItem())
            break;
        folder->current.state = ItemStatistics::NotComputed;
    }
}

void ProjectElementItem::paintCell(QPainter *painter, const QColorGroup &group, int column, int width, int alignment)
{
    // Rows on screen are brought up to date first.
    if (refreshFlags)
        if (ProjectWindow *explorer = window())
            explorer->prioritiseItem(this);
    // Property rows draw their first column themselves to give caption and value different
    // colours. With dark icons, and in the other columns, the base class draws the joined row
    // text.
    if (isKind(Property) && column == 0 && shownProperty && !darkIcons()) {
        paintPropertyCell(painter, group, width);
        return;
    }
    ProjectItem::paintCell(painter, group, column, width, alignment);
}

void ProjectElementItem::paintPropertyCell(QPainter *painter, const QColorGroup &group, int width)
{
    const QRect cell(0, 0, width, height());
    const QPalette palette = listView() ? listView()->palette() : QApplication::palette();
    painter->save();
    painter->fillRect(cell, palette.color(QPalette::Base));
    // Selection takes precedence over hover, and hover over the row's plain background.
    if (isSelected()) {
        paintCellBackground(painter, group.palette(), cell);
    } else if (isHoverItem()) {
        FillStyle hover(27);
        hover.setBorderColor(FillStyle::AllSides, QColor());
        hover.paint(painter, cell, true, 0);
    } else {
        painter->fillRect(cell, backgroundColor());
    }
    int x = 4;
    if (const QPixmap *icon = pixmap(0)) {
        painter->drawPixmap(2, (height() - icon->height()) / 2, *icon);
        // The text starts 6 pixels behind the icon, which itself starts at 2: a 16-pixel icon puts
        // it at 24, and a row without an icon starts at 4.
        x = 2 + icon->width() + 6;
    }
    if (listView())
        painter->setFont(CorvelListView::itemFont(listView(), 0, isBold(), isUnderlined(), isFixedFont()));
    const QString label = caption + QStringLiteral(": ");
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(QRect(x, 0, width - x, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    // The caption is measured with the font it was drawn in, so this has to come before the switch
    // to italics below.
    x += painter->fontMetrics().horizontalAdvance(label) + 3;
    painter->setPen(palette.color(QPalette::Mid));
    // A row outside the configurations shows an italic "None" in place of its value.
    if (outsideConfigurations) {
        QFont italic = painter->font();
        italic.setItalic(true);
        painter->setFont(italic);
    }
    // qMax keeps the width from going negative when the column is narrower than the caption.
    painter->drawText(QRect(x, 0, qMax(0, width - x), height()), Qt::AlignLeft | Qt::AlignVCenter,
                      outsideConfigurations ? QStringLiteral("None") : displayedValue);
    painter->restore();
}

namespace {

QString countText(int count, const char *one, const char *many)
{
    // Zero gives an empty text, so nothing is shown beside the row; 1 gives "1 file" and 5 gives
    // "5 files".
    return count == 0 ? QString() : count == 1 ? QLatin1String(one) : QString::fromLatin1(many).arg(count);
}

// A file holds its own settings as child elements; other elements as configurations.
bool hasModifiedProperties(const ProjectElement *element)
{
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (StandardProjectSystem::isFile(element) || StandardProjectSystem::isConfiguration(child))
            return true;
    return false;
}

} // namespace

QString ProjectElementItem::adornmentText(int column, int part) const
{
    if (column != 0 || part >= 1 || !projectElement)
        return QString();
    ProjectElement *element = projectElement;
    // The conditions run from the element's own state to the search through its children, so the
    // children are visited only for editable elements with the setting on.
    const bool showModified = StandardProjectSystem::isEditable(element) &&
                              windowSettingOn("Environment/Project Explorer/Show Modified Properties") &&
                              hasModifiedProperties(element);
    const QString modified = QStringLiteral("modified properties");
    if (StandardProjectSystem::isSolution(element) && windowSettingOn("Environment/Project Explorer/Count Projects")) {
        return countText(StandardProjectSystem::countProjectChildren(element), "1 project", "%1 projects");
    }
    // With both settings on, a folder with 3 files and settings of its own reads "3 files,
    // modified properties"; an empty one with such settings reads just "modified properties".
    if (StandardProjectSystem::isFolder(element) && windowSettingOn("Environment/Project Explorer/Count Files")) {
        const QString files = countText(StandardProjectSystem::countFilesInTree(element), "1 file", "%1 files");
        if (!showModified)
            return files;
        return files.isEmpty() ? modified : files + QStringLiteral(", modified properties");
    }
    if ((StandardProjectSystem::isFile(element) || StandardProjectSystem::isFolder(element)) && showModified)
        return modified;
    return QString();
}

QString ProjectElementItem::overlayIconName() const
{
    ProjectWindow *explorer = window();
    // An empty name means no overlay. It is returned for rows that take no part in source control,
    // without a connected explorer window and with the annotation setting off.
    if (!carriesSourceControlState() || !explorer || !explorer->isSourceControlConnected() ||
        !windowSettingOn("Environment/Project Explorer/Show Source Control Annotation"))
        return QString();
    const auto overlay = SourceControlItemStatus::overlayFor(sourceControl.state, sourceControl.flags);
    return QLatin1String(SourceControlItemStatus::overlayIconName(overlay));
}

QPixmap *ProjectElementItem::overlayIcon() const
{
    const QString name = overlayIconName();
    const QIcon *picture = name.isEmpty() ? nullptr : ::iconPixmap(name);
    // The picture is kept in the row because the caller receives a pointer to it. The next call
    // overwrites it, so the pointer must be neither kept nor deleted.
    annotation = picture ? picture->pixmap(16, 16) : QPixmap();
    return annotation.isNull() ? nullptr : &annotation;
}

QString ProjectElementItem::iconName() const
{
    const QString configuration = corvelWindow ? corvelWindow->buildConfiguration() : QString();
    switch (itemKind()) {
    case Solution:
        return QStringLiteral("ExplorerSolution");
    case Project: {
        // This test precedes the project type, so such a project shows the CMake icon whether it
        // builds a library or an executable.
        if (hasCMakeListsPath())
            return QStringLiteral("CMake");
        const QString type = projectElement ? projectElement->projectSystem->namedPropertyValue(
                                                  projectElement, "project_type", configuration)
                                            : QString();
        // Any type containing the word matches, for example "Static Library"; the two types below
        // must match exactly.
        if (type.contains(QLatin1String("Library")))
            return QStringLiteral("ExplorerProjectLibrary");
        if (type == QLatin1String("Staging") || type == QLatin1String("Combining"))
            return QStringLiteral("ExplorerProjectStaging");
        return QStringLiteral("ExplorerProjectExecutable");
    }
    case File:
        // A star takes precedence over the file type.
        if (isStarred(text(0)))
            return QStringLiteral("Favorites");
        return fileTypeIconName(projectElement ? projectElement->projectSystem->fileType(projectElement, configuration)
                                               : QString());
    case FilePath:
        return suffixIconName(QFileInfo(cachedPath.toString()).completeSuffix().toLower());
    case Folder:
        // The name depends on the row being open at the time of the call, so opening or closing a
        // folder changes its icon without any stored state.
        return isOpen() ? QStringLiteral("ExplorerFolderOpen") : QStringLiteral("ExplorerFolder");
    case Property:
        return isFavoriteProperty() ? QStringLiteral("Favorites") : QStringLiteral("ExplorerProperty");
    case PropertiesGroup:
    case DependenciesGroup:
    case OutputFilesGroup:
        return isOpen() ? QStringLiteral("ExplorerOutputFolderOpen") : QStringLiteral("ExplorerOutputFolder");
    case ConfigurationGroup:
        return isOpen() ? QStringLiteral("ExplorerConfigurationFolderOpen")
                        : QStringLiteral("ExplorerConfigurationFolder");
    }
    return QString();
}

// Gives the colour swatch that replaces the icon of a flagged solution or file; null lets pixmap
// go on to the named icon. A starred file gives null even when flagged, so its star stays visible.
const QPixmap *ProjectElementItem::flagSwatch() const
{
    const char *flag = isSolutionItem() ? "solution_flag" : isFileItem() ? "file_flag" : nullptr;
    if (!flag || !projectElement || !projectElement->projectSystem || (isFileItem() && isStarred(text(0))))
        return nullptr;
    // The flag is read from the common configuration, so it does not change with the build
    // configuration.
    const int colour =
        paletteColorIndex(projectElement->projectSystem->namedPropertyValue(projectElement, flag, QStringLiteral("Common")));
    return colour ? FillStyle::pixmap(colour) : nullptr;
}

const QPixmap *ProjectElementItem::pixmap(int column) const
{
    if (column != 0)
        return ProjectItem::pixmap(column);
    const QPixmap *base = flagSwatch();
    // The swatch comes first and the named icon second. Both may be missing, and decoratedIcon is
    // then called with a null base.
    if (!base) {
        const QString name = iconName();
        base = name.isEmpty() ? nullptr : cataloguePixmap(name);
    }
    return decoratedIcon(base, overlayFlags());
}

// Collects the marks that decoratedIcon adds to the icon, as bits that can occur together: an
// excluded file that is not local gets both Greyed and NonLocalOverlay.
unsigned ProjectElementItem::overlayFlags() const
{
    StandardProjectSystem *system = projectElement ? projectElement->projectSystem : nullptr;
    if (!system)
        return 0;
    unsigned flags = 0;
    if (isSolutionItem())
        return StandardProjectSystem::isLinkedSolution(projectElement) ? unsigned(ShortcutArrow) : 0;
    if (isProjectItem()) {
        // A project whose Platform property differs from the project system's own platform name is
        // greyed.
        if (system->namedPropertyValue(projectElement, "Platform", QStringLiteral("Common")) != system->platformName())
            flags |= Greyed;
        if (!StandardProjectSystem::isEditable(projectElement))
            flags |= Padlock;
        return flags;
    }
    if (!isFileItem() && !isFolderItem())
        return 0;
    // A folder answers for itself and a file through its parent, so a dynamic folder and the files
    // directly in it get the same mark.
    const ProjectElement *holder =
        isFolderItem() ? projectElement : StandardProjectSystem::parentElement(projectElement);
    // The dynamic branch is taken even with its overlay switched off, so a file in a dynamic
    // folder never gets the non-local mark.
    if (holder && system->isDynamicFolder(holder)) {
        if (windowSettingOn("Environment/Project Explorer/Show Dynamic Overlay"))
            flags |= DynamicOverlay;
    } else if (isFileItem() && windowSettingOn("Environment/Project Explorer/Show Non-Local Overlay") &&
               !ProjectWindow::isLocalFile(projectElement, corvelWindow ? corvelWindow->buildConfiguration() : QString())) {
        flags |= NonLocalOverlay;
    }
    // Exclusion is independent of the two overlays above and is added to either.
    if (isExcluded())
        flags |= Greyed;
    return flags;
}

namespace {

const char kStatisticsDisplay[] = "Environment/Project Explorer/Statistics Display";

// A size as the statistics columns write it: grouped digits, or rounded to a tenth of a unit.
QString statisticsNumber(uint32_t value)
{
    if (windowSettingInt("Environment/Project Explorer/Statistics Format") == 0)
        return formatGroupedNumber(value);
    return formatSize(value, EnvironmentSettings::sizeDisplayUnit(), QString(), QString(), false, true,
                      false);
}

} // namespace

// Read-only data belongs to exactly one of the two columns, and codeSize and dataSize read the
// same setting to decide which. With 100 bytes of code, 20 of data and 30 read-only, the columns
// hold 130 and 20 with the setting on, 100 and 50 with it off. Changing one method alone would
// count these bytes twice or not at all.
uint32_t ProjectElementItem::codeSize(const ItemStatistics &statistics)
{
    return windowSettingOn("Environment/Project Explorer/Statistics Read-Only Data Handling")
               ? statistics.codeSize + statistics.readOnlySize
               : statistics.codeSize;
}

uint32_t ProjectElementItem::dataSize(const ItemStatistics &statistics)
{
    return windowSettingOn("Environment/Project Explorer/Statistics Read-Only Data Handling")
               ? statistics.dataSize
               : statistics.dataSize + statistics.readOnlySize;
}

// Fills `current` once and returns at once while the record is in any state but NotComputed, so
// repeated painting does not read the output file again.
void ProjectElementItem::computeSizes()
{
    if (current.state != ItemStatistics::NotComputed)
        return;
    if (!windowSettingOn(kStatisticsDisplay)) {
        // Zeros marked valid let later calls return at once, and no comparison base is kept.
        current = {0, 0, 0, ItemStatistics::Valid};
        previous = {};
        return;
    }
    if (isFolderItem()) {
        ItemStatistics sum{0, 0, 0, ItemStatistics::Valid};
        for (Q3ListViewItem *child = firstChild(); child; child = child->nextSibling()) {
            auto *row = asRow(child);
            if (!row || (!row->isFileItem() && !row->isFolderItem()))
                continue;
            // Children are computed before they are added, so nested folders are summed from the
            // inside out. A child without valid figures is left out: files with 100 and 50 bytes
            // of code and an unreadable third give the folder 150.
            row->computeSizes();
            if (row->current.state != ItemStatistics::Valid)
                continue;
            sum.codeSize += row->current.codeSize;
            sum.dataSize += row->current.dataSize;
            sum.readOnlySize += row->current.readOnlySize;
        }
        current = sum;
        // A folder has no comparison base, so its columns show plain totals without a sign.
        previous.state = ItemStatistics::NotComputed;
        return;
    }
    // The main window's reader of the file gives the figures: the ARM window's cached ELF reader,
    // the host window's size program.
    ObjectFileInterface *file =
        outputFile.isEmpty() || !corvelWindow ? nullptr : corvelWindow->createObjectFileInterface(Path(outputFile), true);
    if (!file) {
        // Covers a row without an output file, a missing main window and a file that yields no
        // reader. The state Unavailable, unlike NotComputed, keeps the file from being tried again
        // at each painting.
        current = {0, 0, 0, ItemStatistics::Unavailable};
        return;
    }
    current = {uint32_t(file->codeSize()), uint32_t(file->dataSize()), uint32_t(file->constSize()),
               ItemStatistics::Valid};
    // The window that made the reader also disposes of it, after the figures have been copied out.
    corvelWindow->deleteObjectFileInterface(file);
}

void ProjectElementItem::updateSizes()
{
    computeSizes();
    // Passes on the figures with read-only data already assigned to one side, the same values the
    // columns are based on.
    setSizes(codeSize(current), dataSize(current));
}

// The two size columns show the change since the snapshot where there is one, and otherwise the
// size itself. With 1000 bytes before, 1200 now gives "+200" and 900 gives "-100", in digit
// format; an unchanged 1000 shows the full size without a sign.
QString ProjectElementItem::text(int column) const
{
    if (column != 1 && column != 2)
        return ProjectItem::text(column);
    if (!windowSettingOn(kStatisticsDisplay))
        return QString();
    // The figures are computed on first reading, though text is const; the cast lets computeSizes
    // fill the row's size records.
    const_cast<ProjectElementItem *>(this)->computeSizes();
    const auto measure = [column](const ItemStatistics &statistics) {
        return column == 1 ? codeSize(statistics) : dataSize(statistics);
    };
    const bool valid = current.state == ItemStatistics::Valid;
    const uint32_t now = valid ? measure(current) : 0;
    QString sign;
    uint32_t value = now;
    if (valid && previous.state == ItemStatistics::Valid) {
        const uint32_t before = measure(previous);
        if (now < before) {
            sign = QStringLiteral("-");
            // The sizes are unsigned, so the smaller is subtracted from the larger and the sign is
            // kept apart; 900 - 1000 would wrap to a huge number.
            value = before - now;
        } else if (now > before) {
            sign = QStringLiteral("+");
            value = now - before;
        }
    }
    // An unchanged size keeps its own value above, so zero means an empty size or figures that are
    // not valid; both show blanks.
    if (value == 0)
        return QStringLiteral("   ");
    // Brackets mark a folder's sum, so a total of 150 reads "[150]" where a file's reads "150".
    const QString frame = isFolderItem() ? QStringLiteral(" [%1%2] ") : QStringLiteral(" %1%2 ");
    return frame.arg(sign, statisticsNumber(value));
}

QString ProjectElementItem::key(int column, bool ascending) const
{
    // arg replaces the lowest-numbered marker present, so the lone %2 is filled and "demo" gives
    // "Project demo". The key is the same for each column and direction.
    if (isProjectItem() && projectElement)
        return QStringLiteral("Project %2").arg(StandardProjectSystem::elementName(projectElement));
    return ProjectItem::key(column, ascending);
}

bool ProjectElementItem::isExcluded() const
{
    const QString configuration = corvelWindow ? corvelWindow->buildConfiguration() : QString();
    // A row without an element or a project system counts as not excluded.
    return projectElement && projectElement->projectSystem &&
           projectElement->projectSystem->namedPropertyValue(projectElement, "build_exclude_from_build",
                                                             configuration) == QLatin1String("Yes");
}

QColor ProjectElementItem::columnTextColor(int column) const
{
    if (column == 1 || column == 2) {
        const auto measure = [column](const ItemStatistics &statistics) {
            return column == 1 ? codeSize(statistics) : dataSize(statistics);
        };
        // The colour follows the sign that text writes: orange for growth, green for shrinkage.
        // Equal sizes, and rows without two valid records, fall through to blue.
        if (current.state == ItemStatistics::Valid && previous.state == ItemStatistics::Valid) {
            if (measure(current) > measure(previous))
                return QColor(244, 151, 88);
            if (measure(current) < measure(previous))
                return QColor(134, 210, 126);
        }
        return QColor(51, 153, 255);
    }
    if (column != 0)
        return ProjectItem::columnTextColor(column);
    // Exclusion is tested before the node colours, so an excluded file or folder is grey whatever
    // that setting says.
    if (isExcluded())
        return QColor(128, 128, 128);
    if (windowSettingOn("Environment/Project Explorer/Color Nodes")) {
        switch (itemKind()) {
        case Solution:
        case Folder:
            return QColor(0, 0, 160);
        case Project:
            return QColor(160, 0, 0);
        case File:
        case FilePath:
            // Files and paths leave the switch and take the base class's colour, as they do with
            // the setting off.
            break;
        default:
            return QColor(0, 128, 0);
        }
    }
    return ProjectItem::columnTextColor(column);
}

int ProjectElementItem::width(const QFontMetrics &metrics, const Q3ListView *view, int column) const
{
    if ((column != 1 && column != 2) || !view)
        return ProjectItem::width(metrics, view, column);
    // The size columns are measured by a fixed sample text in the row's own font, so their width
    // does not depend on the figures and measuring does not compute any sizes.
    const QFontMetrics font(CorvelListView::itemFont(view, column, isBold(), isUnderlined(), isFixedFont()));
    return font.horizontalAdvance(QStringLiteral("10,000,000")) + 10;
}
