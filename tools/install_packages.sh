#!/usr/bin/env bash
# Installs the Debian packages the suite builds with, and any named as arguments, when
# any is missing (needs root). Usage: tools/install_packages.sh [PACKAGE...]
set -euo pipefail
packages=(cmake make g++ pkgconf libgtest-dev nlohmann-json3-dev libcli11-dev libbenchmark-dev locales
          libxlsxwriter-dev libpugixml-dev libzstd-dev libjemalloc-dev libxml2-utils python3-openpyxl
          qt6-base-dev fonts-noto-cjk xvfb xauth openbox
          python3-ezdxf libdxflib-dev libsimdjson-dev librecad poppler-utils clang "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
