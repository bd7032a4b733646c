#!/usr/bin/env bash
# Quorbel's two set-up commands on a fresh Debian 12 machine:
#   bash setup.sh run    install what is missing, build, start the program
#   bash setup.sh test   install what is missing, build, run the whole test suite:
#                        the tests, the Debian package installed and tried as a user,
#                        the Windows build's tests and installer under Wine,
#                        the tests again under sanitizers, the threaded tests under
#                        ThreadSanitizer, and the fuzzers
#                        (QUORBEL_QUICK=1 stops after the first round)
#   bash setup.sh package  install what is missing, build the Debian package
#                        quorbel_<version>_<arch>.deb into build-package/ and check it
#   bash setup.sh windows  install what is missing, build Qt for Windows (once, cached),
#                        cross-build for 64-bit Windows into build-windows/ and make
#                        build-windows/dist/Quorbel-<version>-setup.exe and -win64.zip
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev libxcb1-dev libxcb-xfixes0-dev
  libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-dejavu-core
  # Faces of Arial's and Tahoma's widths, and Qt's own Chinese texts.
  fonts-liberation2 fonts-dejavu-extra qt6-translations-l10n
)
test_packages=(xvfb xauth xdotool x11-utils x11-apps xclip imagemagick xcompmgr openbox xfwm4 xfconf
  dbus-daemon dbus-bin openssl clang libclang-rt-14-dev python3
  # The integer-program solver the wheel tool's group searches call.
  coinor-cbc)
# Building the Debian package and checking it: dpkg-shlibdeps, lintian,
# the desktop entry's and the metainfo's validators.
package_packages=(dpkg-dev file fakeroot lintian desktop-file-utils appstream)
# Cross-building for Windows: MinGW-w64 with posix threads, Debian's qt6-base source
# (apt-get source, patch), Wine (its DLL list tells Windows' own DLLs, and it runs
# the checks), NSIS and zip for the installer and the portable folder.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev patch xz-utils
  wine wine64 nsis zip unzip googletest xvfb xauth util-linux)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_dir=${QUORBEL_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
package_dir=build-package

# Builds quorbel_<version>_<arch>.deb (Release, installed under /usr) and lints it,
# with Debian's compiler and linker flags with all its hardening (stack protector,
# fortified functions, read-only relocations bound at start).
build_package() {
  local flags=(env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get)
  cmake -S . -B "$package_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$("${flags[@]}" CPPFLAGS) $("${flags[@]}" CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$("${flags[@]}" LDFLAGS)" \
    -DQUORBEL_BUILD_TESTS=OFF -DQUORBEL_BUILD_BENCHMARKS=OFF
  cmake --build "$package_dir" -j"$jobs"
  (cd "$package_dir" && rm -f quorbel_*.deb && cpack -G DEB)
  bash packaging/check.sh "$(ls "$package_dir"/quorbel_*.deb)"
}

# Cross-builds the given targets (all when none) for 64-bit Windows into
# build-windows/ against Qt for Windows, built once and cached outside the tree,
# then collects the program folder and makes the installer and the zip in
# build-windows/dist/.
build_windows() {
  echo "Qt for Windows: $(bash tools/windows/build-qt.sh --prefix) (built once, 20 to 45 minutes)"
  qt_prefix=$(bash tools/windows/build-qt.sh | tail -n 1)
  "$qt_prefix/bin/qt-cmake" -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORBEL_BUILD_BENCHMARKS=OFF
  if [ $# -gt 0 ]; then
    cmake --build build-windows -j"$jobs" --target "$@"
  else
    cmake --build build-windows -j"$jobs"
  fi
  windows_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
  bash tools/windows/deploy.sh build-windows "$qt_prefix" build-windows/deploy/Quorbel
  bash tools/windows/make-installer.sh build-windows/deploy/Quorbel "$windows_version" build-windows/dist
}

case "${1:-}" in
  run)
    install_missing "${packages[@]}"
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build_dir" -j"$jobs" --target quorbel
    exec "$build_dir/quorbel"
    ;;
  test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    # 1. The suite on the release build.
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build_dir" -j"$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"

    # 2. The Debian package: built, installed with apt-get, used by a new user, removed.
    install_missing "${package_packages[@]}"
    build_package
    bash tests/package/check_package.sh "$(ls "$package_dir"/quorbel_*.deb)"

    # 3. The Windows build, cross-built here: its tests under Wine (each program
    #    through build-windows/wine-run, in one Xvfb for Wine's windows), then
    #    the installer installed, checked and removed in a fresh Wine prefix.
    install_missing "${windows_packages[@]}"
    build_windows
    xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir build-windows --output-on-failure -j"$jobs"
    # The installed program, started from the installed path, keeps its cache in
    # %LOCALAPPDATA% and writes nothing in Program Files.
    QUORBEL_INSTALLED_HOOK="python3 $PWD/tests/windows/e2e_wine.py --work $PWD/build-windows/installed-e2e --installed" \
      xvfb-run -a -s "-screen 0 1280x1024x24" \
      bash tests/windows/check_installer.sh "build-windows/dist/Quorbel-$windows_version-setup.exe"
    [ "${QUORBEL_QUICK:-0}" = 1 ] && exit 0

    # 4. The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_SANITIZE=ON -DQUORBEL_BUILD_BENCHMARKS=OFF
    cmake --build build-sanitize -j"$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" \
      QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

    # 5. The threaded tests (workers, message ports, downloads, quitting) under
    #    ThreadSanitizer; only their executables are built. Debian's Qt is not
    #    instrumented: the suppressions cover its own hand-overs.
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORBEL_TSAN=ON -DQUORBEL_BUILD_BENCHMARKS=OFF
    cmake --build build-tsan -j"$jobs" --target test_adsnet ads_quit_helper
    TSAN_OPTIONS="die_after_fork=0 halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/adsnet/qt-tsan.supp" \
      QT_QPA_PLATFORM=offscreen build-tsan/tests/adsnet/test_adsnet

    # 6. Every reader under libFuzzer: its corpus and past crashes first, then
    #    QUORBEL_FUZZ_SECONDS (60) of new inputs each, two targets at a time.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORBEL_FUZZ=ON \
      -DQUORBEL_BUILD_TESTS=OFF -DQUORBEL_BUILD_BENCHMARKS=OFF
    cmake --build build-fuzz -j"$jobs" --target fuzz_all
    bash fuzz/run_all.sh build-fuzz/fuzz "${QUORBEL_FUZZ_SECONDS:-60}"
    ;;
  package)
    install_missing "${packages[@]}" "${package_packages[@]}"
    build_package
    ;;
  windows)
    install_missing "${packages[@]}" "${windows_packages[@]}"
    build_windows quorbel quorbel-wheels
    ;;
  *)
    echo "usage: bash setup.sh run|test|package|windows" >&2
    exit 2
    ;;
esac
