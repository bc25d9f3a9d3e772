#include "PackageManagerTreeWidget.h"
#include "PackageRowResultText.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

TEST(PackageRowResultText, AFailureIsShownInRedAndNeverReadAsMarkup)
{
    const struct {
        const char *error;
        const char *text;
    } cases[] = {
        {"", " : <b>OK</b>"},
        {"MD5 verification failed", " : <font color=\"#ff0000\"><b>ERROR</b> - MD5 verification failed</font>"},
        {"Cannot download package (<a href=\"sw://x\">here</a>)",
         " : <font color=\"#ff0000\"><b>ERROR</b> - Cannot download package (&lt;a href=&quot;sw://x&quot;&gt;here&lt;/a&gt;)"
         "</font>"},
    };
    for (const auto &c : cases) {
        QTreeWidgetItem row;
        row.setData(0, PackageManagerTreeWidget::ErrorRole, QString::fromUtf8(c.error));
        EXPECT_EQ(packageRowResultText(&row), QString::fromUtf8(c.text)) << c.error;
    }
}
