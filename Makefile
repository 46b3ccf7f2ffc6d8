# The two commands of the README. Both install the Debian packages they need first.
.PHONY: run test
# make run LEVEL=res/json/levels/level1_01.json shows that level (a path below assets/).
run:
	bash scripts/run "$(LEVEL)"
test:
	bash scripts/test
