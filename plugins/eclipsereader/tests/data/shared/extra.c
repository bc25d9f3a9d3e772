/* Returns the constant 3, the value the blink program's main expects. */
int extra_value(void)
{
    return 3;
}
