# The message catalog "qzsystem.cat": compiled from qzsystem.msg with gencat
# into <build>/share/qzapi, installed to <prefix>/share/qzapi. Programs find
# it through NLSPATH (for example NLSPATH=<prefix>/share/qzapi/%N).
find_program(QZ_GENCAT gencat REQUIRED)
set(QZ_CATALOG_DIR ${CMAKE_BINARY_DIR}/share/qzapi CACHE INTERNAL "Directory of the built message catalog")
set(QZ_CATALOG_FILE ${QZ_CATALOG_DIR}/qzsystem.cat)
# The same step makes base/qz_messages.h, the message numbers by name (the
# "$ name:" comments of the source), in <build>/generated.
set(QZ_MESSAGES_HEADER ${QZ_GENERATED_DIR}/base/qz_messages.h)
# gencat merges into an existing catalog, so the old one is removed first.
add_custom_command(OUTPUT ${QZ_CATALOG_FILE} ${QZ_MESSAGES_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QZ_CATALOG_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QZ_CATALOG_FILE}
  COMMAND ${QZ_GENCAT} ${QZ_CATALOG_FILE} ${CMAKE_CURRENT_SOURCE_DIR}/qzsystem.msg
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_message_numbers.py
          ${CMAKE_CURRENT_SOURCE_DIR}/qzsystem.msg ${QZ_MESSAGES_HEADER}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/qzsystem.msg
          ${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_message_numbers.py
  COMMENT "Compiling the message catalog qzsystem.cat and its message numbers"
  VERBATIM)
add_custom_target(qz_catalog ALL DEPENDS ${QZ_CATALOG_FILE} ${QZ_MESSAGES_HEADER})
add_dependencies(qz_runtime qz_catalog)
install(FILES ${QZ_CATALOG_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/qzapi)
