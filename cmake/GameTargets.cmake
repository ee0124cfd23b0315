# Every folder of the game is one static library made of the sources in it, so that
# adding a file needs no edit here. Includes are rooted at the repository top:
# #include "engine/core/GameObject.h".

function(game_library name dir)
  set_property(GLOBAL APPEND PROPERTY VELOCOR_GAME_LIBRARIES ${name})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test executable per folder of tests/, registered with CTest case by case.
function(game_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# One benchmark executable over every game library; every one counts heap allocations
# through bench_support (bench/support/AllocationCounter.h, defined in bench/CMakeLists.txt).
function(game_benchmark name)
  get_property(libraries GLOBAL PROPERTY VELOCOR_GAME_LIBRARIES)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${libraries} benchmark::benchmark bench_support)
endfunction()
