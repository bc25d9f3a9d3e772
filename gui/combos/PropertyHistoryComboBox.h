#pragma once
// An editable combo box whose items are a text history kept in a string-list setting; every change
// of the setting, wherever it comes from, refills it with the newest entry selected.
#include <gui/lists/CorvelComboBox.h>

class EnvironmentPropertyValue;

class PropertyHistoryComboBox : public CorvelComboBox
{
    Q_OBJECT

public:
    // With allowEmpty an empty text is a history entry of its own (an empty replacement).
    PropertyHistoryComboBox(EnvironmentPropertyValue *history, QWidget *parent, bool allowEmpty, const char *name);

    EnvironmentPropertyValue *historyValue() const { return history; }
    bool allowsEmpty() const { return allowEmpty; }
    // Stores the current text at the front of the history.
    void appendHistory();
    // A fixed width, whatever the history holds, so a long entry never widens its dialog.
    QSize sizeHint() const override;

public slots:
    void propertyChanged();

private:
    EnvironmentPropertyValue *history;
    bool allowEmpty;
};
