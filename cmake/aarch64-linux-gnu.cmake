# Cross-builds for 64-bit ARM with Debian's cross compiler; the libraries come from the
# arm64 multiarch packages (libncurses-dev, libcairo2-dev, libpaper-dev and libgtest-dev,
# each :arm64). Test programs run under qemu's user-mode emulator, so CTest and the test
# discovery work as on the host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
# pkg-config reads the arm64 libraries' descriptions, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
