# The Java bridge libqzjni75: the bridge's libraries (qz_jni_*, from
# cmake/layers.txt) and the share of the client library it carries in its
# own build (subsystems 1 to 11 without the workflow-debugger, image and
# multi-form list calls, qz_calls_extra, and without the Clean routines of
# converted records, the NOT_IN_JAVA objects of qz_subsystem()), linked
# with --no-undefined. The deliverable is the i386 build (installed); the
# x86-64 build of the same sources is the test vehicle and is not
# installed. It exports exactly its JNI entry points
# (cmake/qzjni75.map, checked by the exports_qzjni75 test).
#
# The tests load libqzjni75_test instead: the same objects, exporting the
# entry points and the bridge's namespace qzjni:: (cmake/qzjni75_test.map),
# so that a test program calls the bridge's routines in the very library
# the virtual machine loaded. It is never installed.
set(QZ_JAVA_SHARE ${QZ_API_LIBS})
list(REMOVE_ITEM QZ_JAVA_SHARE qz_calls_extra)
set(qz_jni_objects "")
foreach(lib ${QZ_JNI_LIBS} ${QZ_JAVA_SHARE})
  list(APPEND qz_jni_objects $<TARGET_OBJECTS:${lib}_obj>)
endforeach()
foreach(bridge qzjni75 qzjni75_test)
  set(map ${PROJECT_SOURCE_DIR}/cmake/${bridge}.map)
  add_library(${bridge} SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp ${qz_jni_objects})
  target_link_libraries(${bridge} PRIVATE ${QZ_JNI_LIBS} ${QZ_JAVA_SHARE})
  target_link_options(${bridge} PRIVATE -Wl,--no-undefined -Wl,--version-script=${map})
  set_property(TARGET ${bridge} APPEND PROPERTY LINK_DEPENDS ${map})
endforeach()
# The layers test checks it like the link-check objects: it needs no symbol
# of a library it was not linked with.
set_property(GLOBAL APPEND PROPERTY QZ_LINK_CHECKS qzjni75)
# The i386 build is the deliverable: installed beside its XML library
# (which it finds in its own folder) and the client library.
if(QZ_I386)
  install(TARGETS qzjni75 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# The Java stand-ins of the package com/vexo/qzsys/api (tests/jni/standins),
# compiled by javac in the build: the classes the bridge resolves at load,
# without the optional Util, in <build>/java/classes; Util alone in
# <build>/java/util (a class path with it makes texts cross in the encoding
# it names).
set(QZ_JAVAC ${QZ_JDK_HOME}/bin/javac)
set(QZ_JAVAP ${QZ_JDK_HOME}/bin/javap)
set(QZ_JAVA_CLASSES ${CMAKE_BINARY_DIR}/java/classes)
set(QZ_JAVA_UTIL_CLASSES ${CMAKE_BINARY_DIR}/java/util)
set(QZ_STANDIN_DIR ${PROJECT_SOURCE_DIR}/tests/jni/standins)
# The stand-ins of the object peers' classes are generated in the build
# from the bridge's own member tables (jni/objects/peer_objects.def, by
# tests/jni/gen_standins.py) into <build>/java/objects-src and compiled with
# the others. A second set, with a few members left out, goes to
# <build>/java/mutated: the test that resolution fails cleanly loads it.
set(QZ_OBJECT_TABLE ${PROJECT_SOURCE_DIR}/jni/objects/peer_objects.def)
set(QZ_STANDIN_GEN ${PROJECT_SOURCE_DIR}/tests/jni/gen_standins.py ${PROJECT_SOURCE_DIR}/tests/jni/standin_bodies.py)
set(QZ_JAVA_MUTATED_CLASSES ${CMAKE_BINARY_DIR}/java/mutated)
set(QZ_STANDIN_DROPS --drop Value.getEnumValue --drop CurrencyInfo.getValueString
    --drop ViewLimits.getMaxLength)
if(EXISTS ${QZ_JAVAC})
  file(GLOB_RECURSE qz_standin_sources CONFIGURE_DEPENDS ${QZ_STANDIN_DIR}/*.java)
  set(qz_util_source ${QZ_STANDIN_DIR}/com/vexo/qzsys/api/Util.java)
  list(REMOVE_ITEM qz_standin_sources ${qz_util_source})
  set(qz_objects_src ${CMAKE_BINARY_DIR}/java/objects-src)
  set(qz_mutated_src ${CMAKE_BINARY_DIR}/java/mutated-src)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/java/classes.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QZ_JAVA_CLASSES} ${QZ_JAVA_UTIL_CLASSES} ${QZ_JAVA_MUTATED_CLASSES}
            ${qz_objects_src} ${qz_mutated_src}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/jni/gen_standins.py ${QZ_OBJECT_TABLE} ${qz_objects_src}
            --known ${QZ_STANDIN_DIR}/com/vexo/qzsys/api
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/jni/gen_standins.py ${QZ_OBJECT_TABLE} ${qz_mutated_src}
            --known ${QZ_STANDIN_DIR}/com/vexo/qzsys/api ${QZ_STANDIN_DROPS}
    COMMAND ${QZ_JAVAC} -Xlint:all -Werror -encoding UTF-8 -d ${QZ_JAVA_CLASSES} @${qz_objects_src}/sources.txt
            ${qz_standin_sources}
    COMMAND ${QZ_JAVAC} -Xlint:all -Werror -encoding UTF-8 -d ${QZ_JAVA_MUTATED_CLASSES} @${qz_mutated_src}/sources.txt
            ${qz_standin_sources}
    COMMAND ${QZ_JAVAC} -Xlint:all -Werror -encoding UTF-8 -d ${QZ_JAVA_UTIL_CLASSES} ${qz_util_source}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/java/classes.stamp
    DEPENDS ${qz_standin_sources} ${qz_util_source} ${QZ_OBJECT_TABLE} ${QZ_STANDIN_GEN}
    COMMENT "Java stand-ins of com/vexo/qzsys/api")
  add_custom_target(qz_java_standins ALL DEPENDS ${CMAKE_BINARY_DIR}/java/classes.stamp)
endif()
