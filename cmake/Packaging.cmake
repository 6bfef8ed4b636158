# What a user unpacks: the programs side by side with the sample target-CAD list (the window
# reads it beside its executable), the sample house, the README, and the licences.
# `cpack -G ZIP` in a Windows build folder makes ZEPRA-<version>-win64.zip.

# What the ZIP needs built, without the tests: `cmake --build <dir> --target zepra_programs`.
add_custom_target(zepra_programs)
foreach(program IN ITEMS zepra zepra-render zepra-dxf zepra-cad)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
    add_dependencies(zepra_programs ${program})
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/samples/TargetCAD_APIVersion.txt DESTINATION .)
# What the README links to.
install(FILES
  ${CMAKE_SOURCE_DIR}/docs/screenshot-cad.png
  ${CMAKE_SOURCE_DIR}/docs/screenshot-empty.png
  ${CMAKE_SOURCE_DIR}/docs/screenshot-isometric.png
  ${CMAKE_SOURCE_DIR}/docs/screenshot-main.png
  ${CMAKE_SOURCE_DIR}/docs/screenshot-windows.png
  ${CMAKE_SOURCE_DIR}/docs/windows-licences.md
  ${CMAKE_SOURCE_DIR}/docs/windows-real-machine.md
  DESTINATION docs)
install(FILES
  ${CMAKE_SOURCE_DIR}/samples/house.dxf
  ${CMAKE_SOURCE_DIR}/samples/house-right.dxf
  ${CMAKE_SOURCE_DIR}/samples/house-left.dxf
  ${CMAKE_SOURCE_DIR}/samples/house-plan.dxf
  ${CMAKE_SOURCE_DIR}/samples/house.md
  DESTINATION samples)

# The Windows programs carry a static Qt (LGPL 3), a static GEOS (LGPL 2.1) and the static
# mingw-w64 runtime: the ZIP brings their licences, where Qt's and GEOS's sources come from, and
# our own source, so that a user can rebuild the programs against a Qt or GEOS of their own.
if(WIN32)
  set(licence_files
    /usr/share/common-licenses/LGPL-3 LGPL-3.txt
    /usr/share/common-licenses/GPL-3 GPL-3.txt
    /usr/share/doc/qt6-base-dev/copyright Qt-6.4.2-copyright.txt
    /usr/share/common-licenses/LGPL-2.1 LGPL-2.1.txt
    /usr/share/doc/libgeos-dev/copyright GEOS-3.11.1-copyright.txt
    /usr/share/doc/mingw-w64-x86-64-dev/copyright mingw-w64-runtime-copyright.txt
    /usr/share/doc/gcc-mingw-w64-base/copyright gcc-runtime-copyright.txt)
  if(ZEPRA_WITH_SVG)  # a Qt of scripts/windows-qt.sh --from-source: Qt SVG goes into the programs too
    list(APPEND licence_files /usr/share/doc/qt6-svg-dev/copyright Qt-SVG-6.4.2-copyright.txt)
  endif()
  while(licence_files)
    list(POP_FRONT licence_files from to)
    if(NOT EXISTS ${from})
      message(FATAL_ERROR "${from} is missing: the Windows package cannot carry its licences (scripts/install-deps.sh --windows)")
    endif()
    install(FILES ${from} DESTINATION licences RENAME ${to})
  endwhile()
  install(FILES ${CMAKE_SOURCE_DIR}/docs/windows-licences.md DESTINATION licences RENAME README.md)
  install(CODE "set(ZEPRA_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PackSource.cmake)
endif()

set(CPACK_PACKAGE_NAME ZEPRA)
set(CPACK_GENERATOR ZIP)
# The programs are built with debug information (the default build type); the user gets them without.
set(CPACK_STRIP_FILES ON)
include(CPack)
