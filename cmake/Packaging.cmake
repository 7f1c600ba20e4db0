# cmake --install: the tabulon program with its man page and bash completion,
# the libraries, the headers under include/tabulon/ with their source-tree
# paths, and the CMake package Tabulon with the components Core
# (Tabulon::TbCore), Runtime (Tabulon::TbRuntime) and Design (Tabulon::TbDesign,
# installed with the designer tbdesigner), and the demonstration programs
# TableShowcase and FormatShowcase; pkg-config files for the libraries. The
# programs and libraries find each other from any prefix. The Debian packages
# built by CPack: "tabulon" (the program and the TbCore library) and
# "tabulon-dev" (headers, the CMake package and tabulon.pc of Core).
include(GNUInstallDirs)

# Relocatable installs: each program finds the libraries through a RUNPATH
# relative to itself, and each library finds the ones it needs beside itself,
# so that a prefix works wherever it is put (and in /usr, where the loader
# would find them anyway).
file(RELATIVE_PATH TABULON_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
foreach(program tabulon tbdesigner TableShowcase FormatShowcase)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${TABULON_BIN_TO_LIB}")
  endif()
endforeach()
foreach(library TbRuntime TbDesign)
  if(TARGET ${library})
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

# The man page, made from the program's own help when help2man is there.
find_program(HELP2MAN help2man)
if(HELP2MAN AND TARGET tabulon)
  set(TABULON_MAN ${CMAKE_CURRENT_BINARY_DIR}/tabulon.1)
  set(TABULON_MAN_COMMANDS ${CMAKE_CURRENT_BINARY_DIR}/tabulon-commands.h2m)
  add_custom_command(
    OUTPUT ${TABULON_MAN} ${TABULON_MAN}.gz
    COMMAND ${CMAKE_COMMAND} -DTABULON=$<TARGET_FILE:tabulon> -DOUTPUT=${TABULON_MAN_COMMANDS}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ManPageCommands.cmake
    COMMAND ${HELP2MAN} --no-info --section=1 --source=Tabulon
            "--name=export database tables and queries to office and interchange formats"
            --include=${CMAKE_CURRENT_SOURCE_DIR}/cli/man/tabulon.h2m --include=${TABULON_MAN_COMMANDS}
            --output=${TABULON_MAN} $<TARGET_FILE:tabulon>
    COMMAND gzip -9 -n -f -k ${TABULON_MAN}
    DEPENDS tabulon ${CMAKE_CURRENT_SOURCE_DIR}/cli/man/tabulon.h2m ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ManPageCommands.cmake
    VERBATIM)
  add_custom_target(tabulon_man ALL DEPENDS ${TABULON_MAN})
  install(FILES ${TABULON_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
endif()

# The program and the library, whose headers and CMake package go to -dev.
install(TARGETS tabulon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(TARGETS TbCore EXPORT TabulonCoreTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT program NAMELINK_COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon)
# The export window's library and headers and the two demonstration programs
# (component runtime, not in the Debian packages).
if(TARGET TbRuntime)
  install(TARGETS TbRuntime EXPORT TabulonRuntimeTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon)
  install(DIRECTORY dialog DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon COMPONENT runtime
    FILES_MATCHING PATTERN "*.h")
  install(TARGETS TableShowcase FormatShowcase RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endif()
# The design-time package and its designer (component runtime, not in the Debian packages).
if(TARGET TbDesign)
  install(TARGETS TbDesign EXPORT TabulonDesignTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon)
  install(TARGETS tbdesigner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  install(DIRECTORY design DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon COMPONENT runtime
    FILES_MATCHING PATTERN "*.h")
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cli/completion/tabulon
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT program)
install(DIRECTORY core platform exporters DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon COMPONENT development
  FILES_MATCHING PATTERN "*.h")

# pkg-config: tabulon (TbCore), tabulon-runtime (TbRuntime) and
# tabulon-design (TbDesign), for builds without CMake.
set(TABULON_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TABULON_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${TABULON_PC_DIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" TABULON_PC_TO_PREFIX ${TABULON_PC_TO_PREFIX})
file(RELATIVE_PATH TABULON_PREFIX_TO_LIBDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH TABULON_PREFIX_TO_INCLUDEDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
# tabulon_pkg_config(FILE NAME LIBRARY REQUIRES DESCRIPTION COMPONENT)
function(tabulon_pkg_config file name library requires description component)
  set(TABULON_PC_NAME ${name})
  set(TABULON_PC_LIBRARY ${library})
  set(TABULON_PC_REQUIRES ${requires})
  set(TABULON_PC_DESCRIPTION ${description})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/tabulon.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${file}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${file}.pc DESTINATION ${TABULON_PC_DIR} COMPONENT ${component})
endfunction()
tabulon_pkg_config(tabulon Tabulon TbCore "nlohmann_json >= 3"
  "Exporters of database tables and queries to office and interchange formats" development)
if(TARGET TbRuntime)
  tabulon_pkg_config(tabulon-runtime "Tabulon Runtime" TbRuntime "tabulon = ${PROJECT_VERSION}, ${TABULON_QT}Widgets"
    "Tabulon's exporters with the export window" runtime)
endif()
if(TARGET TbDesign)
  tabulon_pkg_config(tabulon-design "Tabulon Design" TbDesign "tabulon-runtime = ${PROJECT_VERSION}"
    "Tabulon's design-time package: registration, property and component editors" runtime)
endif()

include(CMakePackageConfigHelpers)
set(TABULON_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tabulon)
install(EXPORT TabulonCoreTargets NAMESPACE Tabulon:: DESTINATION ${TABULON_CMAKE_DIR} COMPONENT development)
if(TARGET TbRuntime)
  install(EXPORT TabulonRuntimeTargets NAMESPACE Tabulon:: DESTINATION ${TABULON_CMAKE_DIR} COMPONENT runtime)
endif()
if(TARGET TbDesign)
  install(EXPORT TabulonDesignTargets NAMESPACE Tabulon:: DESTINATION ${TABULON_CMAKE_DIR} COMPONENT runtime)
endif()
configure_package_config_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/TabulonConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TabulonConfig.cmake INSTALL_DESTINATION ${TABULON_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TabulonConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TabulonConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TabulonConfigVersion.cmake
  DESTINATION ${TABULON_CMAKE_DIR} COMPONENT development)

# cpack -G DEB in the build directory: tabulon_VERSION_ARCH.deb and tabulon-dev_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulon)
set(CPACK_PACKAGE_VENDOR "Tabulon")
set(CPACK_PACKAGE_CONTACT "Tabulon developers <tabulon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "export database tables and queries to office and interchange formats")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tabulon)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
  "Exports SQLite tables and queries to Excel, RTF, HTML, text, CSV, DIF, SYLK, LaTeX, SQL, XML and dBase files.\nThe tabulon program and the TbCore library it is built on.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME tabulon-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Headers, CMake package and pkg-config file of the TbCore library.\nfind_package(Tabulon) gives the target Tabulon::TbCore; pkg-config names it tabulon.")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS program)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "nlohmann-json3-dev")
# The program's library dependencies from dpkg-shlibdeps; TbCore is its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_CURRENT_BINARY_DIR})
include(CPack)
