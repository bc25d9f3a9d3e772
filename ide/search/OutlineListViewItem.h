#pragma once
// The rows of the outline tree: an element, attribute, comment or text of an XML document, a
// heading of documentation markup, and a symbol the language server reports. Each knows its
// line and whether it stands at the caret.
#include <editor/lsp/LanguageServerRange.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/CorvelTreeWidgetItem.h>

#include <QPair>

class XMLNode;

// The outline's tree; the window configures it.
class OutlineListView : public CorvelTreeWidget
{
    Q_OBJECT

public:
    using CorvelTreeWidget::CorvelTreeWidget;
};

class OutlineListViewItem : public CorvelTreeWidgetItem
{
public:
    using CorvelTreeWidgetItem::CorvelTreeWidgetItem;

    // The caret as (line, column); the item becomes the last item before the caret or the item
    // at the caret when it qualifies.
    virtual void locate(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                        OutlineListViewItem *&exact) = 0;
    // From 0; -1 for an item without a line of its own.
    virtual int line() const = 0;

protected:
    // The rule of items that stand on one line.
    void locateByLine(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                      OutlineListViewItem *&exact);
};

class XMLOutlineListViewItem : public OutlineListViewItem
{
public:
    enum Kind { Comment = 0, CharacterData = 1, Element = 2, Attribute = 3 };
    using OutlineListViewItem::OutlineListViewItem;

    void locate(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                OutlineListViewItem *&exact) override;
    int line() const override { return nodeLine; }

    void setNode(const XMLNode *node);
    void setAttribute(const QString &attributeName, const QString &value);
    // Appends the texts below the node chain to the details until they reach the limit; the test
    // is made between nodes, so the details may end longer.
    static void appendText(QString &details, int limit, const XMLNode *first);

    int kind = CharacterData;
    QString name;
    QString details;
    int nodeLine = -1;
};

class DocGenOutlineListViewItem2 : public OutlineListViewItem
{
public:
    enum Kind { Task = 0, Subsection = 2, Section = 3, Page = 4 };
    DocGenOutlineListViewItem2(QTreeWidget *tree, int line, int kind);
    DocGenOutlineListViewItem2(QTreeWidgetItem *parent, int line, int kind);

    void locate(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                OutlineListViewItem *&exact) override;
    int line() const override { return headingLine; }

    int headingLine;
    int kind;

private:
    void setKindIcon();
};

class LanguageServerOutlineListViewItem : public OutlineListViewItem
{
public:
    using OutlineListViewItem::OutlineListViewItem;

    void locate(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                OutlineListViewItem *&exact) override;
    int line() const override { return selectionRange.startLine; }

    void setSymbol(int symbolKind, const QString &symbolName, const QString &symbolDetail);
    // The symbol and its children, the detail only when it is asked for.
    void readSymbol(int symbolKind, const JSON::ObjectMap &symbol, bool showDetails);

    LanguageServer::Range range;
    LanguageServer::Range selectionRange;
    int kind = 0;
    QString name;
    QString detail;
};
