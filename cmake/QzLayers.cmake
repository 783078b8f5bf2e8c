# Layering checks of the client library.
#
# Link checks: for each deliverable that shares part of this code (the XML
# library, the in-server library, the Java bridge), a shared object linked
# with --no-undefined from all of exactly the static libraries it will
# share, so that any reference to a library it does not share fails the
# build. The layers test (scripts/check_layers.py) then checks the table of
# cmake/layers.txt (no cycle), that every source sits in its library's
# folder, the include edges of the sources and the symbol edges between the
# static libraries against the table, that each use a line grants is taken
# (an include or a symbol), and that no link-check object still needs a
# symbol of a library it was not linked with (weak references included).

# qz_link_check(<name> LIBS <qz libs...> [SOURCES <files...>]): shared
# object qz_linkcheck_<name>, with the given sources (probes that tests call)
# beside the libraries.
function(qz_link_check name)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  set(target qz_linkcheck_${name})
  add_library(${target} SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp ${A_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(whole "")
  foreach(lib ${A_LIBS})
    list(APPEND whole $<TARGET_FILE:${lib}>)
  endforeach()
  # Every object of the shared libraries goes in; the libraries themselves
  # follow for their external dependencies.
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${whole} -Wl,--no-whole-archive
    ${A_LIBS})
  add_dependencies(${target} ${A_LIBS})
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  set_property(GLOBAL APPEND PROPERTY QZ_LINK_CHECKS ${target})
endfunction()

# The Java bridge: subsystems 1 to 11 without the calls its build leaves out
# (workflow debugger, images, multi-form lists: qz_calls_extra).
set(QZ_SHARED_JAVA ${QZ_API_LIBS})
list(REMOVE_ITEM QZ_SHARED_JAVA qz_calls_extra)

# The XML library (xmlutil/, the real deliverable, registered there) shares
# structure and runtime services, compression and password routines; no
# sessions, no transport. Where it is not built, its share is link-checked.
if(NOT TARGET qzxmlutil_lx64)
  qz_link_check(xml LIBS ${QZ_SHARED_XML})
endif()
# The in-server library (plugin/, the real deliverable, registered there)
# shares structure and runtime services, XDR, compression and encryption
# primitives, the wire records and the record converters; no transport.
# Where it is not built (the i386 tree), its share is link-checked, with a
# probe that runs a guarded codec round trip with a host-made runtime
# context (tests/linkcheck).
if(NOT TARGET qziapi_lx64)
  qz_link_check(inserver LIBS ${QZ_SHARED_INSERVER}
    SOURCES ${PROJECT_SOURCE_DIR}/tests/linkcheck/inserver_codec_probe.cpp)
endif()
qz_link_check(javabridge LIBS ${QZ_SHARED_JAVA})

if(QZ_BUILD_TESTS)
  set(args ${PROJECT_SOURCE_DIR})
  foreach(lib ${QZ_LIBS})
    set(sources "$<JOIN:$<TARGET_PROPERTY:${lib}_obj,SOURCES>,|>")
    if(TARGET ${lib}_nojava_obj)
      string(APPEND sources "|$<JOIN:$<TARGET_PROPERTY:${lib}_nojava_obj,SOURCES>,|>")
    endif()
    list(APPEND args --lib ${lib}=$<TARGET_FILE:${lib}> "--sources=${lib}=${sources}")
  endforeach()
  get_property(checks GLOBAL PROPERTY QZ_LINK_CHECKS)
  foreach(check ${checks})
    list(APPEND args --deliverable ${check}=$<TARGET_FILE:${check}>)
  endforeach()
  add_test(NAME layers COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${args})
  set_tests_properties(layers PROPERTIES LABELS layers)
  # The check refuses a table whose libraries use each other in a ring.
  add_test(NAME layers_cycle COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py
    ${PROJECT_SOURCE_DIR} --table-only --table ${PROJECT_SOURCE_DIR}/tests/layers/cyclic_layers.txt)
  set_tests_properties(layers_cycle PROPERTIES LABELS layers
    PASS_REGULAR_EXPRESSION "cycle: qz_calls -> qz_client -> qz_calls\n1 layering fault")
  # The check refuses a grant that nothing uses: the table with the XDR
  # primitives granted the structure routines, which they never touch.
  file(READ ${PROJECT_SOURCE_DIR}/cmake/layers.txt table)
  string(REGEX REPLACE "\nqz_xdr( +)\\| qz_base" "\nqz_xdr\\1| qz_base qz_structs" table "${table}")
  set(unused_table ${CMAKE_BINARY_DIR}/layers_unused_grant.txt)
  file(WRITE ${unused_table} "${table}")
  set(args ${PROJECT_SOURCE_DIR} --table ${unused_table})
  foreach(lib qz_base qz_structs qz_xdr)
    list(APPEND args --lib ${lib}=$<TARGET_FILE:${lib}>)
  endforeach()
  add_test(NAME layers_unused_grant COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${args})
  set_tests_properties(layers_unused_grant PROPERTIES LABELS layers
    PASS_REGULAR_EXPRESSION
      "^qz_xdr may use qz_structs, but includes no header of it and takes no symbol from it\n1 layering fault")
  # The check refuses a client stub that includes the session's records.
  set(stub server/common/api/stubs/stub_reads_session.cpp)
  add_test(NAME layers_stub_session COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py
    ${PROJECT_SOURCE_DIR} --file ${stub}=${PROJECT_SOURCE_DIR}/tests/layers/stub_reads_session.cpp)
  set_tests_properties(layers_stub_session PROPERTIES LABELS layers
    PASS_REGULAR_EXPRESSION
      "^${stub}:8: qz_stubs includes server/common/api/session/session_records.h of qz_session\n1 layering fault")
endif()
