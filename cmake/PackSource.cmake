# Run at install time: packs the source tree that the programs were built from (the files git
# knows of, edits included; build folders left out) as source/zepra-source.zip.
if(NOT ZEPRA_SOURCE_DIR)
  message(FATAL_ERROR "ZEPRA_SOURCE_DIR is not set")
endif()
execute_process(
  COMMAND git -c core.quotePath=false ls-files --cached --others --exclude-standard
  WORKING_DIRECTORY ${ZEPRA_SOURCE_DIR}
  OUTPUT_VARIABLE listed
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the source is packed from a git clone; ${ZEPRA_SOURCE_DIR} is none")
endif()
string(REPLACE "\n" ";" listed "${listed}")
set(files)
foreach(file IN LISTS listed)
  # A file deleted in the work tree is still in git's index.
  if(file AND EXISTS ${ZEPRA_SOURCE_DIR}/${file})
    string(APPEND files "${file}\n")
  endif()
endforeach()

set(destination $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/source)
file(MAKE_DIRECTORY ${destination})
string(RANDOM LENGTH 8 tag)
set(file_list ${destination}/.files-${tag})
file(WRITE ${file_list} "${files}")
message(STATUS "Packing: ${destination}/zepra-source.zip")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${destination}/zepra-source.zip --format=zip --files-from=${file_list}
  WORKING_DIRECTORY ${ZEPRA_SOURCE_DIR}
  RESULT_VARIABLE status)
file(REMOVE ${file_list})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot pack the source into ${destination}/zepra-source.zip")
endif()
