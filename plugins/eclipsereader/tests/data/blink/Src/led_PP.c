#error preprocessor output is never built
