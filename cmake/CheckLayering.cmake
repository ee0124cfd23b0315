# Fails when a folder of the game includes a header of a folder above it or beside it.
# The order, from the bottom: engine < progress < ride < play < menus, services < scenes.
# menus and services stand side by side and do not include each other.
# Run as: cmake -DSOURCE_DIR=<top of the repository> -P CheckLayering.cmake

set(rank_engine 0)
set(rank_progress 1)
set(rank_ride 2)
set(rank_play 3)
set(rank_menus 4)
set(rank_services 4)
set(rank_scenes 5)
set(layered_folders engine progress ride play menus services scenes)

set(faults "")
foreach(folder IN LISTS layered_folders)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*$" "\\1" target "${line}")
      if(target STREQUAL folder OR NOT DEFINED rank_${target})
        continue()
      endif()
      if(NOT rank_${target} LESS rank_${folder})
        file(RELATIVE_PATH where ${SOURCE_DIR} ${source})
        string(STRIP "${line}" line)
        list(APPEND faults "${where}: ${line} (${folder} may include only folders below it)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "Includes against the order of folders:\n${report}")
endif()
message(STATUS "Every folder includes only folders below it.")
