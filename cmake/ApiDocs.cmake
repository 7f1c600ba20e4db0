# The API reference: `cmake --build build --target docs` runs Doxygen over the
# installed headers and docs/*.md into build/docs/html, from scratch each time,
# and fails on any warning. The target is not part of ALL. `cmake --install`
# copies the pages to share/doc/tabulon/html when they have been built and
# goes on without them otherwise.
find_package(Doxygen)
set(TABULON_DOCS_DIR ${CMAKE_CURRENT_BINARY_DIR}/docs)
if(DOXYGEN_FOUND)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/docs/Doxyfile.in ${TABULON_DOCS_DIR}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TABULON_DOCS_DIR}/html
    COMMAND Doxygen::doxygen ${TABULON_DOCS_DIR}/Doxyfile
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "API reference (Doxygen) in ${TABULON_DOCS_DIR}/html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "The docs target needs doxygen: run scripts/setup.sh and configure again."
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
install(DIRECTORY ${TABULON_DOCS_DIR}/html/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabulon/html
  OPTIONAL COMPONENT runtime)
