# Compiler warnings and sanitizer flags shared by every target of the kit.
add_compile_options(-Wall -Wextra)
if(QZ_SANITIZE)
  set(QZ_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${QZ_SAN_FLAGS})
  add_link_options(${QZ_SAN_FLAGS})
endif()
