#pragma once
// A parser given by up to six regular expressions whose captures are the file, the line and the
// message; the first expression that matches decides, and its lines are notes.
#include "DiagnosticParser.h"

#include <QRegExp>
#include <QVector>

class RegexpDiagnosticParser : public DiagnosticParser
{
public:
    // Empty expressions are passed over; only the first six are used.
    explicit RegexpDiagnosticParser(const QVector<QRegExp> &expressions);
    bool parse(const QString &line, Bookmark &bookmark, bool isErrorOutput) override;

private:
    QVector<QRegExp> expressions;
};
