#include "CorvelCheckMessageBox.h"

#include "base/qtx/DesktopServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalMapper>
#include <QStyle>
#include <QVBoxLayout>

namespace {

struct Answer {
    int id;
    const char *text;
};

// In the order the buttons are laid out.
const Answer answers[] = {{CorvelCheckMessageBox::Yes, "&Yes"},      {CorvelCheckMessageBox::YesToAll, "Yes to &All"},
                          {CorvelCheckMessageBox::Ok, "&OK"},        {CorvelCheckMessageBox::Retry, "&Retry"},
                          {CorvelCheckMessageBox::No, "&No"},        {CorvelCheckMessageBox::NoToAll, "No to A&ll"},
                          {CorvelCheckMessageBox::Ignore, "&Ignore"}, {CorvelCheckMessageBox::IgnoreAll, "I&gnore All"},
                          {CorvelCheckMessageBox::Cancel, "&Cancel"}};

} // namespace

CorvelCheckMessageBox::CorvelCheckMessageBox(QWidget *parent, const QString &title, const QString &text,
                                             const QPixmap &icon, int buttons, int defaultButton)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("corvel-check-message-box"));
    setModal(true);
    setWindowTitle(title);
    setMinimumWidth(600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);

    auto *message = new QHBoxLayout;
    message->setContentsMargins(0, 0, 0, 0);
    if (!icon.isNull()) {
        auto *picture = new QLabel(this);
        picture->setPixmap(icon);
        picture->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        message->addWidget(picture);
    }
    message->addWidget(new QLabel(text, this));
    layout->addLayout(message);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch();
    auto *mapper = new QSignalMapper(this);
    for (const Answer &answer : answers) {
        if (!(buttons & answer.id))
            continue;
        auto *button = new QPushButton(QString::fromLatin1(answer.text), this);
        mapper->setMapping(button, answer.id);
        connect(button, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
        if (answer.id == defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    connect(mapper, &QSignalMapper::mappedInt, this, &CorvelCheckMessageBox::buttonClicked);

    adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move((screen.left() + screen.right()) / 2 - width() / 2, (screen.top() + screen.bottom()) / 2 - height() / 2);
    QTx::messageBoxShown(this);
}

void CorvelCheckMessageBox::buttonClicked(int id)
{
    done(id);
}

int CorvelCheckMessageBox::ask(QWidget *parent, const QString &title, const QString &text, const QPixmap &icon,
                               int buttons, int defaultButton)
{
    CorvelCheckMessageBox box(parent, title, text, icon, buttons, defaultButton);
    return box.exec();
}

int showWarningCheckMessage(QWidget *parent, const QString &caption, const QString &text, int buttons,
                            int defaultButton)
{
    const QStyle *style = QApplication::style();
    const int extent = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const QPixmap warning = style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(extent, extent);
    return CorvelCheckMessageBox::ask(parent, caption, text, warning, buttons, defaultButton);
}
