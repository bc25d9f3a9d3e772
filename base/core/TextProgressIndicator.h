#pragma once
// A label printed once on the console with a percentage in brackets kept up to date behind it;
// destroying the indicator leaves the label alone on its line.
#include <QObject>
#include <QString>
#include <cstdio>

class TextProgressIndicator : public QObject
{
    Q_OBJECT
public:
    explicit TextProgressIndicator(const QString &label, FILE *stream = stdout, QObject *parent = nullptr);
    ~TextProgressIndicator() override;

public slots:
    // Shown as 0 % to 100 %: amounts outside the total are held at its ends.
    void setProgress(int total, int done);

private:
    void erase();

    FILE *out;
    int shownLength = 0;
    int lastPercent = -1;
};
