#pragma once
// The about box: a white framed panel with the wordmark, the picture and the version text.
#include <QDialog>

class QLabel;
class QPushButton;

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent);

    QPushButton *okButton() const { return ok; }
    QLabel *textLabel() const { return text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *ok;
    QLabel *text;
};
