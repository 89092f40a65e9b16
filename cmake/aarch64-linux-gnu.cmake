# Cross build for 64-bit ARM Linux, the phone's processor family, on a Debian machine of another
# architecture: Debian's cross compilers (crossbuild-essential-arm64) and the arm64 development
# packages installed beside the machine's own (multiarch). Programs and tests built here run
# under qemu's user-mode emulator (qemu-user-static).
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake \
#         -DVELMORA_CONTENT_FROM=<a host build>/content
# A cross build makes no content pack of its own: it takes a host build's proven pack.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# pkg-config reads the arm64 packages' entries, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The multiarch loader and libraries live under / itself, where the emulator finds them.
find_program(VELMORA_AARCH64_EMULATOR qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORA_AARCH64_EMULATOR})
