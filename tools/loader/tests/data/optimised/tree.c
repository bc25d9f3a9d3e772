/* A tree insertion at -O2: a recursive function called from an inlined one, whose caller keeps its variables in callee-saved registers and on the stack, one of them given by its entry value. */
volatile int sink;
struct node { int key; struct node *left, *right; };
struct node nodes[16];
int used;
static int __attribute__((noinline)) add_recursive(struct node **tree, struct node *elem, int depth)
{
    if (*tree == 0) {
        *tree = elem;
        return depth;
    }
    if (elem->key < (*tree)->key)
        return add_recursive(&(*tree)->left, elem, depth + 1) + sink;
    return add_recursive(&(*tree)->right, elem, depth + 1) + sink;
}
static inline int add(struct node **tree, int key)
{
    struct node *elem = &nodes[used++];
    elem->key = key;
    return add_recursive(tree, elem, 0);
}
int __attribute__((noinline)) benchmark_body(int lsf, int gsf)
{
    struct node *the_tree = 0;
    int cnt = 0;
    for (int i = 0; i < lsf; i++)
        for (int j = 0; j < gsf * 5; j++)
            cnt += add(&the_tree, (j * 7) % 11 + sink);
    return cnt + (the_tree != 0);
}
int main(void)
{
    sink = benchmark_body(1, 1);
    return 0;
}
