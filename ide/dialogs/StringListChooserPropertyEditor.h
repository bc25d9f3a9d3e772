#pragma once
// The editor of an ordered list chosen from a set of entries: one check-box row per entry, the
// chosen ones first and in their stored order, moved with the buttons or Alt+Up and Alt+Down.
#include <gui/dialogs/PropertyEditor.h>

class CorvelTreeWidget;
class QPushButton;
class QTreeWidgetItem;

class StringListChooserPropertyEditor : public PropertyEditor
{
    Q_OBJECT

public:
    StringListChooserPropertyEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    void createEditingWidget(QGridLayout *grid, int row) override;
    void setPropertyValue(PropertyValue *value) override;
    QString valueText() const override;
    // The value text split at ";", line breaks and empty parts dropped.
    virtual QStringList chosenEntries(PropertyValue *value);
    virtual QStringList availableEntries(PropertyValue *value) = 0;

    CorvelTreeWidget *entryList() const { return tree; }
    QPushButton *upButton() const { return up; }
    QPushButton *downButton() const { return down; }

public slots:
    void buildLater();
    void buildEarlier();
    void itemDoubleClicked(QTreeWidgetItem *item, int column);
    void updateButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveCurrent(int step);
    void addRow(const QString &text, bool checked);

    CorvelTreeWidget *tree = nullptr;
    QPushButton *up = nullptr;
    QPushButton *down = nullptr;
};
