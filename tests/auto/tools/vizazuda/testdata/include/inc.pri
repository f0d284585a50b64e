VAR = val
.VAR = nope
PLUS += two

defineTest(func) {
    message(say hi!)
}

# Set only when the file runs on its own, with the suite's spec loaded.
CONFIG(fake-g++): MATCH = 1
