# Wraps CMake: `make` builds the programs, `make run` starts partseek,
# `make test` builds and runs every test, `make bench` measures and writes
# $(BUILD)/bench-report.md (`make benchmarks` only builds what it runs),
# `make install PREFIX=DIR` installs, `make uninstall` removes what the last
# install wrote, `make package` builds the Debian package into build/,
# `make package_source` the source tarball of the tracked files, `make fuzz`
# runs the fuzz targets for FUZZ_SECONDS each, `make format` lays out the C
# and C++ files as .clang-format says. WERROR=ON turns warnings into errors.
# Each target that builds first checks the Debian packages it needs
# (tools/deps.sh).
BUILD   ?= build
PREFIX  ?= /usr/local
WERROR  ?= OFF
JOBS    ?= $(shell nproc)
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DPARTSEEK_WERROR=$(WERROR)
PROGRAM = --target partseek partseek-find series_files

# CMake's own make prints every directory it enters otherwise.
MAKEFLAGS += --no-print-directory

.PHONY: all run test install uninstall package package_source bench benchmarks check-exhaustive fuzz format clean

# Configures quietly: errors and warnings still show.
define configure
	@sh tools/deps.sh $(1)
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(2) >/dev/null
endef

all:
	$(call configure,build)
	@cmake --build $(BUILD) -j $(JOBS) $(PROGRAM)

run: all
	$(BUILD)/bin/partseek

test:
	$(call configure,test,-DBUILD_TESTING=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install:
	$(call configure,build)
	@dir=$(PREFIX); while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	  [ -w "$$dir" ] || { echo "make install: $(PREFIX) is not writable; run it as root, or install for yourself with: make install PREFIX=\$$HOME/.local" >&2; exit 1; }
	@cmake --build $(BUILD) -j $(JOBS)
	@sh tools/install.sh $(BUILD) $(PREFIX) $(BUILD)/installed.txt

uninstall:
	@sh tools/uninstall.sh $(BUILD)/installed.txt

# cpack gives the members of the package's outer archive the modes the umask
# leaves, so that it is set: the package then has the same bytes for all.
package: all
	@umask 022 && cmake --build $(BUILD) --target package

package_source:
	$(call configure,build)
	@cmake --build $(BUILD) --target package_source

benchmarks:
	$(call configure,bench,-DPARTSEEK_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks

bench: benchmarks
	@printf '# partseek benchmarks\n\n| figure | measured | goal | verdict |\n|---|---|---|---|\n' >$(BUILD)/bench-report.md
	$(BUILD)/bin/number_text_bench $(BUILD)/bench-report.md
	$(BUILD)/bin/standard_value_search_bench $(BUILD)/bench-report.md
	$(BUILD)/bin/startup_bench $(BUILD)/bin/partseek $(BUILD)/bin/bare_curses_screen $(BUILD)/bench-report.md
	$(BUILD)/bin/terminal_bytes_bench $(BUILD)/bin/partseek $(BUILD)/bin/minimal_curses_echo $(BUILD)/bench-report.md
	$(BUILD)/bin/key_cpu_bench valgrind $(BUILD)/bin/partseek $(BUILD)/bin/minimal_curses_echo $(BUILD)/bench-report.md
	$(BUILD)/bin/session_memory_bench $(BUILD)/bin/partseek $(BUILD)/bench-report.md
	$(BUILD)/bin/break_notice_bench $(BUILD)/bin/partseek $(BUILD)/bench-report.md
	$(BUILD)/bin/endless_keys_bench $(BUILD)/bin/partseek $(BUILD)/bench-report.md
	$(BUILD)/bin/find_batch_bench $(BUILD)/bin/partseek-find $(BUILD)/bench-report.md
	$(BUILD)/bin/find_marking_bench $(BUILD)/bin/partseek-find $(BUILD)/bench-report.md
	$(BUILD)/bin/find_startup_bench $(BUILD)/bin/partseek-find $(BUILD)/bench-report.md
	$(BUILD)/bin/find_combination_bench $(BUILD)/bench-report.md
	$(BUILD)/bin/find_stock_bench $(BUILD)/bench-report.md
	@echo "report: $(BUILD)/bench-report.md"

check-exhaustive:
	$(call configure,test,-DBUILD_TESTING=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target check_exhaustive
	$(BUILD)/bin/check_exhaustive

fuzz:
	@sh tools/deps.sh fuzz
	sh tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(WERROR)

format:
	@sh tools/deps.sh format
	sh tools/format.sh

clean:
	rm -rf $(BUILD)
