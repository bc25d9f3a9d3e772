#pragma once
// The three column ids by which history stores and lists sort and group bookmarks; 0 is no key.
class BookmarkFilter
{
public:
    BookmarkFilter() = default;
    BookmarkFilter(int first, int second, int third) : keys{first, second, third} {}

    int key(int index) const { return index >= 0 && index < 3 ? keys[index] : 0; }
    int first() const { return keys[0]; }
    int second() const { return keys[1]; }
    bool operator==(const BookmarkFilter &other) const
    {
        return keys[0] == other.keys[0] && keys[1] == other.keys[1] && keys[2] == other.keys[2];
    }
    bool operator!=(const BookmarkFilter &other) const { return !(*this == other); }

private:
    int keys[3] = {0, 0, 0};
};
