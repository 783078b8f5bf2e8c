# Compiler warnings and sanitizer flags shared by every target of the kit.
add_compile_options(-Wall -Wextra)
if(QZ_SANITIZE)
  set(QZ_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${QZ_SAN_FLAGS})
  add_link_options(${QZ_SAN_FLAGS})
endif()

# The race check: ThreadSanitizer over the tests that run many threads.
if(QZ_TSAN)
  if(QZ_SANITIZE OR QZ_FUZZ)
    message(FATAL_ERROR "QZ_TSAN cannot be combined with QZ_SANITIZE or QZ_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build: every object carries the fuzzer's coverage hooks beside the
# sanitizers; only the targets under tests/fuzz link the fuzzer itself.
if(QZ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QZ_FUZZ needs clang (for example CC=clang-14 CXX=clang++-14)")
  endif()
  # XDR routines are called through the generic routine type, as in every
  # ONC RPC runtime: clang's check of indirect call types is left out.
  set(QZ_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QZ_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()

# Programs link with lld where the compiler can use it (the test set of
# scripts/install-deps.sh installs it), else with the default linker: the
# few hundred test programs each link the static libraries of the kit, and
# lld links them in about a third of the time. Shared libraries (the
# deliverables and the link checks of the shares) keep the default linker,
# which packs their relative relocations and resolves archives in
# command-line order.
option(QZ_LLD_PROGRAMS "Link programs with lld when it is present" ON)
if(QZ_LLD_PROGRAMS)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QZ_HAVE_LLD)
  if(QZ_HAVE_LLD)
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-fuse-ld=lld>)
  endif()
endif()
