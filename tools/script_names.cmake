# Writes qevx-names.sh into the build folder: the names and numbers of this build that the scripts
# in tools/ look for in what the program shows (captions, the setup's entry in Add/Remove
# Programs), so that they read them here instead of typing them a second time. For bash to source.

# One value in single quotes, for the shell to take as one word.
function(qevx_shell_word out value)
    string(REPLACE "'" "'\\''" value "${value}")
    set(${out} "'${value}'" PARENT_SCOPE)
endfunction()

set(names_text "# Written each time the build is configured, by tools/script_names.cmake: change that, not this.\n")
# NAME VALUE: one shell variable.
function(qevx_script_name name value)
    qevx_shell_word(word "${value}")
    string(APPEND names_text "${name}=${word}\n")
    set(names_text "${names_text}" PARENT_SCOPE)
endfunction()
# NAME VALUES...: a bash array.
function(qevx_script_list name)
    set(words)
    foreach(value IN LISTS ARGN)
        qevx_shell_word(word "${value}")
        list(APPEND words "${word}")
    endforeach()
    list(JOIN words " " words)
    string(APPEND names_text "${name}=(${words})\n")
    set(names_text "${names_text}" PARENT_SCOPE)
endfunction()

qevx_script_name(qevx_program ${PROJECT_NAME})
qevx_script_name(qevx_version ${PROJECT_VERSION})
qevx_script_name(qevx_display_name "${QEVX_DISPLAY_NAME}")
qevx_script_name(qevx_publisher "${QEVX_AUTHOR}")
qevx_script_name(qevx_pak_folder "${QEVX_PAK_FOLDER}")
if(QEVX_PAKS_ARE_STAND_INS)
    qevx_script_name(qevx_paks_are_stand_ins yes)
else()
    qevx_script_name(qevx_paks_are_stand_ins no)
endif()

# Each window's caption, as its stored layout takes it: qevx_caption_SummaryPage='QEV/X v1.1 - Install'.
set(captions ${QEVX_WINDOW_CAPTIONS})
while(captions)
    list(POP_FRONT captions window caption)
    qevx_script_name(qevx_caption_${window} "${caption}")
endwhile()

if(WIN32)
    qevx_script_name(qevx_setup_name ${QEVX_SETUP_NAME}.exe)
endif()
if(MINGW)
    # The Qt beside the program, and the Debian source it was built from.
    qevx_script_name(qevx_qt_version ${Qt6_VERSION})
    qevx_script_name(qevx_qt_source_version ${QEVX_QT_SOURCE_VERSION})
endif()
if(QEVX_LINUX_PORTABLE)
    # The portable folder's name, which its archive takes too.
    qevx_script_name(qevx_portable_name ${QEVX_LINUX_PORTABLE_NAME})
endif()
if(CMAKE_CROSSCOMPILING)
    # The tests under Wine load Qt's DLLs from here, beside which Qt finds its plug-ins.
    get_target_property(qt_core Qt6::Core LOCATION)
    cmake_path(GET qt_core PARENT_PATH qt_dll_folder)
    qevx_script_name(qevx_qt_dll_folder ${qt_dll_folder})
    qevx_script_name(qevx_wine_prefix ${QEVX_WINE_PREFIX})
    qevx_script_list(qevx_wine_settings ${QEVX_WINE_SETTINGS})
endif()

file(WRITE ${PROJECT_BINARY_DIR}/qevx-names.sh "${names_text}")
