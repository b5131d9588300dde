#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
set -euo pipefail

packages=(g++ cmake make pkg-config libgmp-dev libncurses-dev ghc googletest libgtest-dev
          libbenchmark-dev tmux
          clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
