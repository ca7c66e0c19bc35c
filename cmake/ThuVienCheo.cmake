# Libraries for a cross build (Windows from Debian): nlohmann::json as headers alone, and GoogleTest built
# from the sources Debian's googletest package installs. The build machine's own include folder
# (/usr/include) must never reach the target's compiler, whose C library it would shadow.

# nlohmann::json is header-only: its folder alone is linked into the build tree and used from there.
find_file(DALVORINE_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(DALVORINE_NLOHMANN_THU_MUC "${DALVORINE_NLOHMANN_JSON}" DIRECTORY)
set(DALVORINE_NLOHMANN_INCLUDE ${PROJECT_BINARY_DIR}/nlohmann_json/include)
file(MAKE_DIRECTORY ${DALVORINE_NLOHMANN_INCLUDE})
file(CREATE_LINK ${DALVORINE_NLOHMANN_THU_MUC} ${DALVORINE_NLOHMANN_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                             ${DALVORINE_NLOHMANN_INCLUDE})

# GoogleTest from source, as the tests find it natively (GTest::gtest_main).
if(DALVORINE_TESTS)
  set(DALVORINE_GOOGLETEST_NGUON /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${DALVORINE_GOOGLETEST_NGUON} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
