#pragma once
// The paths that complete a typed one: the entries of its directory part whose names begin with the
// rest; directories only when a directory is to be chosen.
#include <QPixmap>
#include <QStringList>

// The source of the choices of a narrowing list.
class MatchIterator
{
public:
    virtual ~MatchIterator();
    virtual QStringList matches(const QString &text) const = 0;
    // The icon and badge of a match, by its position in the last matches given; none by default.
    virtual void decoration(int, QPixmap &, QString &) const {}
};

class FileMatcher : public MatchIterator
{
public:
    // The mode of the selector: 1 lists directories only.
    explicit FileMatcher(int mode) : selectorMode(mode) {}

    // "dir/na" lists dir's entries named "na*"; a text ending in "/" lists the whole directory.
    // Directories end in "/"; the list is sorted, directories first.
    QStringList matches(const QString &text) const override;
    int mode() const { return selectorMode; }

private:
    int selectorMode;
};
