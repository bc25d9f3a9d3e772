#pragma once
// A titled frame around a group of widgets, in the shape the suite's older dialogs were written
// against: the caller gives it the layout of its children.
#include <QFrame>
#include <QGroupBox>

class Q3GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit Q3GroupBox(const QString &title, QWidget *parent = nullptr, const char *name = nullptr);

    // NoFrame draws the title only and gives the children the whole box; any other shape the
    // style's group frame.
    void setFrameShape(QFrame::Shape shape);
    QFrame::Shape frameShape() const { return shape; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void dropFrameMargins();

    QFrame::Shape shape = QFrame::Box;
};
