cmake_policy(VERSION 3.25)
# Lays out the download package: Setup and its README beside the "MwLkd"
# folder that holds the program with its whole data directory, both
# programs stripped, then packs it as a .tar.gz. Called with DATA_DIR,
# PROGRAM, SETUP, README, ICON, TOOLS (names to leave out of DATA_DIR,
# comma-separated), STRIP (the strip tool), OUT_DIR (the folder to make)
# and ARCHIVE.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/MwLkd)
string(REPLACE "," ";" TOOLS "${TOOLS}")
file(GLOB entries RELATIVE ${DATA_DIR} ${DATA_DIR}/*)
get_filename_component(program_name ${PROGRAM} NAME)
foreach(entry IN LISTS entries)
  if(NOT entry IN_LIST TOOLS AND NOT entry STREQUAL program_name)
    file(COPY ${DATA_DIR}/${entry} DESTINATION ${OUT_DIR}/MwLkd)
  endif()
endforeach()
file(COPY ${PROGRAM} DESTINATION ${OUT_DIR}/MwLkd FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE ${ICON} ${OUT_DIR}/MwLkd/${program_name}.svg)
file(COPY ${SETUP} DESTINATION ${OUT_DIR} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE ${README} ${OUT_DIR}/README)
get_filename_component(setup_name ${SETUP} NAME)
foreach(binary IN ITEMS ${OUT_DIR}/MwLkd/${program_name} ${OUT_DIR}/${setup_name})
  execute_process(COMMAND ${STRIP} ${binary} RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "cannot strip ${binary}")
  endif()
endforeach()
get_filename_component(parent ${OUT_DIR} DIRECTORY)
get_filename_component(folder ${OUT_DIR} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${ARCHIVE} ${folder} WORKING_DIRECTORY ${parent}
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${ARCHIVE}")
endif()
