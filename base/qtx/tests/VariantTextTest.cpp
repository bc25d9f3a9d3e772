/*
 * Compares the text that variantToText gives for several kinds of value, including ones that have
 * no text.
 */
#include "VariantText.h"

#include <QPoint>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

TEST(VariantText, ConvertsByType)
{
    EXPECT_EQ(variantToText(true), "true");
    EXPECT_EQ(variantToText(false), "false");
    // The empty entry keeps its own line between the others.
    EXPECT_EQ(variantToText(QStringList({"a", "", "b"})), "a\n\nb");
    EXPECT_EQ(variantToText(QStringList()), "");
    EXPECT_EQ(variantToText(42), "42");
    EXPECT_EQ(variantToText(QString("x y")), "x y");
    EXPECT_EQ(variantToText(QVariant()), "");
    // QVariant cannot turn a point into a string, so the result is empty.
    EXPECT_EQ(variantToText(QPoint(1, 2)), "");
}
