# Wraps CMake: `make` builds, `make run` starts the program, `make test` runs
# every test, `make bench` measures and writes $(BUILD)/bench-report.md,
# `make install PREFIX=DIR` installs, `make package` builds the
# Debian package into build/, `make fuzz` runs the fuzz targets for
# FUZZ_SECONDS each. WERROR=ON turns warnings into errors.
BUILD   ?= build
PREFIX  ?= /usr/local
WERROR  ?= OFF
JOBS    ?= $(shell nproc)
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DPARTSEEK_WERROR=$(WERROR)

.PHONY: all deps configure run test install package bench check-exhaustive fuzz clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

run: all
	$(BUILD)/bin/partseek

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

package: all
	cmake --build $(BUILD) --target package

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	$(BUILD)/bin/number_text_bench
	$(BUILD)/bin/standard_value_search_bench
	printf '# partseek benchmarks\n\n| figure | measured | goal | verdict |\n|---|---|---|---|\n' >$(BUILD)/bench-report.md
	$(BUILD)/bin/startup_bench $(BUILD)/bin/partseek $(BUILD)/bin/minimal_curses_screen $(BUILD)/bench-report.md
	$(BUILD)/bin/terminal_bytes_bench $(BUILD)/bin/partseek $(BUILD)/bin/minimal_curses_echo $(BUILD)/bench-report.md
	$(BUILD)/bin/key_cpu_bench valgrind $(BUILD)/bin/partseek $(BUILD)/bin/minimal_curses_echo $(BUILD)/bench-report.md
	$(BUILD)/bin/session_memory_bench $(BUILD)/bin/partseek $(BUILD)/bench-report.md
	@echo "report: $(BUILD)/bench-report.md"

check-exhaustive: configure
	cmake --build $(BUILD) -j $(JOBS) --target check_exhaustive
	$(BUILD)/bin/check_exhaustive

fuzz: deps
	sh tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(WERROR)

clean:
	rm -rf $(BUILD)
