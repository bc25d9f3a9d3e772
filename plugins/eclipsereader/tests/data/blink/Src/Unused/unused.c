#error a filtered-out file is never built
