#pragma once
// The file chooser: a search box above a list of matching files, the list driven from the keys.
#include <gui/frames/CorvelFrame.h>

class Q3ListBox;
class SearchBox;

class FileSelectorComboBox : public CorvelFrame
{
    Q_OBJECT
public:
    FileSelectorComboBox(QWidget *parent, const char *name);

    SearchBox *searchBox() const { return search; }
    Q3ListBox *matches() const { return list; }

signals:
    void fileSelected();

public slots:
    // Takes the match's text into the search box.
    void matchActivated(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    SearchBox *search;
    Q3ListBox *list;
};
