# The static libraries of the client library, made from cmake/layers.txt:
# one line per library, bottom first: "<library> | <uses> | <folder>". Each
# folder of a qz_ library is added in the table's order; its CMakeLists.txt
# calls qz_subsystem(), which links the library with exactly the libraries
# its line names. The lines of the other deliverables' own libraries (names
# without the qz_ prefix) give their uses only (QZ_LAYER_USES_<name>): their
# folders build them. The layers test checks the same table against the
# sources and the built libraries, so the build and the check cannot
# disagree.

set(QZ_LAYER_TABLE ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QZ_LAYER_TABLE})
file(STRINGS ${QZ_LAYER_TABLE} qz_layer_lines)
set(QZ_LAYER_NAMES "")
foreach(line IN LISTS qz_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" parts "${line}")
  list(LENGTH parts count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "cmake/layers.txt: expected \"library | uses | folder\": ${line}")
  endif()
  list(GET parts 0 lib)
  list(GET parts 1 uses)
  list(GET parts 2 folder)
  string(STRIP "${lib}" lib)
  string(STRIP "${uses}" uses)
  string(STRIP "${folder}" folder)
  separate_arguments(uses UNIX_COMMAND "${uses}")
  if(uses STREQUAL "-")
    set(uses "")
  endif()
  set(QZ_LAYER_USES_${lib} ${uses})
  if(lib MATCHES "^qz_")
    set(QZ_LAYER_FOLDER_${lib} ${PROJECT_SOURCE_DIR}/${folder})
    list(APPEND QZ_LAYER_NAMES ${lib})
  endif()
endforeach()

# qz_subsystem(<name> [SOURCES <files...>] [NOT_IN_JAVA <files...>]): static
# library qz_<name> of the given sources of the calling folder (default:
# every *.cpp of it), compiled once as object library qz_<name>_obj, whose
# objects also go into the shared client library. Sources listed under
# NOT_IN_JAVA are routines the Java bridge's share leaves out: compiled as
# qz_<name>_nojava_obj, in the static library and the client library but
# not in the bridge. The folder must be the library's folder in the table,
# and the libraries it links are those its line names.
function(qz_subsystem name)
  cmake_parse_arguments(A "" "" "SOURCES;NOT_IN_JAVA" ${ARGN})
  set(lib qz_${name})
  if(NOT DEFINED QZ_LAYER_FOLDER_${lib})
    message(FATAL_ERROR "${lib} has no line in cmake/layers.txt")
  endif()
  if(NOT QZ_LAYER_FOLDER_${lib} STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "${lib} is built in ${CMAKE_CURRENT_SOURCE_DIR}, its folder is ${QZ_LAYER_FOLDER_${lib}}")
  endif()
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qz_subsystem(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS} (the libraries it uses come from cmake/layers.txt)")
  endif()
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(objects ${lib}_obj)
  if(A_NOT_IN_JAVA)
    list(REMOVE_ITEM srcs ${A_NOT_IN_JAVA})
    add_library(${lib}_nojava_obj OBJECT ${A_NOT_IN_JAVA})
    list(APPEND objects ${lib}_nojava_obj)
  endif()
  add_library(${lib}_obj OBJECT ${srcs})
  set(archive "")
  foreach(obj ${objects})
    target_link_libraries(${obj} PUBLIC qz_common)
    # Any source may use the message numbers made with the catalog.
    add_dependencies(${obj} qz_catalog)
    list(APPEND archive $<TARGET_OBJECTS:${obj}>)
  endforeach()
  add_library(${lib} STATIC ${archive})
  target_link_libraries(${lib} PUBLIC qz_common ${QZ_LAYER_USES_${lib}})
  set_property(GLOBAL APPEND PROPERTY QZ_SUBSYSTEM_LIBS ${lib})
endfunction()

# The JNI headers, for the Java bridge's folders (jni/...): the JDK's, which
# serve the i386 build too.
set(QZ_JDK_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "JDK whose JNI headers and tools the Java bridge uses")
set(QZ_JNI_INCLUDE_DIRS ${QZ_JDK_HOME}/include ${QZ_JDK_HOME}/include/linux)

set_property(GLOBAL PROPERTY QZ_SUBSYSTEM_LIBS "")
foreach(lib IN LISTS QZ_LAYER_NAMES)
  set(folder ${QZ_LAYER_FOLDER_${lib}})
  if(NOT EXISTS ${folder}/CMakeLists.txt)
    message(FATAL_ERROR "cmake/layers.txt: ${folder} has no CMakeLists.txt")
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  add_subdirectory(${folder} ${CMAKE_BINARY_DIR}/${rel})
endforeach()
get_property(QZ_LIBS GLOBAL PROPERTY QZ_SUBSYSTEM_LIBS)
# The Java bridge's libraries (qz_jni_*) go into libqzjni75 only; the
# client library and its share are the others.
set(QZ_JNI_LIBS ${QZ_LIBS})
list(FILTER QZ_JNI_LIBS INCLUDE REGEX "^qz_jni_")
set(QZ_API_LIBS ${QZ_LIBS})
list(FILTER QZ_API_LIBS EXCLUDE REGEX "^qz_jni_")
