# The static libraries of the client library, made from cmake/layers.txt:
# one line per library, bottom first: "<library> | <uses> | <folder>". Each
# folder of a qz_ library is added in the table's order; its CMakeLists.txt
# calls qz_subsystem(), which links the library with exactly the libraries
# its line names. The lines of the other deliverables' own libraries (names
# without the qz_ prefix) give their uses only (QZ_LAYER_USES_<name>): their
# folders build them. The layers test checks the same table against the
# sources and the built libraries, so the build and the check cannot
# disagree.
#
# Each library also compiles against a view of the tree made from its line:
# <build>/include_view/<library>/ holds, as links, the headers of its own
# folders and of the folders of what it may use (transitively), and nothing
# of any other folder (a sub-folder that is another library's folder is
# left out unless granted). The include folders of its sources are the
# include roots below taken inside that view, and its sources are compiled
# from the view, so a header its line does not grant is not found where it
# is included, whether spelled from a root, from the source's folder or
# with "..".

set(QZ_LAYER_TABLE ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QZ_LAYER_TABLE})
file(STRINGS ${QZ_LAYER_TABLE} qz_layer_lines)
set(QZ_LAYER_NAMES "")
set(QZ_LAYER_ROWS "")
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
  separate_arguments(folder UNIX_COMMAND "${folder}")
  set(QZ_LAYER_FOLDERS_${lib} ${folder})
  list(APPEND QZ_LAYER_ROWS ${lib})
  if(lib MATCHES "^qz_")
    set(QZ_LAYER_FOLDER_${lib} ${PROJECT_SOURCE_DIR}/${folder})
    list(APPEND QZ_LAYER_NAMES ${lib})
  endif()
endforeach()

# The folders the sources spell their includes from, in the order the
# compiler searches them ("session/session_records.h" from
# server/common/api, "apisrv/..." from server/common/share, the bridge's
# "parser/..." from jni and its runtime's headers by their bare names, ...).
# Each is taken inside a library's view when the view holds any of it; the
# public headers (include/) come after them for every library.
set(QZ_INCLUDE_ROOTS jni/runtime jni xmlutil xmlutil/include plugin plugin/include
  server/common/api server/common/share)
# Folders of headers made by the build (<build>/generated/<folder>), by the
# library they belong to: the message numbers, the XML library's tables.
set(QZ_GENERATED_OWNERS base=qz_base xmlutil=qzxmlutil_core)

# The libraries a line reaches: itself, what it uses and what those use in
# turn (QZ_LAYER_REACH_<name>).
foreach(lib IN LISTS QZ_LAYER_ROWS)
  set(reach "")
  set(todo ${lib})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${QZ_LAYER_USES_${next}})
    endif()
  endwhile()
  set(QZ_LAYER_REACH_${lib} ${reach})
endforeach()

# The view of each line, made anew at each configure (a header added to a
# folder configures again through the glob). QZ_LAYER_INCLUDES_<name>: the
# view's include folders, in search order.
#
# A view is laid out so that the compiler alone refuses what the line does
# not grant, however the include is spelled:
#   include/<root>/...  each include root (its path with '.' for '/'), with
#                       the granted folders below it at their paths from
#                       the root; a sub-folder that is another library's
#                       folder is there only when granted;
#   public/include/     the public headers (include/), which every line
#                       may use;
#   include/generated/  the generated headers the line reaches;
#   source/<folder>/    each of the line's own folders (its path with '.'
#                       for '/'): its headers and its sources, which are
#                       compiled from here (qz_layer_includes), so that a
#                       quoted include looked for beside the source finds
#                       the folder's own files and nothing else.
# No two of these folders nest, so an include that climbs with ".." lands
# where nothing of the tree is and fails where it is written, from the
# public headers' folder too.
#
# Debug information and sanitizer reports name the real files: each view
# folder is mapped back to the folder it links (-ffile-prefix-map, which
# also covers __FILE__), so a debugger finds the sources without the build
# tree (QZ_LAYER_PREFIX_MAPS_<name>: "<view folder>=<real folder>" pairs).
set(QZ_INCLUDE_VIEWS ${CMAKE_BINARY_DIR}/include_view)
file(REMOVE_RECURSE ${QZ_INCLUDE_VIEWS})
foreach(lib IN LISTS QZ_LAYER_ROWS)
  foreach(folder IN LISTS QZ_LAYER_FOLDERS_${lib})
    file(GLOB QZ_LAYER_HEADERS_${folder} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
      ${PROJECT_SOURCE_DIR}/${folder}/*.def ${PROJECT_SOURCE_DIR}/${folder}/*.inc)
  endforeach()
endforeach()

# qz_view_links(<dir> <folder>): links to the headers of <folder> in <dir>.
function(qz_view_links dir folder)
  file(MAKE_DIRECTORY ${dir})
  foreach(header IN LISTS QZ_LAYER_HEADERS_${folder})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${dir}/${name} SYMBOLIC)
  endforeach()
endfunction()

file(GLOB QZ_PUBLIC_VIEW_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)
foreach(lib IN LISTS QZ_LAYER_ROWS)
  set(view ${QZ_INCLUDE_VIEWS}/${lib})
  set(maps "")
  set(granted "")
  foreach(used IN LISTS QZ_LAYER_REACH_${lib})
    list(APPEND granted ${QZ_LAYER_FOLDERS_${used}})
  endforeach()
  set(includes "")
  foreach(root IN LISTS QZ_INCLUDE_ROOTS)
    string(REPLACE "/" "." flat ${root})
    set(found FALSE)
    foreach(folder IN LISTS granted)
      if(folder STREQUAL root)
        qz_view_links(${view}/include/${flat} ${folder})
        set(found TRUE)
      elseif(folder MATCHES "^${root}/")
        string(LENGTH "${root}/" skip)
        string(SUBSTRING ${folder} ${skip} -1 below)
        qz_view_links(${view}/include/${flat}/${below} ${folder})
        set(found TRUE)
      endif()
    endforeach()
    if(found)
      list(APPEND includes ${view}/include/${flat})
      list(APPEND maps ${view}/include/${flat}=${PROJECT_SOURCE_DIR}/${root})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${view}/public/include)
  foreach(header IN LISTS QZ_PUBLIC_VIEW_HEADERS)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${view}/public/include/${name} SYMBOLIC)
  endforeach()
  list(APPEND includes ${view}/public/include)
  list(APPEND maps ${view}/public/include=${PROJECT_SOURCE_DIR}/include)
  set(generated "")
  foreach(pair IN LISTS QZ_GENERATED_OWNERS)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 folder)
    list(GET pair 1 owner)
    if(owner IN_LIST QZ_LAYER_REACH_${lib})
      file(MAKE_DIRECTORY ${view}/include/generated)
      file(CREATE_LINK ${QZ_GENERATED_DIR}/${folder} ${view}/include/generated/${folder} SYMBOLIC)
      set(generated ${view}/include/generated)
      list(APPEND maps ${view}/include/generated/${folder}=${QZ_GENERATED_DIR}/${folder})
    endif()
  endforeach()
  foreach(folder IN LISTS QZ_LAYER_FOLDERS_${lib})
    string(REPLACE "/" "." flat ${folder})
    qz_view_links(${view}/source/${flat} ${folder})
    list(APPEND maps ${view}/source/${flat}=${PROJECT_SOURCE_DIR}/${folder})
  endforeach()
  set(QZ_LAYER_INCLUDES_${lib} ${includes} ${generated})
  set(QZ_LAYER_PREFIX_MAPS_${lib} ${maps})
endforeach()

# qz_layer_includes(<target> <name>): the target compiles sources of line
# <name>'s folders: its include folders are that line's view (the public
# headers among them), never the whole tree (tests and benchmarks, which are not
# layered, take qz_common instead), and each of its sources in those
# folders is compiled from the view's source folder (a link to it there).
# Properties of those sources are not carried over: set them on the target.
function(qz_layer_includes target lib)
  if(NOT DEFINED QZ_LAYER_REACH_${lib})
    message(FATAL_ERROR "${lib} has no line in cmake/layers.txt")
  endif()
  target_include_directories(${target} PRIVATE ${QZ_LAYER_INCLUDES_${lib}})
  # Each view folder by its absolute path and by its path from the folder
  # the compiler runs in (the build tree's top with Ninja, the target's
  # folder with Makefiles), as a compiler cache that makes paths relative
  # (ccache's base_dir) hands them to the compiler; such a cache also
  # compiles a source by the relative path of the file its link names,
  # which is mapped back to the absolute one.
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(cwd ${CMAKE_BINARY_DIR})
  else()
    get_target_property(cwd ${target} BINARY_DIR)
  endif()
  file(RELATIVE_PATH relative ${cwd} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/+$" "" relative "${relative}")
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${relative}/=${PROJECT_SOURCE_DIR}/)
  foreach(pair IN LISTS QZ_LAYER_PREFIX_MAPS_${lib})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(RELATIVE_PATH relative ${cwd} ${from})
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${from}/=${to}/
      -ffile-prefix-map=${relative}/=${to}/)
  endforeach()
  target_link_libraries(${target} PRIVATE qz_system)
  get_target_property(sources ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  set(viewed "")
  foreach(src IN LISTS sources)
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${base})
    get_filename_component(dir ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    if(folder IN_LIST QZ_LAYER_FOLDERS_${lib})
      string(REPLACE "/" "." flat ${folder})
      get_filename_component(name ${path} NAME)
      set(link ${QZ_INCLUDE_VIEWS}/${lib}/source/${flat}/${name})
      file(CREATE_LINK ${path} ${link} SYMBOLIC)
      list(APPEND viewed ${link})
    else()
      list(APPEND viewed ${src})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${viewed})
endfunction()

# qz_subsystem(<name> [SOURCES <files...>] [NOT_IN_JAVA <files...>]): static
# library qz_<name> of the given sources of the calling folder (default:
# every *.cpp of it), compiled once as object library qz_<name>_obj, whose
# objects also go into the shared client library. Sources listed under
# NOT_IN_JAVA are routines the Java bridge's share leaves out: compiled as
# qz_<name>_nojava_obj, in the static library and the client library but
# not in the bridge. The folder must be the library's folder in the table,
# and the libraries it links are those its line names. The objects compile
# against the line's view; the static library gives the programs that link
# it (tests) the whole tree's include folders (qz_common).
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
    qz_layer_includes(${obj} ${lib})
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
