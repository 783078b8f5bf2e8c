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
  # The include folders the compiler searches for the sources of each
  # target that compiles a library's folder (the table's libraries and the
  # other deliverables' own), so that the check finds every header where the
  # compiler finds it.
  set(include_args "")
  set(compiled "")
  foreach(lib ${QZ_LIBS})
    list(APPEND compiled ${lib}_obj)
    if(TARGET ${lib}_nojava_obj)
      list(APPEND compiled ${lib}_nojava_obj)
    endif()
  endforeach()
  foreach(target qz_xmlutil_core_obj qz_xmlutil_writer_obj qz_xmlutil_readers_obj qz_xmlutil_entries_obj
                 qz_qziapi_obj qz_driver_core driver)
    if(TARGET ${target})
      list(APPEND compiled ${target})
    endif()
  endforeach()
  foreach(target ${compiled})
    list(APPEND include_args "--compiled=${target}=$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,|>"
      "--includes=${target}=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>")
  endforeach()
  # A header the compiler does not find is named from the include roots.
  foreach(root ${QZ_INCLUDE_ROOTS})
    list(APPEND include_args --root ${root})
  endforeach()
  set(args ${PROJECT_SOURCE_DIR} ${include_args})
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
  set(args ${PROJECT_SOURCE_DIR} ${include_args} --table ${unused_table})
  foreach(lib qz_base qz_structs qz_xdr)
    list(APPEND args --lib ${lib}=$<TARGET_FILE:${lib}>)
  endforeach()
  add_test(NAME layers_unused_grant COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${args})
  set_tests_properties(layers_unused_grant PROPERTIES LABELS layers
    PASS_REGULAR_EXPRESSION
      "^qz_xdr may use qz_structs, but includes no header of it and takes no symbol from it\n1 layering fault")
  # The check refuses a source that includes a header it may not use,
  # whether the compiler finds it or not (the views leave most such headers
  # out; the check names them from the include roots): a client stub that
  # includes the session's records; the bridge's runtime that includes a
  # header of the object peers above it by a path from the bridge's folder;
  # the in-server and XML libraries, which no line lets include the
  # session's records; the session core that reaches its sub-folder remote/
  # by a path from its own folder; the XML library's framework that
  # includes the writer above it.
  set(refused
    "stub_session|server/common/api/stubs/stub_reads_session.cpp|stub_reads_session.cpp|8|qz_stubs|server/common/api/session/session_records.h|qz_session"
    "jni_upward|jni/runtime/runtime_reads_objects.cpp|runtime_reads_objects.cpp|7|qz_jni_runtime|jni/objects/list_items.h|qz_jni_objects"
    "plugin_session|plugin/plugin_reads_session.cpp|reads_session_size.cpp|6|qziapi_lx64|server/common/api/session/session_records.h|qz_session"
    "xml_session|xmlutil/core/xml_reads_session.cpp|reads_session_size.cpp|6|qzxmlutil_core|server/common/api/session/session_records.h|qz_session"
    "session_remote|server/common/api/session/session_reads_remote.cpp|session_reads_remote.cpp|9|qz_session|server/common/api/session/remote/remote_call.h|qz_remote"
    "xml_core_writer|xmlutil/core/core_reads_writer.cpp|core_reads_writer.cpp|7|qzxmlutil_core|xmlutil/writer/element_builders.h|qzxmlutil_writer")
  foreach(case ${refused})
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 at)
    list(GET case 2 file)
    list(GET case 3 line)
    list(GET case 4 lib)
    list(GET case 5 header)
    list(GET case 6 of)
    add_test(NAME layers_${name} COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py
      ${PROJECT_SOURCE_DIR} ${include_args} --file ${at}=${PROJECT_SOURCE_DIR}/tests/layers/${file})
    set_tests_properties(layers_${name} PROPERTIES LABELS layers
      PASS_REGULAR_EXPRESSION "^${at}:${line}: ${lib} includes ${header} of ${of}\n1 layering fault")
  endforeach()
  # A forbidden include fails to compile where it is written, and a granted
  # one compiles: one-line sources compiled with the include folders of the
  # target that builds the folder, from the folder it compiles the folder's
  # sources from. Among them: a folder's view without the sub-folder that is
  # another library's (session/remote, calls/extra, structs/rt, rpc/xdr's
  # parent rpc), spelled from the include root or from the folder itself;
  # a sub-folder's with its parent; a ".." path, refused whether it climbs
  # to a header the line grants or to one it does not, from the source's
  # folder or from an include root, or from the public headers' folder
  # (include/) to anywhere in the tree, granted or not; the public headers
  # by their names; the bridge's runtime headers by their
  # bare names, a folder's own headers by theirs; the generated headers;
  # the driver, which sees the public headers only.
  set(probes
    "qz_stubs_obj|server/common/api/stubs|session/session_records.h|refused"
    "qz_stubs_obj|server/common/api/stubs|stubs/clntcall/clnt_call.h|found"
    "qz_session_obj|server/common/api/session|session/remote/remote_call.h|refused"
    "qz_session_obj|server/common/api/session|session/session_records.h|found"
    "qz_remote_obj|server/common/api/session/remote|session/session_records.h|found"
    "qz_calls_obj|server/common/api/calls|calls/extra/debugger_calls.h|refused"
    "qz_calls_obj|server/common/api/calls|runtime/client/client_calls.h|refused"
    "qz_structs_obj|server/common/api/structs|structs/rt/validate.h|refused"
    "qz_xdr_obj|server/common/api/rpc/xdr|rpc/clnt.h|refused"
    "qz_runtime_obj|server/common/api/runtime|base/qz_messages.h|found"
    "qz_runtime_obj|server/common/api/runtime|xmlutil/tag_table.def|refused"
    "qz_jni_runtime_obj|jni/runtime|objects/list_items.h|refused"
    "qz_jni_runtime_obj|jni/runtime|parser/qual_parser.h|found"
    "qz_jni_parser_obj|jni/parser|bridge_state.h|refused"
    "qz_jni_objects_obj|jni/objects|bridge_state.h|found"
    "qz_qziapi_obj|plugin|session/session_records.h|refused"
    "qz_qziapi_obj|plugin|apisrv/apisrv.h|found"
    "qz_xmlutil_core_obj|xmlutil/core|session/session_records.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|rpc/xdr/xdr.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|runtime/status_list.h|found"
    "qz_xmlutil_core_obj|xmlutil/core|writer/element_builders.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|readers/object_kinds.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|entries/complex_request_handlers.h|refused"
    "qz_xmlutil_writer_obj|xmlutil/writer|core/gn_string.h|found"
    "qz_xmlutil_writer_obj|xmlutil/writer|readers/reader_base.h|refused"
    "qz_xmlutil_readers_obj|xmlutil/readers|writer/object_head.h|found"
    "qz_xmlutil_readers_obj|xmlutil/readers|entries/entry_document.h|refused"
    "qz_xmlutil_entries_obj|xmlutil/entries|writer/element_builders.h|found"
    "qz_xmlutil_entries_obj|xmlutil/entries|readers/object_kinds.h|refused"
    "qz_session_obj|server/common/api/session|remote/remote_call.h|refused"
    "qz_calls_obj|server/common/api/calls|extra/debugger_calls.h|refused"
    "qz_runtime_obj|server/common/api/runtime|client/client_calls.h|refused"
    "qz_structs_obj|server/common/api/structs|rt/validate.h|refused"
    "qz_stubs_obj|server/common/api/stubs|../session/session_records.h|refused"
    "qz_wire_obj|server/common/api/wire|../session/session_records.h|refused"
    "qz_xdr_obj|server/common/api/rpc/xdr|../clnt.h|refused"
    "qz_remote_obj|server/common/api/session/remote|../session_records.h|refused"
    "qz_calls_extra_obj|server/common/api/calls/extra|../call_frame.h|refused"
    "qz_structs_rt_obj|server/common/api/structs/rt|../struct_util.h|refused"
    "qz_runtime_client_obj|server/common/api/runtime/client|../status_list.h|refused"
    "qz_mapping_obj|server/common/api/mapping|../share/apisrv/apisrv.h|refused"
    "qz_mapping_obj|server/common/api/mapping|../../share/apisrv/apisrv.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|../include/qzxml.h|refused"
    "qz_xmlutil_entries_obj|xmlutil/entries|../writer/element_builders.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|document_parser.h|found"
    "qz_base_obj|server/common/api/base|../server/common/api/calls/actlink_calls.h|refused"
    "qz_base_obj|server/common/api/base|../server/common/api/base/qz_alloc.h|refused"
    "qz_calls_obj|server/common/api/calls|../server/common/api/session/remote/remote_call.h|refused"
    "qz_xmlutil_core_obj|xmlutil/core|../server/common/api/session/session_records.h|refused"
    "qz_qziapi_obj|plugin|../server/common/api/session/session_records.h|refused"
    "qz_jni_runtime_obj|jni/runtime|../jni/objects/list_items.h|refused"
    "qz_base_obj|server/common/api/base|qzapi_types.h|found"
    "qz_jni_parser_obj|jni/parser|qzapi_qualparse.h|found"
    "qz_driver_core|driver|runtime/status_list.h|refused"
    "qz_driver_core|driver|qzapi.h|found")
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  set(args ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER})
  foreach(flag ${flags})
    list(APPEND args --flag=${flag})
  endforeach()
  set(targets "")
  foreach(probe ${probes})
    string(REPLACE "|" ";" fields "${probe}")
    list(GET fields 0 target)
    if(TARGET ${target})
      list(APPEND args "--case=${probe}")
      if(NOT target IN_LIST targets)
        list(APPEND targets ${target})
        list(APPEND args "--includes=${target}=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>"
          "--compiled=${target}=$<TARGET_PROPERTY:${target},SOURCE_DIR>|$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,|>")
      endif()
    endif()
  endforeach()
  add_test(NAME layers_compiled_includes COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/layers/include_probe.py ${args})
  set_tests_properties(layers_compiled_includes PROPERTIES LABELS layers)

  # The debug information of the deliverables names the real files, never
  # the views the layered libraries compile through (a tree with debug
  # information only).
  if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
    set(files "")
    foreach(target qzapi_lx64 qzxmlutil_lx64 qziapi_lx64 qzjni75)
      if(TARGET ${target})
        list(APPEND files $<TARGET_FILE:${target}>)
      endif()
    endforeach()
    add_test(NAME layers_debug_paths COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/layers/debug_paths.py
      ${PROJECT_SOURCE_DIR} ${files})
    set_tests_properties(layers_debug_paths PROPERTIES LABELS layers)
  endif()
endif()
