#pragma once
// "Choose Registers": every register group the debugger knows, the CPU groups first, each with its
// registers to tick, and a search box that narrows the tree. A register is named by its path,
// the group name, "/" and the register name.
#include <base/memmap/DebuggerRegister.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/lists/CorvelTreeWidget.h>

class RegisterAccess;
class SearchBox;

class RegistersChooserTreeWidget : public CorvelTreeWidget
{
    Q_OBJECT

public:
    using CorvelTreeWidget::CorvelTreeWidget;
};

// CPU groups sort by -1, -2 ... in the debugger's order, memory-map groups (key 0) by name,
// registers by 1, 2 ... in their group's order.
class RegistersChooserTreeWidgetItem : public CorvelTreeWidgetItem
{
public:
    RegistersChooserTreeWidgetItem(int key, const QString &name);
    bool operator<(const QTreeWidgetItem &other) const override;

    int sortKey;
};

class RegistersChooserDialog : public CorvelDialog
{
    Q_OBJECT

public:
    RegistersChooserDialog(QWidget *parent, RegisterAccess *access, const QStringList &paths);

    void setCheckedRegisters(const QStringList &paths);
    // The ticked registers after accept, also those the filter hides; the initial paths before.
    const QStringList &checkedRegisters() const { return registerPaths; }
    RegistersChooserTreeWidget *tree() const { return chooserTree; }
    SearchBox *searchBox() const { return search; }

public slots:
    void filterTextChanged(const QString &text);
    void itemChanged(QTreeWidgetItem *item, int column);
    void accept() override;

private:
    void fillGroup(const QString &name, int key, const DebuggerRegisterList *registers, const QStringList &paths,
                   QList<QTreeWidgetItem *> &groups);

    RegistersChooserTreeWidget *chooserTree;
    SearchBox *search;
    QStringList registerPaths;
};
