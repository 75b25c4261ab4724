#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs everything the game needs to build, run and be tested on Debian 12, and what builds
# and checks its installation: debhelper for the Debian packages, the desktop files' validators,
# man, lintian, hardening-check (devscripts) and dpkg-shlibdeps, xprop for the window's class,
# xdotool for a real pointer in window tests.
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config git ca-certificates \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
  libtinyxml-dev libopenal-dev libvorbis-dev libzstd-dev libcairo2-dev libfreetype-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  clang libclang-rt-14-dev \
  fonts-comfortaa fonts-quicksand fonts-dejavu-core \
  xdg-utils xvfb xauth xdotool \
  desktop-file-utils appstream man-db lintian dpkg-dev debhelper devscripts file x11-utils \
  >/dev/null
