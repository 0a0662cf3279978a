#!/usr/bin/env bash
# Installs what the web build and its browser test need: Debian's emscripten (with node-acorn, which
# its JavaScript optimiser loads), chromium for the browser test, the Debian source packages of the
# C libraries that are compiled to WebAssembly (Bullet, SQLite, libsodium), and the browser-driving
# client from npm (puppeteer-core, pointed at the installed chromium; it never fetches a browser).
# Idempotent: prints nothing when everything is present.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(cmake ninja-build emscripten node-acorn chromium dpkg-dev xz-utils python3 tcl autoconf automake libtool libstb-dev
          nlohmann-json3-dev libfmt-dev libspdlog-dev libglm-dev fonts-dosis fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
updated=0
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "install-web-deps: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  updated=1
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Library sources from Debian's source packages of the same suite as the machine.
sources=(bullet sqlite3 libsodium)
need_source=0
for s in "${sources[@]}"; do
  compgen -G "$deps/src/$s-*/" >/dev/null || need_source=1
done
if [[ $need_source -eq 1 ]]; then
  list=/etc/apt/sources.list.d/ringshot-web-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" "$suite" | "${sudo[@]}" tee "$list" >/dev/null
    updated=0
  fi
  [[ $updated -eq 1 ]] || "${sudo[@]}" apt-get update -qq
  mkdir -p "$deps/src"
  for s in "${sources[@]}"; do
    compgen -G "$deps/src/$s-*/" >/dev/null && continue
    echo "install-web-deps: fetching the source of $s"
    (cd "$deps/src" && apt-get source -qq "$s" >/dev/null 2>&1)
  done
fi

# The DevTools-protocol client for the browser test (npm comes with node; Debian's npm where it does not).
command -v npm >/dev/null || "${sudo[@]}" apt-get install -y -qq --no-install-recommends npm >/dev/null
if [[ ! -d "$deps/node/node_modules/puppeteer-core" ]]; then
  echo "install-web-deps: installing puppeteer-core"
  mkdir -p "$deps/node"
  (cd "$deps/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@22 >/dev/null)
fi
