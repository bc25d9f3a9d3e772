#pragma once
// A path setting edited as text, with a button that browses for a file or directory and an
// optional one that opens the file in the IDE; the text is stored when the dialog applies its pages.
#include "PropertyAcceptorInterface.h"

#include <QWidget>

class CorvelLineEdit;
class QToolButton;

class PathEditPropertyAcceptor : public QWidget, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    PathEditPropertyAcceptor(bool directoryMode, bool showOpen, const QString &filter, const QString &caption,
                             QWidget *parent, PropertyValue *value);

    void acceptProperty() override;
    CorvelLineEdit *lineEdit() const { return edit; }
    QToolButton *browseButton() const { return browseTool; }
    // Null unless asked for.
    QToolButton *openButton() const { return openTool; }

public slots:
    void setEnabled(bool on);
    void browse();
    void open();

private:
    bool directoryMode;
    QString caption;
    QString filter;
    CorvelLineEdit *edit;
    QToolButton *browseTool;
    QToolButton *openTool = nullptr;
};
