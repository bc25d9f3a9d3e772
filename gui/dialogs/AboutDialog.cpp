#include "AboutDialog.h"

#include "AboutImages.h"
#include "VersionText.h"

#include <gui/qtx/QTxWidgets.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setModal(true);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFixedSize(QTx::sizeForCharacters(small, 90, 2));

    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setAutoDefault(true);
    ok->setDefault(true);
    ok->resize(ok->sizeHint());
    ok->move(width() - ok->width() - 30, height() - ok->height() - 30);

    text = new QLabel(this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("QLabel { color: #808080; background-color: white; }"));
    text->setFrameStyle(0);
    text->setTextFormat(Qt::RichText);
    text->setText(versionTextLines(false).join(QStringLiteral("<br/>")));
    const QPixmap wordmark = aboutWordmark();
    const int right = width() - 41 - std::max(aboutPicture().width(), ok->width());
    text->setGeometry(QRect(QPoint(30, wordmark.height() + 40), QPoint(right, height() - 31)));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintAboutPanel(p, size());
}
