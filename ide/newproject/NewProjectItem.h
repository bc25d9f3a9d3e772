#pragma once
// A template row of the new-project wizard's list, pointing at the entry it shows.
#include <gui/lists/CorvelListViewItem.h>

class NewProjectTemplate;

class NewProjectItem : public CorvelListViewItem
{
public:
    NewProjectItem(Q3ListViewItem *group, NewProjectTemplate *entry);
    ~NewProjectItem() override;

    NewProjectTemplate *entry() const { return shown; }

private:
    NewProjectTemplate *shown;
};
