#pragma once
// The crash reporter's dialog: apologises for the crash, takes the user's description of how it
// happened, and mails the report only when the user asks for it.
#include <gui/dialogs/CorvelDialog.h>

class QPushButton;
class QTextEdit;

class CrashSend : public CorvelDialog
{
    Q_OBJECT

public:
    explicit CrashSend(const QString &dumpPath, QWidget *parent = nullptr);

    // The whole report as it would be sent now, and whether the dump file was there for it.
    QString reportText(bool &dumpExisted) const;
    QTextEdit *descriptionEditor() const { return description; }
    QPushButton *sendButton() const { return send; }
    QPushButton *closeButton() const { return dontSend; }

public slots:
    void sendReportClicked();
    void closeClicked();

private:
    // The Crash Info, Errors and Log sections, made from the dump.
    QString dumpSections(bool &dumpExisted) const;

    QString dumpPath;
    QTextEdit *description;
    QPushButton *send;
    QPushButton *dontSend;
};
