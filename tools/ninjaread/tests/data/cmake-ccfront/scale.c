/* Returns ten times value plus one, so 42 gives 421. */
int scale(int value)
{
    return value * 10 + 1;
}
