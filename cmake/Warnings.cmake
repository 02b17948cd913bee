# Our own targets get strict warnings; library headers come in as SYSTEM includes so they stay quiet.
add_library(rr_warnings INTERFACE)
target_compile_options(rr_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(rr_warnings INTERFACE -Wshadow=local)
else()
  target_compile_options(rr_warnings INTERFACE -Wshadow-uncaptured-local)
endif()
# g++ 12 reports std::string and small vector copies inlined at -O3 as overlapping or overflowing
# (-Wrestrict, -Wstringop-overflow); these are known false positives of that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(rr_warnings INTERFACE -Wno-restrict -Wno-stringop-overflow)
endif()
if(RR_WERROR)
  target_compile_options(rr_warnings INTERFACE -Werror)
endif()

if(RR_FUZZ)
  # Everything is compiled with coverage for the fuzzer; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(RR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
