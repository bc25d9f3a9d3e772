#pragma once
// A page dialog over a list of property values: the page "All" lists every value, and one page
// per page name the values' classes carry when there is more than one; edits go to the values.
#include "PageDialog.h"

class PropertyValueList;

class SimplePropertiesDialog : public PageDialog
{
    Q_OBJECT
public:
    SimplePropertiesDialog(const QString &headerText, QWidget *parent, PropertyValueList *list);
    // Values changed behind the dialog's back show at once.
    void repaintPages();

protected:
    // The first showing at the default size grows the dialog until every row is in sight, as far as
    // the screen allows: the golden-ratio height of the default width shows only a few.
    void showEvent(QShowEvent *event) override;

private:
    class EnvironmentPropertyOptionsWidget *allPage = nullptr;
    bool fitted = false;
};
