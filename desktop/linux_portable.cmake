# The portable Linux folder, for desktops that install no .deb and have no Qt 6: QEVX at its
# root beside the eighteen paks, so that started there it installs at once; this build's Qt and
# every library that the program and its platform plug-ins need beyond the desktop's base
# (linux_desktop_base.txt) in lib/; the plug-ins in plugins/; the licence notices, with the Debian
# copyright file of each package a file was taken from. tools/linux-portable.sh packs it.
set(QEVX_LINUX_PORTABLE_NAME ${CMAKE_PROJECT_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
string(TOLOWER ${QEVX_LINUX_PORTABLE_NAME} QEVX_LINUX_PORTABLE_NAME)

# An old-style run path, unlike the newer RUNPATH, holds for every library loaded into the
# program, the plug-ins' own too, and before LD_LIBRARY_PATH: the folder's Qt is the one used even
# where a launcher points that at other libraries. Debian's libraries carry no run path of their own.
set_target_properties(QEVX PROPERTIES INSTALL_RPATH "$ORIGIN/lib" BUILD_WITH_INSTALL_RPATH ON)
target_link_options(QEVX PRIVATE -Wl,--disable-new-dtags)
install(TARGETS QEVX DESTINATION .)

# Qt reads qt.conf beside the program, which points it at the folder's plug-ins instead of the
# system's. The program draws with its own style and reads its pictures itself, so it loads only a
# platform: xcb, or Wayland's with the shell that shows windows there and the frames that a desktop
# without its own needs; Qt 6.4 draws those only where it has the EGL buffer integration.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/qt.conf CONTENT "[Paths]\nPrefix = .\nPlugins = plugins\n")
install(FILES ${PROJECT_BINARY_DIR}/qt.conf DESTINATION .)
set(qt_plugins_dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(plugins
    platforms/libqxcb.so
    platforms/libqwayland-generic.so
    wayland-shell-integration/libxdg-shell.so
    wayland-decoration-client/libbradient.so
    wayland-graphics-integration-client/libqt-plugin-wayland-egl.so)
set(plugin_files)
foreach(plugin IN LISTS plugins)
    if(NOT EXISTS ${qt_plugins_dir}/${plugin})
        message(FATAL_ERROR "${qt_plugins_dir}/${plugin} is missing: the portable folder carries it (qt6-qpa-plugins, qt6-wayland)")
    endif()
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${qt_plugins_dir}/${plugin} DESTINATION plugins/${folder})
    list(APPEND plugin_files ${qt_plugins_dir}/${plugin})
endforeach()

# The libraries that the base's packages hold, by file name: the folder takes none of them, nor
# what only they need.
# Of each line's alternatives, the one this system has installed.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/linux_desktop_base.txt base_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/linux_desktop_base.txt)
list(TRANSFORM base_lines REPLACE "\\([^)]*\\)| " "")
string(REPLACE "|" ";" base_names "${base_lines}")
execute_process(COMMAND dpkg-query -W [[-f=${db:Status-Abbrev}${Package}\n]] ${base_names}
    OUTPUT_VARIABLE installed ERROR_QUIET)
string(REGEX MATCHALL "ii [^\n]+" installed "${installed}")
list(TRANSFORM installed REPLACE "^ii " "")
set(base_packages)
foreach(line IN LISTS base_lines)
    string(REPLACE "|" ";" alternatives "${line}")
    set(found)
    foreach(package IN LISTS alternatives)
        if(package IN_LIST installed)
            set(found ${package})
            break()
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "None of ${line} is installed: the portable folder leaves it to the desktop")
    endif()
    list(APPEND base_packages ${found})
endforeach()
execute_process(COMMAND dpkg-query -L ${base_packages} OUTPUT_VARIABLE base_files COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^/\n]+\\.so[.0-9]*\n" base_libraries "${base_files}")
list(TRANSFORM base_libraries STRIP)
list(REMOVE_DUPLICATES base_libraries)
# As expressions without backslashes, which the install script would read as escapes.
list(TRANSFORM base_libraries REPLACE "([.+])" "[\\1]")
list(TRANSFORM base_libraries REPLACE "(.+)" "/\\1$")

# The licences: the program's, Qt's with where its libraries come from (desktop/licenses.cmake),
# and Debian's copyright file of every package that a library or plug-in of the folder comes from.
install(DIRECTORY ${QEVX_LICENSE_DIR}/ DESTINATION licenses)

string(CONFIGURE [[
    set(lib "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib")
    set(notices "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/licenses/debian")
    file(MAKE_DIRECTORY "${lib}" "${notices}")
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES "$<TARGET_FILE:QEVX>"
        MODULES @plugin_files@
        RESOLVED_DEPENDENCIES_VAR libraries
        UNRESOLVED_DEPENDENCIES_VAR missing
        POST_EXCLUDE_REGEXES @base_libraries@)
    if(missing)
        message(FATAL_ERROR "Libraries not found for the portable folder: ${missing}")
    endif()
    foreach(library IN LISTS libraries)
        get_filename_component(name "${library}" NAME)
        file(REAL_PATH "${library}" real)
        file(COPY_FILE "${real}" "${lib}/${name}")
    endforeach()
    set(packages)
    foreach(file IN LISTS libraries ITEMS @plugin_files@)
        get_filename_component(name "${file}" NAME)
        execute_process(COMMAND dpkg-query -S "*/${name}" OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE "[:,].*" "" owner "${owner}")
        list(APPEND packages ${owner})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    foreach(package IN LISTS packages)
        file(REAL_PATH "/usr/share/doc/${package}/copyright" copyright)
        file(COPY_FILE "${copyright}" "${notices}/${package}.copyright")
    endforeach()
]] bundle @ONLY)
install(CODE "${bundle}")
