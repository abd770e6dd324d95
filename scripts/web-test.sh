#!/bin/sh
# The browser test: builds the browser version (scripts/web.sh), then plays it in Debian's
# Chromium, headless, on an emulated phone, driven through the DevTools protocol by puppeteer-core
# (tests/web/). Screenshots and figures go to build/web-test/. Installs what is missing; skips,
# saying why, only when this machine cannot have the toolchain or the browser, and in CI
# (CI=true) fails instead: there a skipped stage would pass untested.
set -eu
cd "$(dirname "$0")/.."

skip() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: the browser test cannot run in CI: $1"
    exit 1
  fi
  echo "SKIPPED: the browser test: $1"
  exit 0
}

./scripts/web.sh --install || skip "emscripten cannot be installed here (apt-get install emscripten failed)"
need=""
command -v chromium >/dev/null || need="$need chromium"
command -v npm >/dev/null || need="$need npm"
if [ -n "$need" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $need ||
    skip "$need cannot be installed here"
fi
./scripts/web.sh

# puppeteer-core and pngjs at the versions of the lock file; puppeteer-core downloads no browser.
runner=build/web-test
mkdir -p "$runner"
cp tests/web/package.json tests/web/package-lock.json tests/web/*.mjs "$runner/"
if ! cmp -s tests/web/package-lock.json "$runner/node_modules/.installed-lock" 2>/dev/null; then
  (cd "$runner" && npm ci --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$runner/node_modules/.installed-lock"
fi
node "$runner/phone.test.mjs" build/web/site "$runner/shots"
# The audit's scores join the figures; a failed audit says so but fails nothing, as its scores
# come from a page the test above has already played.
node "$runner/audit.mjs" build/web/site "$runner/shots/figures.json" || echo "the audit did not run"
