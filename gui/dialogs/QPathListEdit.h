#pragma once
// A list of entries edited one per line in a plain text box, with an optional label above it.
#include <QWidget>

class QLabel;
class QPlainTextEdit;

class QPathListEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QPathListEdit(QWidget *parent, const char *name = nullptr);

    void setLabel(const QString &text);
    QString label() const;
    // The lines of the box, blank lines left out.
    QStringList paths() const;
    void setPaths(const QStringList &list);
    QPlainTextEdit *textEdit() const { return edit; }

private:
    QLabel *caption;
    QPlainTextEdit *edit;
};
