#pragma once
// Saves what a window test shows as out/screenshots/<test suite>.<test name>.png, so that anyone can
// look at what the tests saw; a second shot of one test gets a suffix.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

inline QString saveWindowScreenshot(QWidget *widget, const QString &suffix = QString())
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (!suffix.isEmpty())
        name += QLatin1Char('-') + suffix;
    const QString dir = QStringLiteral(QUENMARK_INSTALL_DIR "/../screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}
