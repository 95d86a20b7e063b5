# The browser build (included by the Makefile): `make web`, `make serve`, `make test-web`,
# `make web-figures`. Debian's emscripten, offline with its frozen cache; the page and its files
# land in build/web/.
WEB_BUILD ?= build/web-cmake
WEB_SITE ?= build/web
WEB_HEAVY_SITE ?= build/web-heavy
JOBS ?= $(shell nproc)
WEB_PORT ?= 8080
WEB_TESTS = web/tests
# Emscripten's tools need Debian's node modules (acorn) and a python it can find.
WEB_ENV = env NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

.PHONY: web-deps web serve test-web web-figures

web-deps:
	@tools/install-deps.sh web

web: web-deps
	@mkdir -p $(WEB_BUILD)
	@flock $(WEB_BUILD)/.build-lock $(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) -G Ninja \
	  -DHEX_SITE=$(abspath $(WEB_SITE)) -DHEX_HEAVY_SITE=$(abspath $(WEB_HEAVY_SITE)) > /dev/null
	@flock $(WEB_BUILD)/.build-lock $(WEB_ENV) cmake --build $(WEB_BUILD) --target hexsnake -j $(JOBS)
	@echo "web: $(WEB_SITE)/ (index.html, hexsnake.js, hexsnake.wasm, hexsnake.data)"

# 127.0.0.1 only; WEB_PORT=0 picks a free port. The address is printed.
serve: web
	@node web/serve.mjs $(WEB_SITE) $(WEB_PORT)

# playwright-core from npm at the locked version, installed again only when the lock changes.
$(WEB_TESTS)/node_modules/.installed: $(WEB_TESTS)/package.json $(WEB_TESTS)/package-lock.json
	@cd $(WEB_TESTS) && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# HEX_SHOTS=DIR also keeps the browser's pictures for the README there.
test-web: web $(WEB_TESTS)/node_modules/.installed
	@cd $(WEB_TESTS) && HEX_WEB_SITE=$(abspath $(WEB_SITE)) HEX_SHOTS=$(HEX_SHOTS) node --test --test-concurrency=1 game.test.mjs

# Download size against its budget and the heavy scene's frame rate in headless Chromium.
WEB_FIGURE_SECONDS ?= 10
web-figures: web $(WEB_TESTS)/node_modules/.installed
	@flock $(WEB_BUILD)/.build-lock $(WEB_ENV) cmake --build $(WEB_BUILD) --target hexsnake_heavy -j $(JOBS)
	@cd $(WEB_TESTS) && HEX_WEB_SITE=$(abspath $(WEB_SITE)) HEX_HEAVY_SITE=$(abspath $(WEB_HEAVY_SITE)) \
	  node figures.mjs $(WEB_FIGURE_SECONDS)
