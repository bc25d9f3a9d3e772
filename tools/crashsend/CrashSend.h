#pragma once
// The crash reporter's dialog: apologises for the crash, takes the user's description of how it
// happened, shows what the report holds, and mails it only when the user asks for it.
#include <gui/dialogs/CorvelDialog.h>

class QPlainTextEdit;
class QPushButton;
class QTextEdit;

class CrashSend : public CorvelDialog
{
    Q_OBJECT

public:
    explicit CrashSend(const QString &dumpPath, QWidget *parent = nullptr);

    // The whole report as it would be sent now, and whether the dump file was there for it.
    QString reportText(bool &dumpExisted);
    QTextEdit *descriptionEditor() const { return description; }
    QPlainTextEdit *reportView() const { return report; }
    QPushButton *sendButton() const { return send; }
    QPushButton *closeButton() const { return dontSend; }
    QPushButton *detailsButton() const { return details; }

public slots:
    void sendReportClicked();
    void closeClicked();
    void detailsClicked();

private:
    // The Crash Info, Errors and Log sections, made from the dump once.
    const QString &dumpSections(bool &dumpExisted);

    QString dumpPath;
    QTextEdit *description;
    QPlainTextEdit *report;
    QPushButton *send;
    QPushButton *dontSend;
    QPushButton *details;
    bool sectionsMade = false;
    bool dumpWasThere = false;
    QString sections;
};
