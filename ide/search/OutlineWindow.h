#pragma once
// The "Code Outline" dock window: the structure of the current editor's document as a tree
// (headings of documentation markup, the element tree of XML, the blocks of a device tree, the
// symbols the language server reports), or a preview of the document; it follows the editor's
// caret and moves the editor to a clicked item.
#include <base/core/Path.h>
#include <editor/lsp/ClientInterface.h>
#include <gui/shell/CorvelDockWindow.h>

#include <QPointer>

class CodeEdit;
class CorvelWindow;
class DatasheetPane;
class Edit;
class HelpView;
class OutlineListView;
class Q3WidgetStack;
class QTreeWidgetItem;
class XMLNode;

namespace LanguageServer {
class Server;
}

class OutlineWindow : public CorvelDockWindow, public LanguageServer::ClientInterface
{
    Q_OBJECT

public:
    // The parent is the main window, whose editors and language server it outlines.
    OutlineWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                  const char *name, Qt::WindowFlags flags = {});
    ~OutlineWindow() override;

    QString defaultDockSite(const QString &perspective) override;

    // Unless forced, a path already outlined is left as it is.
    void updateOutline(const Path &path, bool force);
    // Empties the tree and drops the pending request; the document stays.
    void clearOutline();
    // The items of a node chain, under the parent or at the top of the tree.
    void addXmlItems(QTreeWidgetItem *parent, const XMLNode *first);
    // The document's symbols, when the id is the pending request's.
    void resultReceived(const QString &method, const JSON::Value &result, int id);
    void handleResult(const QString &method, const JSON::Value &result, int id) override;

    OutlineListView *outlineTree() const { return tree; }
    const Path &outlinedPath() const { return documentPath; }
    QWidget *preview() const { return previewWidget; }
    int pendingRequestId() const { return pendingRequest; }

public slots:
    void editingFinished();
    void editorSavedOrLoaded(Edit *edit);
    void codeEditChanged(CodeEdit *edit);
    void viewStructureToggled(bool on);
    void viewPreviewToggled(bool on);
    void refresh();
    void refresh2();
    void syncStructure();
    void itemClicked(QTreeWidgetItem *item, int column);

private:
    CodeEdit *openEditor(const Path &path) const;
    void outlineDocumentation(const Path &path);
    void outlineXml(const Path &path, const QString &suffix);
    void outlineDeviceTree(const Path &path);
    void requestSymbols(const Path &path);

    CorvelWindow *mainWindow;
    Q3WidgetStack *stack;
    DatasheetPane *datasheet;
    HelpView *helpView;
    OutlineListView *tree;
    Path documentPath;
    QWidget *previewWidget;
    int pendingRequest = -1;
    // The server asked last, told to forget this window when it goes.
    QPointer<LanguageServer::Server> requestServer;
};
