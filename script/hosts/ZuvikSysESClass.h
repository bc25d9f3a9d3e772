#pragma once
// The script class "ZuvikSys": scripts reach the host system through it, for files and
// directories, command lines, CRC-32, 32-bit numbers in byte arrays and a yes/no question. The
// output of the last waited command line stays with the class from one script run to the next.
// A program with windows hands in the box that asks the question; the others ask on the terminal.
#include <script/ESClass.h>
#include <script/hosts/PopupQuestion.h>

#include <QStringList>
#include <cstdio>

class ZuvikSysESClass : public ESClass
{
public:
    ZuvikSysESClass();

    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    // The question asked on a terminal: "[yes/no] " until a line says yes or no in any case;
    // false when the input ends.
    static bool consoleAnswer(const QString &text, FILE *in, FILE *out);
    // The box that asks popup's question when the program has windows; it stays the caller's.
    void setPopupQuestion(PopupQuestion *question);

private:
    void run(ESContext *context, int argc, ESValue *argv);
    static bool writeText(const QString &path, const QString &text, bool append);

    QStringList runStdout;
    QStringList runStderr;
    PopupQuestion *popupQuestion = nullptr;
};
