# The two commands of the README. Both install the Debian packages they need first.
.PHONY: run test
run:
	bash scripts/run
test:
	bash scripts/test
