#pragma once
// What the build log asks of the window that shows it while stepping through its diagnostics: the
// selected row, showing a row, the text page and the editor's pop-up. The log works without one.
class BuildLogItem;

class BuildLogView
{
public:
    virtual ~BuildLogView();
    virtual BuildLogItem *selectedItem() const = 0;
    // Selects the row and scrolls it into view.
    virtual void showItem(BuildLogItem *item) = 0;
    virtual void deselect() = 0;
    // While the text page is shown, stepping goes through its lines instead.
    virtual bool textPageCurrent() const = 0;
    virtual void locateTextDiagnostic(bool next) = 0;
    virtual void dismissEditorPopup() = 0;
    // Opens or closes every row of the list page.
    virtual void expandAll() = 0;
    virtual void collapseAll() = 0;
};
