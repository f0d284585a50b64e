# Included by the evaluator rows, in place and into a scope of its own.
VAR = val
.VAR = nope
PLUS += two
defineTest(func) {
    message(say hi!)
}
# Only the fake spec says this: with the full set-up it has been loaded.
fake_spec_loaded: MATCH = 1
