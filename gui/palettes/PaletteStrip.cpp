#include "PaletteStrip.h"

#include <gui/paint/FillStyle.h>
#include <settings/PaletteColors.h>

#include <QBoxLayout>
#include <QToolButton>

PaletteStrip::PaletteStrip(QWidget *parent, const char *name, int kind, bool withClear) : WidgetStrip(parent, name)
{
    setMargin(2);
    setFrameStyle(0);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    const QStringList names = kind == 1 ? paletteHueNames() : paletteColorNames();
    const int rowLength = kind == 1 ? 10 : 5;
    auto addButton = [this](const QString &text, const QIcon &icon, Qt::ToolButtonStyle look, int stretch) {
        auto *button = new QToolButton(this);
        button->setIcon(icon);
        button->setText(text);
        button->setToolTip(text);
        button->setAutoRaise(true);
        button->setToolButtonStyle(look);
        connect(button, &QToolButton::clicked, this, &PaletteStrip::clicked);
        addWidget(button, stretch);
    };
    for (int i = 0; i < names.size(); ++i) {
        addButton(names[i], QIcon(*FillStyle::pixmap(paletteColorIndex(names[i]))), Qt::ToolButtonIconOnly, 0);
        if ((i + 1) % rowLength == 0 && i + 1 < names.size())
            newRow();
    }
    if (withClear) {
        newRow();
        addButton(QStringLiteral("Clear"), QIcon(), Qt::ToolButtonTextUnderIcon, 100);
    }
}

void PaletteStrip::clicked()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    const QString text = button->text();
    if (text == QLatin1String("Clear")) {
        emit selected(0);
        emit selected(text);
    } else {
        emit selected(paletteColorIndex(text));
        emit selected(text);
    }
    // Only a popup menu closes: a strip that sits in a window's tool strip leaves the window open.
    QWidget *holder = button->window();
    if (holder->windowType() == Qt::Popup)
        holder->close();
}
