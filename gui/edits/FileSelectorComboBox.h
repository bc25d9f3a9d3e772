#pragma once
// The path field: a search box whose "Browse" badge opens a chooser and whose typing drops down a
// list of matching paths, stepped through with the keys.
#include <gui/frames/CorvelFrame.h>

#include <memory>

class CorvelLineEdit;
class CorvelListBox;
class FileMatcher;
class Q3ListBox;
class Q3ListBoxItem;
class SearchBox;

class FileSelectorComboBox : public CorvelFrame
{
    Q_OBJECT
public:
    // Mode 0 chooses an existing file, 1 a directory, 2 any file name; the caption titles the
    // chooser ("Browse" without one).
    FileSelectorComboBox(int mode, QWidget *parent, const char *name, Qt::WindowFlags flags = {},
                         const char *caption = nullptr);
    ~FileSelectorComboBox() override;

    // The field's text: set with the list hidden and no signal, as a chosen path.
    virtual void setFileName(const QString &text);
    virtual QString fileName() const;

    SearchBox *searchBox() const { return search; }
    CorvelLineEdit *lineEdit() const { return edit; }
    Q3ListBox *matches() const;
    int mode() const { return selectorMode; }
    bool isEdited() const { return edited; }
    QString dialogCaption() const { return browseCaption; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Fills the list with the matches of the typed text, at most 20 rows high, shown below the
    // field while there are any.
    void refreshMatches();

signals:
    void fileSelected();

public slots:
    void textChanged();
    // Takes the match's text into the search box.
    void matchActivated(int index);
    void itemHighlighted(Q3ListBoxItem *item);
    void itemClicked(Q3ListBoxItem *item);
    void browse();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeList();
    void putText(const QString &text);

    CorvelLineEdit *edit = nullptr;
    CorvelListBox *list = nullptr;
    SearchBox *search = nullptr;
    std::unique_ptr<FileMatcher> matcher;
    int selectorMode;
    bool edited = false;
    QString browseCaption;
};
