// A ledger in C++: a class whose methods see "this", a type of an anonymous namespace and comparisons that are bool.
volatile int sink;
namespace {
struct Entry { int amount; const char *label; };
Entry entries[3] = {{5, "in"}, {-2, "out"}, {7, "in"}};
}
class Account
{
public:
    int balance = 0;
    int __attribute__((noinline)) apply(const Entry &entry);
    bool __attribute__((noinline)) positive() const { return balance > sink; }
};
int Account::apply(const Entry &entry)
{
    balance += entry.amount + sink; /* in apply */
    return balance;
}
Account account;
int main()
{
    for (const Entry &e : entries)
        sink = account.apply(e);
    sink += account.positive();
    return 0;
}
