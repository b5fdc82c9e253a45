# The version lives in project() alone; the version record's header and the manifest are filled
# from it into the build tree (resources/ there), where mildan.rc finds them.
# Four numbers for the version record and the manifest; the product version below shows minor
# and patch with one digit each.
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]\\.[0-9]\\.[0-9]+$")
  message(FATAL_ERROR "mildan's version is MAJOR.MINOR.PATCH.BUILD, minor and patch 0-9: ${PROJECT_VERSION}")
endif()
# As users see it: 1.2.0 is "1.20".
set(MILDAN_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}")
set(MILDAN_GENERATED_RESOURCES ${PROJECT_BINARY_DIR}/resources)
configure_file(${PROJECT_SOURCE_DIR}/resources/Version.h.in ${MILDAN_GENERATED_RESOURCES}/Version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/mildan.manifest.in ${MILDAN_GENERATED_RESOURCES}/mildan.manifest @ONLY)
