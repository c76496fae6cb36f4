# What every package of the program carries besides the program: the eighteen paks it installs,
# so that the installed program can do its one job, and the words that describe the package.

# QEVX_PAK_NAMES: the eighteen files, as engine/CMakeLists.txt read them from the list that the pak
# table is written from, so that the packages and the program agree.

# On Windows and in the portable Linux folder in the install root, the program's own folder, which
# the setup's Start-menu entry starts it in and a player opens; elsewhere in the package's data
# folder, which the desktop entry starts it in.
# QEVX_PAKS_FROM_PROGRAM: that folder as seen from the program's, where the command line looks
# when the current folder lacks the pak; install(TARGETS QEVX) puts the .deb's program in the
# binaries' folder.
if(WIN32 OR QEVX_LINUX_PORTABLE)
    set(QEVX_PAK_DESTINATION .)
    set(QEVX_PAKS_FROM_PROGRAM .)
else()
    set(QEVX_PAK_DESTINATION ${CMAKE_INSTALL_DATADIR}/qevx/paks)
    file(RELATIVE_PATH QEVX_PAKS_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${QEVX_PAK_DESTINATION})
endif()

if(QEVX_PAK_DIR)
    set(QEVX_PAKS_ARE_STAND_INS FALSE)
    set(QEVX_PAK_FOLDER ${QEVX_PAK_DIR})
    set(missing)
    foreach(name IN LISTS QEVX_PAK_NAMES)
        if(NOT EXISTS ${QEVX_PAK_FOLDER}/${name} OR IS_DIRECTORY ${QEVX_PAK_FOLDER}/${name})
            list(APPEND missing ${name})
        endif()
    endforeach()
    if(missing)
        string(REPLACE ";" ", " missing "${missing}")
        message(FATAL_ERROR "QEVX_PAK_DIR ${QEVX_PAK_FOLDER} lacks ${missing}: the packages carry all eighteen paks")
    endif()
else()
    set(QEVX_PAKS_ARE_STAND_INS TRUE)
    set(QEVX_PAK_FOLDER ${PROJECT_BINARY_DIR}/paks)
    list(TRANSFORM QEVX_PAK_NAMES PREPEND ${QEVX_PAK_FOLDER}/ OUTPUT_VARIABLE stand_ins)
    # Cross-built, the target runs under its emulator.
    add_custom_command(OUTPUT ${stand_ins}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QEVX_PAK_FOLDER}
        COMMAND make-sample-paks ${QEVX_PAK_FOLDER}
        DEPENDS make-sample-paks
        COMMENT "Writing the eighteen stand-in paks into ${QEVX_PAK_FOLDER}"
        VERBATIM)
    add_custom_target(qevx_stand_in_paks ALL DEPENDS ${stand_ins})
endif()

list(TRANSFORM QEVX_PAK_NAMES PREPEND ${QEVX_PAK_FOLDER}/ OUTPUT_VARIABLE paks)
install(FILES ${paks} DESTINATION ${QEVX_PAK_DESTINATION} COMPONENT paks)

# The packages' one-line summary, which the desktop entry and the metadata give too.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${QEVX_DESCRIPTION})

# The packages' long description, in lines of at most 80 columns for Debian.
string(JOIN "\n" QEVX_PACKAGE_DESCRIPTION
    "The installer of QEV/X, a better crosshair for Quake that comes as eighteen"
    "ready-made pak files: three colours, three places on the screen and two"
    "editions (QEV draws only the crosshair, QEVX also marks the other players)."
    "It asks for the three choices and for Quake's ID1 folder, and copies the"
    "matching pak from the folder it was started in into ID1 as pak2.pak."
    "The eighteen paks come with it, and its menu entry starts it in their folder.")
if(QEVX_PAKS_ARE_STAND_INS)
    string(APPEND QEVX_PACKAGE_DESCRIPTION "\n"
        "The paks in this package are stand-ins made by the build, not the add-on's.")
endif()
