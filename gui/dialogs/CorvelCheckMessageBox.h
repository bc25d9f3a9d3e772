#pragma once
// A modal question whose answers come from a fixed set of buttons, among them the answers for all
// remaining questions of a long run ("Yes to All", "No to All"); the pressed button's bit is the answer.
#include <QDialog>
#include <QPixmap>

class CorvelCheckMessageBox : public QDialog
{
    Q_OBJECT

public:
    enum Button {
        None = 0,
        Yes = 0x1,
        YesToAll = 0x2,
        Ok = 0x4,
        Retry = 0x8,
        No = 0x10,
        NoToAll = 0x20,
        Ignore = 0x40,
        IgnoreAll = 0x80,
        Cancel = 0x100
    };

    CorvelCheckMessageBox(QWidget *parent, const QString &title, const QString &text, const QPixmap &icon, int buttons,
                          int defaultButton);

    // The pressed button's identifier, or 0 when the box was closed without one.
    static int ask(QWidget *parent, const QString &title, const QString &text, const QPixmap &icon, int buttons,
                   int defaultButton);

public slots:
    void buttonClicked(int id);
};

// The same question with the style's warning icon.
int showWarningCheckMessage(QWidget *parent, const QString &caption, const QString &text, int buttons,
                            int defaultButton);
