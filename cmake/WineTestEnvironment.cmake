# Windows programs built here run under Wine (tests, tools at build time):
# CMake runs them through build/wine-run, which makes the build's own Wine
# prefix on first use and finds every DLL they load (Qt's, the compiler's
# runtime) in one folder of links on WINEPATH.
find_program(QUORBEL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(QUORBEL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(QUORBEL_WINE_DLLS ${CMAKE_BINARY_DIR}/wine-dlls)

file(GLOB qt_dlls ${QT6_INSTALL_PREFIX}/bin/*.dll)
file(GLOB runtime_dlls
  /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll
  /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
file(MAKE_DIRECTORY ${QUORBEL_WINE_DLLS})
foreach(dll IN LISTS qt_dlls runtime_dlls)
  get_filename_component(name ${dll} NAME)
  file(CREATE_LINK ${dll} ${QUORBEL_WINE_DLLS}/${name} SYMBOLIC)
endforeach()

# Qt looks for its translations beside the folder above its DLLs' folder, as in
# its own installation: the build's dialogs in Chinese, as the program's are.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/translations)
file(CREATE_LINK /usr/share/qt6/translations/qtbase_zh_CN.qm ${CMAKE_BINARY_DIR}/translations/qtbase_zh_CN.qm SYMBOLIC)

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
