#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# they are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-format clang-tidy clang-tools lld ccache python3
  poppler-utils xvfb openbox libxcb1-dev
  fonts-dejavu-core fonts-liberation
  python3-ezdxf
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is a comma, so the test that the settings
# store ignores the process locale has one to run under.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Installing the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || echo "Could not install the locale de_DE.UTF-8"
fi
