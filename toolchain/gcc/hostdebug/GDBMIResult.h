#pragma once
// A node of a parsed GDB/MI result list: an ordered list of named values. Tuples and lists are
// both such nodes; a list element without a name has an empty name. Values are looked up by paths
// of names joined by "." ("frame.args.[1].value", "threads.*", "args..value").
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class GDBMIResult
{
public:
    GDBMIResult() = default;
    GDBMIResult(const GDBMIResult &) = delete;
    GDBMIResult &operator=(const GDBMIResult &) = delete;
    virtual ~GDBMIResult();
    // Walks the tree; writes nothing.
    virtual void dump(int depth);

    // Replaces the children by the result list of the text; false after a parse error, which is
    // logged, with the results read before it kept.
    bool parse(const QString &text);
    void clear();
    // The node owns the value from now on.
    void append(const QString &name, GDBMIResult *value);

    GDBMIResult *find(const QString &path) const;
    void findAll(const QString &path, QList<GDBMIResult *> &out) const;
    QList<GDBMIResult *> findAll(const QString &path) const;
    // The texts of the string values among all matches, in tree order.
    QStringList stringList(const QString &path) const;
    // Empty unless the path leads to a string value.
    QString string(const QString &path) const;

    int childCount() const { return int(children.size()); }
    const QList<QPair<QString, GDBMIResult *>> &childList() const { return children; }

private:
    QList<QPair<QString, GDBMIResult *>> children;
};

// A string constant of a result list: a leaf holding its text.
class GDBMIResultString : public GDBMIResult
{
public:
    explicit GDBMIResultString(const QString &value) : value(value) {}
    void dump(int) override {}

    QString value;
};
