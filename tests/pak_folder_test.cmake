# Configures the project in WORK_DIR with QEVX_PAK_DIR naming a folder of the add-on's own paks:
# lacking one of the eighteen, configuring fails and names it; holding all eighteen, the packages
# carry exactly those files, their description says nothing of stand-ins, and a pak that goes
# missing after configuring fails the install, named. The names file that the scripts read follows
# the option both ways on the same build folder, and gives the folder's name, quote and spaces
# included, as it is.
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DPAK_NAMES=... -P pak_folder_test.cmake
cmake_minimum_required(VERSION 3.25)

set(missing rmqevx.pak)
set(paks "${WORK_DIR}/the add-on's own")

# CMake breaks the lines of its messages where it likes, so the words are compared, not the lines.
function(expect_failure what output wanted)
    string(REGEX REPLACE "[ \n]+" " " words "${output}")
    string(FIND "${words}" "${wanted}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${what} said:\n${output}\nexpected it to say: ${wanted}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
# Own paks whose bytes differ from the stand-ins', so that stand-ins packed in their place show.
foreach(name IN LISTS PAK_NAMES)
    if(NOT name STREQUAL missing)
        file(WRITE ${paks}/${name} "the add-on's own ${name}\n")
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR} -DQEVX_PAK_DIR=${paks}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
    message(SEND_ERROR "configuring with a pak folder that lacks ${missing} succeeded")
endif()
expect_failure("configuring with a pak folder that lacks ${missing}" "${err}" "lacks ${missing}")

file(WRITE ${paks}/${missing} "the add-on's own ${missing}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR} -DQEVX_PAK_DIR=${paks}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with all eighteen paks failed (${status}):\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${WORK_DIR}/build --component paks --prefix ${WORK_DIR}/stage
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "installing the paks failed (${status}):\n${out}${err}")
endif()
file(GLOB installed RELATIVE ${WORK_DIR}/stage/share/qevx/paks ${WORK_DIR}/stage/share/qevx/paks/*)
list(SORT installed)
set(wanted ${PAK_NAMES})
list(SORT wanted)
if(NOT installed STREQUAL wanted)
    message(SEND_ERROR "the paks installed:\n    ${installed}\nexpected:\n    ${wanted}")
endif()
foreach(name IN LISTS installed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${paks}/${name} ${WORK_DIR}/stage/share/qevx/paks/${name}
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(SEND_ERROR "the installed ${name} is not the one in ${paks}")
    endif()
endforeach()
include(${WORK_DIR}/build/CPackConfig.cmake)
if(CPACK_PACKAGE_DESCRIPTION MATCHES "stand-in")
    message(SEND_ERROR "the description of a package of the add-on's own paks says:\n${CPACK_PACKAGE_DESCRIPTION}")
endif()

# The pak folder and whether its paks are stand-ins, as a script reads them from the names file.
function(expect_script_names what folder stand_ins)
    execute_process(COMMAND bash -c [=[source "$1" && printf '%s\n%s' "$qevx_pak_folder" "$qevx_paks_are_stand_ins"]=]
            _ ${WORK_DIR}/build/qevx-names.sh
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${folder}\n${stand_ins}")
        message(SEND_ERROR "${what}: the names file gave (${status}):\n${out}${err}\nexpected:\n${folder}\n${stand_ins}")
    endif()
endfunction()
expect_script_names("configured with the add-on's own paks" "${paks}" no)

file(REMOVE ${paks}/${missing})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${WORK_DIR}/build --component paks --prefix ${WORK_DIR}/stage
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
    message(SEND_ERROR "installing the paks after ${missing} went missing succeeded")
endif()
expect_failure("installing the paks after ${missing} went missing" "${err}" "${paks}/${missing}")

# Back to the stand-ins on the same build folder.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR} -DQEVX_PAK_DIR=
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the same folder again for the stand-ins failed (${status}):\n${out}${err}")
endif()
expect_script_names("configured again with QEVX_PAK_DIR emptied" "${WORK_DIR}/build/paks" yes)
