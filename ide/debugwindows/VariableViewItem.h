#pragma once
// One row of a variable view: a listed value with its previous value for the changed mark, its
// display format and pointer/array display choices, and the source context it was evaluated in.
#include <base/core/Path.h>
#include <base/link/ExpressionValue.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QObject>
#include <memory>

class EnvironmentPropertyValue;
class VariableView;
class XMLElement;

class VariableViewItem : public QObject, public CorvelListViewItem
{
    Q_OBJECT

public:
    enum State { Unchanged = 0, Changed = 1, Stale = 2, NotEvaluated = 3 };
    enum { Rtti = 0x5638 };

    // A top-level row, numbered by the view's counter.
    VariableViewItem(VariableView *view, Q3ListViewItem *after);
    // A member, element or pointer target under the parent row.
    VariableViewItem(VariableViewItem *parent, Q3ListViewItem *after);
    // A watch row that has not been evaluated: the name and a value text (an error, or nothing).
    VariableViewItem(VariableView *view, Q3ListViewItem *after, const QString &fileName, const Path &path, int line,
                     const QString &name, const QString &expression, const QString &valueText, int format);
    ~VariableViewItem() override;

    int rtti() const override { return Rtti; }
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    void cancelRename(int column) override;
    // Rows are sorted only where the view asks for it.
    void enforceSortOrder() const override {}

    VariableView *variableView() const;
    VariableViewItem *parentRow() const { return parentItem; }
    // Empties every column but the name, both values and every choice.
    void reset();
    void markChanged();
    void markUnchanged();
    // The row and its subtree are stale until a listing names them again.
    void markStaleRecursive();
    // Rebuilds the Value text from the current value in the row's format; rows without a name keep theirs.
    void refreshValueText();
    // The address; with struct offsets on, a member of a structure shows "+0x" and its offset.
    void setAddressText(const QString &text);
    // "Next" of the list specification follows the named field; an empty name removes it.
    void setListField(const QString &field);

    int state = NotEvaluated;
    ExpressionValue value, previousValue;
    int format = -1;
    QString fileName;
    Path path;
    int line = 0;
    QString expression;
    QString typeText;
    unsigned bitSize = 0, byteSize = 0;
    uint64_t address = 0;
    unsigned ordinal = 0;
    bool userDisplay = false, explicitChoice = false, isPointer = false, isArray = false;
    int mode = 0;
    int start = 0, count = 0;
    std::unique_ptr<XMLElement> listSpec;
    QString listField;
    EnvironmentPropertyValue *digitSeparator = nullptr;
    bool structureParent = false;
    unsigned age = 0;

private:
    void init();
    VariableViewItem *parentItem = nullptr;
};
