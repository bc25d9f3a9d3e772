#pragma once
// The filter or search field above a list: a line edit and a small button (close, clear or
// cancel); it passes the list's navigation keys on to the list and gives Escape a meaning.
#include <QFrame>

class CorvelLineEdit;
class CorvelToolButton;
class FillStyle;
class QHBoxLayout;

class SearchBox : public QFrame
{
    Q_OBJECT
public:
    enum ButtonMode { NoButton = 0, CloseButton = 1, ClearButton = 2, CancelButton = 3, PlainButton = 4 };
    enum EscapeMode { EscapeNothing = 0, EscapeClears = 1, EscapeCloses = 2, EscapeClearsThenCloses = 3 };

    SearchBox(QWidget *parent, const char *name, int buttonMode);

    CorvelLineEdit *lineEdit() const { return edit; }
    CorvelToolButton *toolButton() const { return button; }
    void setHintText(const QString &text);
    // The badge of the line edit.
    void setBadge(const QString &text, const FillStyle &style, const FillStyle &hoverStyle);
    void setBadgeText(const QString &text, const FillStyle &style);
    void setBadgeText(const QString &text);
    void connectButtons(int mode);
    void setEscapeMode(int mode) { escapeMode = mode; }
    void setKeyTarget(QWidget *target, bool forwardReturn);

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void closeClicked();
    void cancelClicked();
    void badgeClicked();

public slots:
    void clearAndFocus();
    void textChanged(const QString &text);

private:
    CorvelLineEdit *edit;
    CorvelToolButton *button;
    QHBoxLayout *layout;
    int buttonMode = NoButton;
    int escapeMode = EscapeNothing;
    QWidget *keyTarget = nullptr;
    bool forwardReturn = false;
};
