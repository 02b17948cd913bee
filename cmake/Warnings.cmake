# Our own targets get strict warnings; library headers come in as SYSTEM includes so they stay quiet.
add_library(rr_warnings INTERFACE)
target_compile_options(rr_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
if(RR_WERROR)
  target_compile_options(rr_warnings INTERFACE -Werror)
endif()

if(RR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
