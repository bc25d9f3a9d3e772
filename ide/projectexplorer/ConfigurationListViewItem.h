#pragma once
// A configuration row of the build-configurations dialog: it remembers the name it was made with
// (none for a row being created) and hands a finished rename to its dialog.
#include <gui/lists/CorvelListViewItem.h>

class ConfigurationEditor;

class ConfigurationListViewItem : public CorvelListViewItem
{
public:
    ConfigurationListViewItem(Q3ListViewItem *group, Q3ListViewItem *after, ConfigurationEditor *editor,
                              const QString &name);

    const QString &formerName() const { return former; }
    // The configuration picture, which the dialog's other rows show as well.
    static void setConfigurationIcon(Q3ListViewItem *row);

protected:
    void okRename(int column) override;
    void cancelRename(int column) override;

private:
    ConfigurationEditor *editor;
    QString former;
};
