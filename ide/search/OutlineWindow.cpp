/*
 * Builds the outline of one document at a time, by file suffix: documentation, XML and device-tree
 * sources are parsed here at once, while for others the language server is asked and its later
 * answer is matched by request id. documentPath names the outlined document and lets repeated
 * calls be skipped unless forced. syncStructure makes the row at the editor's caret current, and a
 * click on a row goes the other way, to the line in the editor. A stack shows either the tree or
 * the preview, which is the help view or, for memory maps, the datasheet.
 */
#include "OutlineWindow.h"
#include "OutLineListViewDelegate.h"
#include "OutlineListViewItem.h"

#include <find/FindFileReader.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>
#include <base/xml/XMLDocument.h>
#include <base/xml/XMLElement.h>
#include <base/xml/XMLParser.h>
#include <base/xml/XMLSniffing.h>
#include <base/xml/XMLTextNode.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/lsp/LanguageServerNames.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/find/DatasheetPane.h>
#include <web/HelpView.h>
#include <gui/q3/Q3WidgetStack.h>
#include <gui/frames/WidgetStrip.h>
#include <project/diagnostics/Bookmark.h>

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

const char groupKey[] = "Windows/Outline/Group Top Level Items";
const char detailsKey[] = "Windows/Outline/Show Function Args";

// The listed suffixes are compared by case, the last two are not: "xml" passes, "XML" does not,
// "DUZ" does.
bool isXmlSuffix(const QString &suffix)
{
    static const QStringList exact = {"htm", "html", "fo", "xsl", "xml", "svd"};
    return exact.contains(suffix) || !suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) ||
           !suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive);
}

// The first run of non-white-space characters from the position on.
QByteArray wordAt(const QByteArray &line, int from)
{
    while (from < line.size() && QChar::isSpace(uchar(line[from])))
        ++from;
    int end = from;
    while (end < line.size() && !QChar::isSpace(uchar(line[end])))
        ++end;
    return line.mid(from, end - from);
}

// The blocks of a device-tree source as an element tree: each block an element on its opening
// line, each assignment in it an attribute. Only the last top-level block is kept. Blocks nest
// as deep as XML elements may; deeper ones belong to the block that holds them.
std::unique_ptr<XMLElement> readDeviceTree(QFile &file)
{
    // Owns the whole tree; current only points into it. The root is replaced only while current is
    // null, so current never points into a deleted tree.
    std::unique_ptr<XMLElement> root;
    XMLElement *current = nullptr;
    size_t depth = 0;
    int flattened = 0;
    int index = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(32768);
        // Counted before any line is skipped, so the numbers stay those of the file, from 0.
        const int lineIndex = index++;
        if (line.contains("/dts-v1/;"))
            continue;
        if (line.contains('{')) {
            // A block at the limit gets no element and is only counted, so that its closing brace
            // lowers the count and leaves current and depth alone.
            if (depth >= XMLParser::kMaxDepth) {
                ++flattened;
                continue;
            }
            // The name is the first word alone: "uart0: serial@40 {" becomes "uart0:".
            auto *element = new XMLElement(wordAt(line, 0).constData());
            element->line = lineIndex;
            if (current) {
                current->appendChild(element);
            } else {
                root.reset(element);
            }
            current = element;
            ++depth;
        } else if (line.contains('}')) {
            if (flattened > 0) {
                --flattened;
            } else if (current) {
                // Closing a top-level block leaves current null, so the next block opened starts a
                // new root.
                current = dynamic_cast<XMLElement *>(current->parent);
                --depth;
            }
        } else if (line.contains('=') && current) {
            // The ";" ends the statement, so "reg=<1>;" names "reg=<1>".
            QByteArray name = wordAt(line, 0);
            if (name.contains(';'))
                name.truncate(name.indexOf(';'));
            int from = line.indexOf('=') + 1;
            while (from < line.size() && QChar::isSpace(uchar(line[from])))
                ++from;
            const int end = line.indexOf(';', from);
            // "reg = <1 2>;" stores "<1 2>" under "reg"; without a ";" the value runs to the end
            // of the line.
            current->setAttribute(name.constData(), line.mid(from, end < 0 ? -1 : end - from).constData());
        }
    }
    return root;
}

} // namespace

// Makes the pages of the stack, then the connections, and turns the structure view on last, so
// that viewStructureToggled is already connected. With a parent that is no CorvelWindow,
// mainWindow is null, which the methods using it test for.
OutlineWindow::OutlineWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                             const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags),
      mainWindow(qobject_cast<CorvelWindow *>(parent))
{
    GUIBuilder::populate(dockToolbar(), QStringLiteral("OutlineWindowStrip"));
    stack = new Q3WidgetStack(this);
    contentLayout()->addWidget(stack, 100);
    tree = new OutlineListView(stack);
    tree->setHeaderHidden(true);
    tree->setEmptyMessage(QStringLiteral("No symbols"), 0xF21, -1);
    tree->setHeaderLabels({QStringLiteral("Objects")});
    auto *delegate = new OutLineListViewDelegate;
    delegate->tree = tree;
    // A view does not take ownership of its delegate, so the tree is made its parent to delete it.
    delegate->setParent(tree);
    tree->setItemDelegateForColumn(0, delegate);
    tree->setOverlayFlag(true);
    tree->setSortingEnabled(false);
    connect(tree, &QTreeWidget::itemClicked, this, &OutlineWindow::itemClicked);
    stack->addWidget(tree);
    helpView = new HelpView(stack);
    stack->addWidget(helpView);
    datasheet = new DatasheetPane(stack);
    stack->addWidget(datasheet);
    previewWidget = helpView;

    Q3Action *structure = registeredAction("OutlineWindowStructureView");
    if (structure)
        connect(structure, &Q3Action::toggled, this, &OutlineWindow::viewStructureToggled);
    if (Q3Action *preview = registeredAction("OutlineWindowPreviewView"))
        connect(preview, &Q3Action::toggled, this, &OutlineWindow::viewPreviewToggled);
    if (Q3Action *refreshAction = registeredAction("OutlineWindowRefreshPreview"))
        connect(refreshAction, &Q3Action::activated, this, &OutlineWindow::refresh);
    for (const char *key : {groupKey, detailsKey})
        if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key)))
            connect(value, &EnvironmentPropertyValue::changed, this, &OutlineWindow::refresh);
    if (mainWindow)
        connect(mainWindow, &CorvelWindow::currentCodeEditChanged, this, &OutlineWindow::codeEditChanged);
    // The commands stand in the View menu too: chosen there while the window is hidden, they show it.
    for (const char *name : {"OutlineWindowStructureView", "OutlineWindowPreviewView", "OutlineWindowRefreshPreview"})
        if (Q3Action *command = registeredAction(name))
            connect(command->menuAction(), &QAction::triggered, this, [this] {
                if (mainWindow && !isVisible())
                    mainWindow->showWindow(this, false);
            });
    if (structure)
        structure->setOn(true);
    // Raised directly as well, since there may be no structure action.
    stack->raiseWidget(tree);
}

OutlineWindow::~OutlineWindow()
{
    // An answer that arrives later must not reach a window that is gone.
    if (requestServer)
        requestServer->forgetClient(this);
}

QString OutlineWindow::defaultDockSite(const QString &)
{
    return QStringLiteral("DockLeftMiddle");
}

CodeEdit *OutlineWindow::openEditor(const Path &path) const
{
    return mainWindow ? mainWindow->findCodeEdit(path, 0) : nullptr;
}

// An unforced call for the document already outlined does nothing; saves, loads and changed
// settings force the rebuild because the path stays the same.
void OutlineWindow::updateOutline(const Path &path, bool force)
{
    if (path.isEmpty() || !isVisible()) {
        // path can be a reference to documentPath itself, as in refresh, so it must not be read
        // after this line. Forgetting the path makes the next call for the document build its
        // outline again.
        documentPath = Path();
        tree->clear();
        return;
    }
    if (!force && path == documentPath)
        return;
    setBusyCursor();
    documentPath = path;
    // Undoes what an earlier memory map set up; outlineXml switches to the datasheet again when it
    // needs to.
    datasheet->clear();
    previewWidget = helpView;
    const QString suffix = path.suffix(false);
    if (suffix == QLatin1String("dg"))
        outlineDocumentation(path);
    if (isXmlSuffix(suffix))
        outlineXml(path, suffix);
    else if (suffix == QLatin1String("dts") || suffix == QLatin1String("dtsi"))
        outlineDeviceTree(path);
    else
        requestSymbols(path);
    restoreBusyCursor();
}

// The -1 stands for no pending request: an answer still on its way then fails the id test in
// resultReceived.
void OutlineWindow::clearOutline()
{
    tree->clear();
    pendingRequest = -1;
}

// Walks the markup once with two pieces of state: page, which takes the titles and headings, and
// parents, the pages whose contents are open. For split A, contents down, split B, contents up,
// split C, B becomes a child of A, headings after the "up" belong to A again, and C is a top-level
// row.
void OutlineWindow::outlineDocumentation(const Path &path)
{
    tree->clear();
    DocGenOutlineListViewItem2 *page = nullptr;
    QList<DocGenOutlineListViewItem2 *> parents;
    // The open editor's text, unsaved changes included, else the file in the default encoding.
    FindFileReader reader(path);
    QString line;
    while (reader.readLine(line)) {
        const int index = reader.lineCount() - 1;
        // Uses the page current at the time of the call; headings before the first page are left
        // out.
        const auto heading = [&](int kind, int column) {
            if (page)
                (new DocGenOutlineListViewItem2(page, index, kind))->setText(0, line.mid(column));
        };
        if (line.startsWith(QLatin1String("\\split"))) {
            // A page records the line after its marker.
            page = parents.isEmpty() ? new DocGenOutlineListViewItem2(tree, index + 1, DocGenOutlineListViewItem2::Page)
                                     : new DocGenOutlineListViewItem2(parents.last(), index + 1,
                                                                      DocGenOutlineListViewItem2::Page);
        } else if (line.startsWith(QLatin1String("\\title"))) {
            // The offset is the marker's 6 characters and one blank, so the text starts at the
            // title's first letter. The headings' offsets are counted the same way.
            if (page)
                page->setText(0, line.mid(7));
        } else if (line.startsWith(QLatin1String("\\contents down"))) {
            parents.append(page);
        } else if (line.startsWith(QLatin1String("\\contents up"))) {
            if (!parents.isEmpty())
                page = parents.takeLast();
        } else if (line.startsWith(QLatin1String("\\section"))) {
            heading(DocGenOutlineListViewItem2::Section, 9);
        } else if (line.startsWith(QLatin1String("\\subsection"))) {
            heading(DocGenOutlineListViewItem2::Subsection, 12);
        } else if (line.startsWith(QLatin1String("\\task"))) {
            heading(DocGenOutlineListViewItem2::Task, 6);
        }
    }
}

void OutlineWindow::outlineXml(const Path &path, const QString &suffix)
{
    tree->clear();
    // A symbol answer for the document outlined before must not add its rows to this tree.
    pendingRequest = -1;
    CodeEdit *edit = openEditor(path);
    if (!edit)
        return;
    const QString text = edit->text();
    const bool html = suffix == QLatin1String("htm") || suffix == QLatin1String("html");
    helpView->showHtml(html ? text : QString(), QString(), QString());
    const QByteArray bytes = text.toUtf8();
    const char *type = xmlDocumentType(bytes.constData(), size_t(bytes.size()));
    const char *root = xmlRootElementName(bytes.constData(), size_t(bytes.size()));
    const bool memoryMap = (type && !qstrcmp(type, "Board_Memory_Definition_File")) || (root && !qstrcmp(root, "Processor"));
    XMLDocument document(!memoryMap);
    document.parse(bytes.constData());
    // The rows copy what they need, as the document is destroyed when this method returns.
    addXmlItems(nullptr, document.root);
    if (memoryMap) {
        datasheet->setDocument(document.root ? dynamic_cast<const XMLElement *>(document.root->firstChild) : nullptr);
        previewWidget = datasheet;
    }
    syncStructure();
}

void OutlineWindow::outlineDeviceTree(const Path &path)
{
    tree->clear();
    // Read from the disk, unlike XML, so unsaved changes in the editor do not show.
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const std::unique_ptr<XMLElement> root = readDeviceTree(file);
    addXmlItems(nullptr, root.get());
    syncStructure();
}

// Only sends the request; the rows are made in resultReceived. The server is reached through an
// open editor that has a language server document, so nothing is asked without one.
void OutlineWindow::requestSymbols(const Path &path)
{
    CodeEdit *edit = openEditor(path);
    LanguageServerDocument *document = edit ? edit->languageServerDocument() : nullptr;
    LanguageServer::Server *server = document ? edit->server : nullptr;
    // A document that the server does not serve semantically has no symbols to ask for.
    if (!server || server->processState() != QProcess::Running || edit->languageKind == 3)
        return;
    tree->clear();
    requestServer = server;
    // Only the newest id is kept: when request 8 follows 7, the answer to 7 is ignored.
    pendingRequest = server->documentSymbol(this, LanguageServer::fileNameToUri(edit->filePath()));
}

// Adds a node and its siblings, each with its attributes first and its child nodes after them, by
// calling itself. Without a parent the rows are collected and inserted together at the end; with
// one they are attached by their constructor, so the list stays empty and the last call inserts
// nothing.
void OutlineWindow::addXmlItems(QTreeWidgetItem *parent, const XMLNode *first)
{
    QList<QTreeWidgetItem *> topLevel;
    for (const XMLNode *node = first; node; node = node->nextSibling) {
        // White space between elements would otherwise give blank rows.
        if (auto *data = dynamic_cast<const XMLData *>(node))
            if (parent && QString::fromUtf8(data->text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified().isEmpty())
                continue;
        XMLOutlineListViewItem *item;
        if (parent) {
            item = new XMLOutlineListViewItem(parent);
        } else {
            item = new XMLOutlineListViewItem;
            topLevel.append(item);
        }
        item->setNode(node);
        if (auto *element = dynamic_cast<const XMLElement *>(node))
            for (const auto &attribute : element->attributes())
                (new XMLOutlineListViewItem(item))
                    ->setAttribute(QString::fromUtf8(attribute.first), QString::fromUtf8(attribute.second));
        addXmlItems(item, node->firstChild);
    }
    tree->insertTopLevelItems(0, topLevel);
}

void OutlineWindow::handleResult(const QString &method, const JSON::Value &result, int id)
{
    resultReceived(method, result, id);
}

// With symbols of groups A, A, B, A it makes three group rows, as only the last one is remembered.
// A symbol without a group name goes to the top level and does not end the run before it.
void OutlineWindow::resultReceived(const QString &, const JSON::Value &result, int id)
{
    if (id != pendingRequest)
        return;
    pendingRequest = -1;
    const bool showDetails = windowSettingOn(detailsKey, true);
    const bool group = windowSettingOn(groupKey, true);
    LanguageServerOutlineListViewItem *groupItem = nullptr;
    QString caption;
    for (const JSON::Value *symbol : result.toArray()) {
        const JSON::ObjectMap &object = symbol->toObject();
        const int kind = int(JSON::memberNumber(object, QStringLiteral("kind")));
        const QString groupName = group ? LanguageServer::symbolKindGroupName(kind) : QString();
        LanguageServerOutlineListViewItem *item;
        if (!groupName.isEmpty()) {
            // Only consecutive symbols of a group share its item.
            if (!groupItem || groupName != caption) {
                groupItem = new LanguageServerOutlineListViewItem(tree);
                groupItem->setSymbol(kind, groupName, QString());
                caption = groupName;
            }
            item = new LanguageServerOutlineListViewItem(groupItem);
        } else {
            item = new LanguageServerOutlineListViewItem(tree);
        }
        item->readSymbol(kind, object, showDetails);
    }
    syncStructure();
}

void OutlineWindow::editingFinished()
{
    syncStructure();
}

void OutlineWindow::editorSavedOrLoaded(Edit *edit)
{
    // Forced, as the path is the same but the text may have changed.
    if (edit && edit->filePath() == documentPath)
        updateOutline(documentPath, true);
}

void OutlineWindow::codeEditChanged(CodeEdit *edit)
{
    if (edit && !(edit->filePath() == documentPath))
        updateOutline(edit->filePath(), true);
}

void OutlineWindow::viewStructureToggled(bool on)
{
    if (!on)
        return;
    updateOutline(documentPath, false);
    stack->raiseWidget(tree);
}

void OutlineWindow::viewPreviewToggled(bool on)
{
    if (!on)
        return;
    // Updating comes first because it can change which widget previewWidget names.
    updateOutline(documentPath, false);
    stack->raiseWidget(previewWidget);
}

void OutlineWindow::refresh()
{
    updateOutline(documentPath, true);
}

void OutlineWindow::refresh2()
{
    // As the path is documentPath itself, an unforced update rebuilds nothing; it only clears the
    // tree when the window is hidden or has no document.
    updateOutline(documentPath, false);
}

void OutlineWindow::syncStructure()
{
    CodeEdit *edit = documentPath.isEmpty() ? nullptr : openEditor(documentPath);
    if (!edit)
        return;
    const CodeEditBufferPosition caret = edit->caretPosition();
    const QPair<int, int> position(caret.line, caret.column);
    OutlineListViewItem *lastBefore = nullptr;
    OutlineListViewItem *exact = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (auto *item = dynamic_cast<OutlineListViewItem *>(*it))
            item->locate(position, lastBefore, exact);
    OutlineListViewItem *chosen = exact ? exact : lastBefore;
    if (!chosen)
        return;
    // The tree sends no signals while its current row is moved from here; the earlier state is put
    // back in case it was already blocked.
    const bool blocked = tree->blockSignals(true);
    tree->setCurrentItem(chosen);
    tree->blockSignals(blocked);
    datasheet->syncToLine(chosen->line());
}

void OutlineWindow::itemClicked(QTreeWidgetItem *item, int column)
{
    auto *outlineItem = dynamic_cast<OutlineListViewItem *>(item);
    if (column != 0 || !outlineItem || outlineItem->line() == -1 || !mainWindow)
        return;
    mainWindow->goToBookmark(Bookmark(documentPath.toString(), outlineItem->line() + 1, -1, QString(), 0), true);
}
