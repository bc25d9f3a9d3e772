/*
 * The list box owns the entries and the current index, the line edit, if there is one, owns the
 * text, and the combo adds only its settings. Indexes count from 0, and -1 stands for no current
 * entry.
 */
#pragma once
// The Qt 3 combo box: an optional line edit over a drop-down Q3ListBox of self-painting entries,
// so that a list can hold entries of its own kinds (Q3ListBoxItem).
#include <QWidget>

class QLineEdit;
class QFrame;
class Q3ListBox;
class Q3ListBoxItem;

class Q3ComboBox : public QWidget
{
    Q_OBJECT

public:
    // Where Return puts typed text that matches no entry.
    enum Policy { NoInsertion, AtTop, AtCurrent, AtBottom, AfterCurrent, BeforeCurrent };

    Q3ComboBox(bool readWrite, QWidget *parent = nullptr, const char *name = nullptr);
    ~Q3ComboBox() override;

    int count() const;
    void insertItem(const QString &text, int index = -1);
    void removeItem(int index);
    QString text(int index) const;
    QString currentText() const;
    int currentItem() const;
    // insertItem, removeItem and activateItem come through here, so an override sees their changes
    // too. An index out of range is ignored.
    virtual void setCurrentItem(int index);
    void setEditText(const QString &text);
    bool editable() const { return edit != nullptr; }
    QLineEdit *lineEdit() const { return edit; }
    Q3ListBox *listBox() const { return list; }

    void setInsertionPolicy(Policy policy) { insertion = policy; }
    Policy insertionPolicy() const { return insertion; }
    void setAutoCompletion(bool on) { completing = on; }
    bool autoCompletion() const { return completing; }
    // The number of rows the popup shows at once; the number of entries is not limited.
    void setSizeLimit(int items) { limit = items; }
    int sizeLimit() const { return limit; }

    virtual void popup();
    void hidePopup();
    bool isPopupVisible() const;
    QSize sizeHint() const override;

public slots:
    void clear();

signals:
    // Emitted for the user's choices, not for setCurrentItem.
    void activated(int index);
    void activated(const QString &text);
    void highlighted(int index);
    void highlighted(const QString &text);
    // Emitted by editable combos only, for changes made by the program as well as by typing.
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void activateItem(int index);
    void showCurrent();
    void complete(const QString &typed);
    void returnPressed();
    QRect editRect() const;

    // Null in a read-only combo; the code tests this pointer to tell the two kinds apart.
    QLineEdit *edit = nullptr;
    QFrame *dropDown = nullptr;
    Q3ListBox *list = nullptr;
    Policy insertion = AtBottom;
    bool completing = false;
    int limit = 10;
};
