#pragma once
// The dialog that lists a solution's build configurations and renames them in place. It applies
// its changes itself, so no value text of it is ever taken.
#include <gui/dialogs/PropertyEditor.h>

class CorvelListView;

class ConfigurationEditor : public PropertyEditor
{
    Q_OBJECT
public:
    explicit ConfigurationEditor(QWidget *parent);

    void createEditingWidget(QGridLayout *grid, int row) override;
    QString valueText() const override;
    CorvelListView *configurationList() const { return list; }

public slots:
    // Opens the in-place editor on the name of the selected configuration.
    void renameConfiguration();

private:
    CorvelListView *list = nullptr;
};
