#pragma once
// The suite's message box: a header with a kind icon, a selectable message that may hold links, up
// to three standard buttons and an optional "show this dialog next time" box bound to a setting.
#include "CorvelDialog.h"

class CorvelLabel;
class PropertyValue;
class QCheckBox;

class CorvelMessageBox : public CorvelDialog
{
    Q_OBJECT

public:
    enum Kind { Information = 1, Warning, Critical, Question, Success };
    // Button flags of the asking function: answer at once while the setting is true or false.
    enum AskFlag { AnswerWhenTrue = 0x800, AnswerWhenFalse = 0x1000 };

    CorvelMessageBox(const QString &caption, const QString &headerText, const QString &text, int kind, int button0,
                     int button1, int button2, PropertyValue *setting, int answerWhenFalse, QWidget *parent,
                     const char *name = nullptr, bool modal = true, Qt::WindowFlags flags = {});
    // An empty box with one "OK" button.
    CorvelMessageBox(QWidget *parent, const char *name);

    // Answers without asking when a button's flag says so for the setting's state, else asks.
    static int ask(int kind, const QString &caption, const QString &headerText, const QString &text, int button0,
                   int button1 = 0, int button2 = 0, PropertyValue *setting = nullptr);
    // Shown over the parent; without one, over the main window.
    static int ask(int kind, QWidget *parent, const QString &caption, const QString &headerText, const QString &text,
                   int button0, int button1 = 0, int button2 = 0, PropertyValue *setting = nullptr);
    static int buttonWithFlag(int button0, int button1, int button2, int flag);

    QString text() const;
    void setText(const QString &text);
    Qt::TextFormat textFormat() const;
    void setTextFormat(Qt::TextFormat format);
    void addWidget(QWidget *widget, int stretch = 0);
    void setKind(int kind);
    QCheckBox *showAgainBox() const { return showAgain; }
    CorvelLabel *messageLabel() const { return message; }

public slots:
    void accept() override;
    void buttonClicked();
    void linkActivated(const QString &url);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build(int button0, int button1, int button2);
    void wrapIfTooWideForTheBox();

    CorvelLabel *message = nullptr;
    class QVBoxLayout *content = nullptr;
    QCheckBox *showAgain = nullptr;
    PropertyValue *setting = nullptr;
    int answerWhenFalse = 0;
};
