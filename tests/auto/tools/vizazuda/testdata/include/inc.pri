# Included by the evaluator rows, in place and into a scope of its own.
VAR = val
.VAR = nope
PLUS += two

defineTest(func) {
    message(say hi!)
}

# Set only when the file runs on its own with the suite's spec loaded: the
# spec is active by its name, and its configuration has been read.
CONFIG(fake-g++):fake_spec_loaded: MATCH = 1
