# cmake --install: the libraries, tabulon, the headers under include/tabulon/
# with their source-tree paths, and the CMake package Tabulon with the
# components Core (Tabulon::TbCore) and Runtime (Tabulon::TbRuntime).
include(CMakePackageConfigHelpers)
set(TABULON_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tabulon)

install(TARGETS TbCore EXPORT TabulonCoreTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS TbRuntime EXPORT TabulonRuntimeTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tabulon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(dir platform platform/datasets core exporters/text exporters/documents dialog)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabulon/${dir})
endforeach()

install(EXPORT TabulonCoreTargets NAMESPACE Tabulon:: DESTINATION ${TABULON_CMAKE_DIR})
install(EXPORT TabulonRuntimeTargets NAMESPACE Tabulon:: DESTINATION ${TABULON_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TabulonConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TabulonConfig.cmake
  INSTALL_DESTINATION ${TABULON_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TabulonConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TabulonConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TabulonConfigVersion.cmake
  DESTINATION ${TABULON_CMAKE_DIR})
