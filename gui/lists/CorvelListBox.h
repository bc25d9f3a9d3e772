#pragma once
// The toolkit's Qt 3 list box; in its pop-up form it is as wide as its widest entry (at least as
// its parent) and closes itself when the user presses outside it.
#include <gui/q3/Q3ListBox.h>

class CorvelListBox : public Q3ListBox
{
    Q_OBJECT

public:
    CorvelListBox(bool fitsContents, QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {});
    explicit CorvelListBox(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {});

    bool fitsContents() const { return fits; }
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool fits = false;
};
