#pragma once
// One filter button of the build log's header: the count of its class of lines as caption and
// whether that class is shown, kept in a Boolean environment setting; a click toggles it.
#include <QWidget>

class EnvironmentPropertyValue;

class DiagnosticFilterButton : public QWidget
{
    Q_OBJECT
public:
    DiagnosticFilterButton(const QString &label, const QPixmap *icon, bool hideWhenEmpty,
                           EnvironmentPropertyValue *setting, QWidget *parent);

    void setShown(bool shown);
    bool isShown() const { return shownState; }
    // Rebuilds caption and tool tip when forced or when the count or state changed.
    void updateTexts(bool force);
    void setText(const QString &caption);
    QString text() const { return caption; }
    int count() const { return lines; }
    void clearCount();
    void incrementCount();

    QSize sizeHint() const override;

signals:
    void toggled(bool shown);

public slots:
    void propertyChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString label;
    const QPixmap *icon;
    QString caption;
    bool hideWhenEmpty;
    bool shownState = false;
    int lines = 0;
    bool textsChanged = false;
    EnvironmentPropertyValue *setting;
};
