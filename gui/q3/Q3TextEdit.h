#pragma once
// The Qt 3 text edit in its plain-text form: the Qt 3 constructor (parent, name) and text/setText.
#include <QPlainTextEdit>

class Q3TextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Q3TextEdit(QWidget *parent = nullptr, const char *name = nullptr) : QPlainTextEdit(parent)
    {
        if (name)
            setObjectName(QLatin1String(name));
    }

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
};
