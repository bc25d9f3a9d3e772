#pragma once
// The framed window in the middle of the screen that shows the current start-up step.
#include <QFrame>

class QTimer;

class Splash : public QFrame
{
    Q_OBJECT
public:
    // A timeout of 0 keeps the splash until start-up hides it; an empty message says "Initializing...".
    Splash(QWidget *parent, int timeout, const QString &message);

    void showMessage(const QString &message);
    QString message() const { return text; }
    // The lines painted: the message, an empty line and the brief version text.
    QStringList lines() const;
    // The baseline of the first line for a widget height, line spacing and number of lines.
    static int firstBaseline(int height, int lineSpacing, int lineCount);
    QTimer *timer() const { return hideTimer; }

public slots:
    void timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text;
    QTimer *hideTimer = nullptr;
};
