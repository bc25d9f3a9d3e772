// Scripts call a QObject's invokable methods through the bridge, with Qt types converted both ways.
#include "ESTestContext.h"

#include <script/hosts/QObjectESClass.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

namespace {
struct Opaque;

class Page : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString open(const QString &name, bool twice) { return twice ? name + name : name; }
    Q_INVOKABLE QString open(const QString &name) { return QStringLiteral("one:") + name; }
    Q_INVOKABLE double whole(double value) { return value; }
    Q_INVOKABLE int asInt(int value) { return value; }
    Q_INVOKABLE unsigned asUnsigned(unsigned value) { return value; }
    Q_INVOKABLE bool negate(bool value) { return !value; }
    Q_INVOKABLE QStringList reversed(const QStringList &texts)
    {
        QStringList result;
        for (const QString &text : texts)
            result.prepend(text);
        return result;
    }
    Q_INVOKABLE QVariant variant() { return 5; }
    Q_INVOKABLE void remember(const QString &text) { last = text; }
    Q_INVOKABLE void opaque(Opaque *, const QString &text) { last = text; }

    QString last;

public slots:
    void slotOnly() {}
signals:
    void changed();
};
} // namespace

TEST(QObjectBridge, InvokableMethodsWithTheirConversions)
{
    ESTestContext context;
    Page page;
    QObjectESClass bridge("page", &page);
    bridge.install(context.c);
    const struct {
        const char *source;
        const char *result;
    } cases[] = {
        // Of overloads declared in the usual order, the one with fewer parameters is reached.
        {"page.open.length + ' ' + page.open('a', true)", "1 one:a"},
        {"page.whole(2.7) + ' ' + page.whole(-2.7) + ' ' + page.whole(NaN)", "2 -2 0"},
        {"page.asInt(4294967295) + ' ' + page.asUnsigned(-1)", "-1 4294967295"},
        {"page.negate(0) + ' ' + page.negate('x')", "true false"},
        {"var r = page.reversed(['a', 'b', 3]); r.length + ':' + r.join(',')", "3:3,b,a"},
        // A result without a conversion leaves the call's first argument.
        {"page.variant('first')", "first"},
        {"page.remember('kept')", "kept"},
        // A parameter type the meta-type system cannot make: the method is not called at all.
        {"page.opaque(null, 'lost')", "null"},
        {"typeof page.slotOnly + ' ' + typeof page.changed + ' ' + typeof page.deleteLater", "undefined undefined undefined"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(context.run(QString::fromLatin1(c.source)), QLatin1String(c.result)) << c.source;
    EXPECT_EQ(page.last, "kept");
    EXPECT_EQ(context.run("page.remember(); typeof page.last"), "undefined") << "no property is exposed";
    EXPECT_EQ(page.last, "undefined") << "a missing argument arrives as undefined";
}

#include "QObjectESClassTest.moc"
