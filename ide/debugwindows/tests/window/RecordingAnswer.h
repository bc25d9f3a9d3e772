#pragma once
// Answering a memory window's question box: the step adds the texts of the box's labels to `texts`
// and clicks the button of that text, shortcut marks aside.
#include <ModalSteps.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

inline ModalSteps::Step recordingAnswer(QStringList &texts, const char *button)
{
    return [&texts, button](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            if (b->text().remove('&') == QLatin1String(button))
                b->click();
    };
}
