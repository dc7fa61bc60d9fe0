#!/usr/bin/env bash
# Installs the Debian packages the build needs; sourced by ./run and ./test.
SOUL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core libfontconfig-dev libgl1-mesa-dri libegl-mesa0
  clang libclang-rt-14-dev clang-format
)

soul_missing_packages() {
  local missing=()
  for p in "${SOUL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

soul_install_deps() {
  local missing
  missing=$(soul_missing_packages)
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
