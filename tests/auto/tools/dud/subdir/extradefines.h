// Read before macro-on-cmdline.h to switch its class on.
#define FOO 1
