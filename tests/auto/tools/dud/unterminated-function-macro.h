// A function-like macro whose invocation never closes.
#define MACRO(arg) do_something(arg)

static void foo()
{
    MACRO(foo
}
