#pragma once
// Prints or copies the rows of a Qt 3 list view or a tree widget as fixed-width text columns,
// indented by depth.
#include <gui/print/PrintContext.h>
#include <gui/print/PrintInterface.h>

#include <QFont>
#include <QString>

class CorvelTreeWidget;
class Q3ListView;
class Q3ListViewItem;
class QTreeWidgetItem;

class ListViewPrinter : public PrintInterface
{
public:
    ListViewPrinter();
    ~ListViewPrinter() override;

    void setListView(Q3ListView *view);
    void setTreeWidget(CorvelTreeWidget *tree);
    void prepare(const PrintContext &context) override;
    void setPageLayout(const PrintContext &context) override;
    int pageCount() override;
    void printPage(int page) override;
    void finish() override;
    void copyToClipboard();
    // Every row's line in list order, as copying puts them on the clipboard.
    QString allText();
    // "Export to Text Editor": every row's line in a new text editor of the main window.
    void exportAsText(const QString &title);

    static constexpr int MaxColumns = 10;

private:
    void measure();
    QString rowText(Q3ListViewItem *row) const;
    QString rowText(QTreeWidgetItem *row) const;
    QString lineOf(int depth, const QStringList &cells, const QList<bool> &shown) const;
    template <typename Visit> void forEachRow(Visit visit);

    QFont printFont;
    PrintContext context;
    int lineHeight = 0;
    int fontAscent = 0;
    int linesPerPage = 1;
    int columnChars[MaxColumns] = {};
    int rowCount = 0;
    int maxDepth = 0;
    Q3ListView *listView = nullptr;
    CorvelTreeWidget *treeWidget = nullptr;
};
