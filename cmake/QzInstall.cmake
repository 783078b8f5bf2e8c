# What the kit installs: the shared client library, the public headers under
# <includedir>/qzapi, a pkg-config file and a CMake package with the imported
# target qzapi::qzapi (the XML and in-server libraries add qzapi::qzxml and
# qzapi::qziapi to the package and qzxml.pc and qziapi.pc beside qzapi.pc). Only the shared library is installed; its external
# dependencies are recorded in the library itself, and the public headers
# include none of theirs, so neither the .pc file nor the package names them.
include(CMakePackageConfigHelpers)

set(QZ_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qzapi)
set_target_properties(qzapi_lx64 PROPERTIES EXPORT_NAME qzapi)
install(TARGETS qzapi_lx64 EXPORT qzapiTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qzapi)
install(EXPORT qzapiTargets NAMESPACE qzapi:: DESTINATION ${QZ_CMAKE_DIR})

set(QZ_PKG_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/qzapi)
set(QZ_PKG_CATALOGDIR ${CMAKE_INSTALL_DATADIR}/qzapi)
configure_package_config_file(cmake/qzapiConfig.cmake.in
  ${CMAKE_BINARY_DIR}/qzapiConfig.cmake
  INSTALL_DESTINATION ${QZ_CMAKE_DIR}
  PATH_VARS QZ_PKG_INCLUDEDIR QZ_PKG_CATALOGDIR)
# Interfaces may change before 1.0: only the same minor version is compatible.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/qzapiConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/qzapiConfig.cmake ${CMAKE_BINARY_DIR}/qzapiConfigVersion.cmake
  DESTINATION ${QZ_CMAKE_DIR})

# qzapi.pc names the prefix the kit is installed under, which
# `cmake --install --prefix` may change after configuration: the file is made
# from a template at install time.
get_target_property(QZ_LIB_NAME qzapi_lx64 OUTPUT_NAME)
if(NOT QZ_LIB_NAME)
  set(QZ_LIB_NAME qzapi_lx64)
endif()
foreach(dir LIBDIR INCLUDEDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(QZ_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(QZ_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(QZ_PC_PREFIX "@QZ_PC_PREFIX@")
configure_file(cmake/qzapi.pc.in ${CMAKE_BINARY_DIR}/qzapi.pc.in @ONLY)
install(CODE "
  set(QZ_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_BINARY_DIR}/qzapi.pc.in\" \"${CMAKE_BINARY_DIR}/qzapi.pc\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/qzapi.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# qz_install_pkgconfig(<name> <target> <description> <required packages>):
# <name>.pc for a further installed library of the kit (the XML and
# in-server libraries), made at install time like qzapi.pc.
function(qz_install_pkgconfig name target description requires)
  get_target_property(QZ_PC_LIB ${target} OUTPUT_NAME)
  if(NOT QZ_PC_LIB)
    set(QZ_PC_LIB ${target})
  endif()
  set(QZ_PC_NAME ${name})
  set(QZ_PC_DESCRIPTION "${description}")
  set(QZ_PC_REQUIRES "${requires}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/qzlibrary.pc.in ${CMAKE_BINARY_DIR}/${name}.pc.in @ONLY)
  install(CODE "
    set(QZ_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${CMAKE_BINARY_DIR}/${name}.pc.in\" \"${CMAKE_BINARY_DIR}/${name}.pc\" @ONLY)")
  install(FILES ${CMAKE_BINARY_DIR}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
