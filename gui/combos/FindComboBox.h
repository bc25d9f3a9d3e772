#pragma once
// The text fields of the find and replace dialogs: a history combo box and, while regular
// expressions are on, an arrow button whose menu inserts pieces of expression syntax at the cursor.
#include <QList>
#include <QString>
#include <QWidget>

class EnvironmentPropertyValue;
class PropertyHistoryComboBox;
class QToolButton;

// One entry of the shortcut menu; an empty label is a separator.
struct FindShortcut {
    QString label;
    QString text;
    // Added to the cursor position after the text is inserted.
    int cursorOffset = 0;
};

class FindComboBox : public QWidget
{
    Q_OBJECT

public:
    FindComboBox(EnvironmentPropertyValue *history, EnvironmentPropertyValue *regexp, QWidget *parent, bool allowEmpty,
                 const char *name);

    PropertyHistoryComboBox *historyComboBox() const { return combo; }
    QToolButton *arrowButton() const { return arrow; }
    const QList<FindShortcut> &shortcuts() const { return entries; }
    void appendHistory();
    // Makes the text current: the history entry that equals it exactly, else the edit text.
    void setText(const QString &text);
    QString currentText() const;
    // Selects the whole text of the box.
    void selectAll();
    // Append the expression pieces and the captured-text references to the menu.
    void buildRegexpMenu();
    void buildCapturedTextMenu();

signals:
    void textChanged(const QString &text);

public slots:
    void setDescription(const QString &text);
    void buttonClicked();
    void shortcutSelected(int id);
    void regexpPropertyChanged();

private:
    PropertyHistoryComboBox *combo;
    EnvironmentPropertyValue *regexp;
    QToolButton *arrow;
    QList<FindShortcut> entries;
};

// The text to find: its history, the shared regular-expression switch and the expression menu.
class FindStringComboBox : public FindComboBox
{
    Q_OBJECT

public:
    FindStringComboBox(QWidget *parent, const char *name);
};

// The replacement text: empty replacements are kept; the menu holds the captured-text references.
class ReplaceStringComboBox : public FindComboBox
{
    Q_OBJECT

public:
    ReplaceStringComboBox(QWidget *parent, const char *name);
};
