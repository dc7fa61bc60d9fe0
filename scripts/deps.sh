#!/usr/bin/env bash
# Installs the Debian packages the build needs; sourced by ./run and ./test.
# What building and running the game needs (./run).
SOUL_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev libglm-dev nlohmann-json3-dev libcli11-dev zlib1g-dev
  libpng-dev
  fonts-dejavu-core libfontconfig-dev libgl1-mesa-dri libegl-mesa0
)
# What the tests, benchmarks and sanitizer builds add (./test).
SOUL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb  # a bare X display of its own for the window tests
)

# soul_missing_packages PACKAGE...: those not installed yet.
soul_missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

# soul_install_deps [run]: the run set only with "run", else everything ./test needs.
soul_install_deps() {
  local wanted=("${SOUL_RUN_PACKAGES[@]}")
  [ "${1:-}" = run ] || wanted+=("${SOUL_TEST_PACKAGES[@]}")
  local missing
  missing=$(soul_missing_packages "${wanted[@]}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Soul Arcade needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine finds nothing until the package lists exist.
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing
}
