# The two commands of the README. Everything else is CMake.
BUILD      ?= build/release
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: play test lint format deps build build-asan fuzz clean

play: build
	$(BUILD)/app/ringshot $(ARGS)

test: lint build build-asan
	@$(MAKE) --no-print-directory web-test-if-installed
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE whole-game

# Unformatted files and folders that include each other in a circle fail the test run.
lint: deps
	@bash scripts/check-format.sh
	@python3 scripts/check-layers.py

format: deps
	clang-format -i $$(git ls-files '*.cpp' '*.h')

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@ln -sf $(BUILD)/compile_commands.json compile_commands.json
	cmake --build $(BUILD) -j $(JOBS)

# A second build of the libraries and tests with AddressSanitizer + UBSan.
build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DRINGSHOT_SANITIZE=ON -DRINGSHOT_TESTS_ONLY=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# libFuzzer (clang) on every reader of outside data, FUZZ_SECONDS each; a crash fails.
FUZZ_BUILD   ?= build/fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRINGSHOT_FUZZ=ON -DRINGSHOT_TESTS_ONLY=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ringshot_fuzzers
	bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf build compile_commands.json

# ---- The web build: WebAssembly + WebGL 2 in build/web (see README "The web build").
WEB_CMAKE_BUILD ?= build/web-cmake
WEB_JOBS        ?= $(if $(filter $(JOBS),$(shell nproc)),4,$(JOBS))
WEB_PORT        ?= 8080
.PHONY: web web-deps web-serve web-test web-test-if-installed

web-deps:
	@bash scripts/install-web-deps.sh
	@JOBS=$(WEB_JOBS) bash scripts/build-web-libs.sh

web: web-deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_CMAKE_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_CMAKE_BUILD) -j $(WEB_JOBS)

# Serves build/web on every address of this machine, for a phone on the same network.
web-serve: web
	python3 scripts/web-serve.py build/web $(WEB_PORT)

# Headless chromium plays the page with real touches (web/browser-test.js).
web-test: web
	node web/browser-test.js build/web

# What `make test` runs: the browser test where emscripten and chromium are installed.
# The web build is slow on two cores: there it would push `make test` past its budget, so it runs
# only with WEB_TEST_MIN_JOBS or more jobs.
WEB_TEST_MIN_JOBS ?= 4
web-test-if-installed:
	@if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null; then \
	  echo "web-test: skipped (no emscripten or chromium here; make web-test installs them and runs it)"; \
	elif [ $(JOBS) -lt $(WEB_TEST_MIN_JOBS) ]; then \
	  echo "web-test: skipped (JOBS=$(JOBS), fewer than $(WEB_TEST_MIN_JOBS); make web-test runs it alone)"; \
	else $(MAKE) --no-print-directory web-test; fi
