find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)

# Bullet's own CONFIG files carry relative paths; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(rr_tweeny INTERFACE)
target_include_directories(rr_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
add_library(rr_recast INTERFACE)
target_include_directories(rr_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(rr_recast INTERFACE ${DETOUR_LIB} ${RECAST_LIB})

if(RR_BUILD_WINDOW)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
endif()

if(RR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
