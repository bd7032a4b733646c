# The environment of the Windows test programs, run here under Wine: a Wine
# prefix of the build's own, and one folder of links to every DLL they load
# (Qt's and the compiler's runtime), so that WINEPATH names a single folder.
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

set(QUORBEL_WINE_ENV
  WINEPREFIX=${QUORBEL_WINE_PREFIX}
  WINEDEBUG=-all
  WINEPATH=Z:${QUORBEL_WINE_DLLS}
  QT_PLUGIN_PATH=Z:${QT6_INSTALL_PREFIX}/plugins)

# The prefix is made once, before the first test, and its server ends after
# the last one.
add_test(NAME wine_prefix COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/make_wine_prefix.sh ${QUORBEL_WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine_server_end COMMAND env WINEPREFIX=${QUORBEL_WINE_PREFIX} wineserver -k)
set_tests_properties(wine_server_end PROPERTIES FIXTURES_CLEANUP wine)
