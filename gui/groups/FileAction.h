#pragma once
// An action bound to one file: opens it with its file type's handler or with the text editor.
#include <gui/q3/Q3Action.h>

#include <QFileInfo>

class FileAction : public Q3Action
{
    Q_OBJECT
public:
    FileAction(QObject *parent, const QFileInfo &file, const char *name);

    const QFileInfo &file() const { return info; }

public slots:
    void openWithTextEditor();
    void open();

private:
    QFileInfo info;
};
