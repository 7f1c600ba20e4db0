# The languages of the windows: translations/tabulon_LANG.ts, kept in step with
# the sources by scripts/update_translations.sh, compiled by lrelease into .qm
# catalogues that are built into TbRuntime as resources (:/tabulon/translations,
# where InstallTranslations finds them) and installed to share/tabulon/translations.
set(TABULON_TS_FILES)
foreach(language ${TABULON_LANGUAGES})
  list(APPEND TABULON_TS_FILES ${PROJECT_SOURCE_DIR}/translations/tabulon_${language}.ts)
endforeach()
set(TABULON_QM_DIR ${CMAKE_CURRENT_BINARY_DIR}/translations)
set_source_files_properties(${TABULON_TS_FILES} PROPERTIES OUTPUT_LOCATION ${TABULON_QM_DIR})
if(TABULON_QT_MAJOR EQUAL 5)
  qt5_add_translation(TABULON_QM_FILES ${TABULON_TS_FILES})
else()
  qt6_add_translation(TABULON_QM_FILES ${TABULON_TS_FILES})
endif()

set(qrc "<RCC><qresource prefix=\"/tabulon/translations\">\n")
foreach(language ${TABULON_LANGUAGES})
  string(APPEND qrc "<file alias=\"tabulon_${language}.qm\">${TABULON_QM_DIR}/tabulon_${language}.qm</file>\n")
endforeach()
string(APPEND qrc "</qresource></RCC>\n")
file(CONFIGURE OUTPUT ${TABULON_QM_DIR}/translations.qrc CONTENT "${qrc}")
if(TABULON_QT_MAJOR EQUAL 5)
  qt5_add_resources(TABULON_QM_RESOURCES ${TABULON_QM_DIR}/translations.qrc)
else()
  qt6_add_resources(TABULON_QM_RESOURCES ${TABULON_QM_DIR}/translations.qrc)
endif()
target_sources(TbRuntime PRIVATE ${TABULON_QM_RESOURCES})
install(FILES ${TABULON_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tabulon/translations COMPONENT runtime)
