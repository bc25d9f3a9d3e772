#pragma once
// One open branch of the project explorer in a session file: the names from the top-level row down
// to the open row, joined with ";". Its class name is the element's tag.
#include <QObject>

class ProjectSessionItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath)

public:
    explicit ProjectSessionItem(const QString &path = QString()) : text(path) {}

    QString path() const { return text; }
    void setPath(const QString &path) { text = path; }

private:
    QString text;
};
