# Installs the build into a staging folder and packs it with CPack as a .deb, both in WORK_DIR, then
# checks that both hold exactly the program, its desktop entry, its icons, its metadata, its
# copyright, changelog and manual page and the eighteen paks of PAK_DIR, that the entry starts the
# program where the paks are, that lintian passes the package, and that the package's control
# fields name what it runs on and say whether the paks are stand-ins, and that its program is
# hardened where the build is (HARDENED; not the sanitizers' Debug build).
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DVERSION=... -DCPACK=... -DPAK_DIR=...
#     -DPAK_NAMES=... -DSTAND_INS=... -DHARDENED=... -P package_test.cmake
cmake_minimum_required(VERSION 3.25)

set(paks usr/share/qevx/paks)

set(expected
    usr/bin/QEVX
    usr/share/applications/${APP_ID}.desktop
    usr/share/icons/hicolor/128x128/apps/${APP_ID}.png
    usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
    usr/share/icons/hicolor/32x32/apps/${APP_ID}.png
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/icons/hicolor/64x64/apps/${APP_ID}.png
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/doc/qevx/changelog.gz
    usr/share/doc/qevx/copyright
    usr/share/man/man1/QEVX.1.gz)
foreach(name IN LISTS PAK_NAMES)
    list(APPEND expected ${paks}/${name})
endforeach()
list(SORT expected)

function(check what actual wanted)
    if(NOT actual STREQUAL wanted)
        string(REPLACE ";" "\n    " actual "${actual}")
        string(REPLACE ";" "\n    " wanted "${wanted}")
        message(SEND_ERROR "${what}:\n    ${actual}\nexpected:\n    ${wanted}")
    endif()
endfunction()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

# The installed tree at ROOT: the paks are those of PAK_DIR, byte for byte, and the desktop entry
# starts the program in FOLDER, where they are.
function(check_paks_and_entry root folder)
    foreach(name IN LISTS PAK_NAMES)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PAK_DIR}/${name} ${root}/${paks}/${name}
            RESULT_VARIABLE differ)
        check("${root}/${paks}/${name} differs from ${PAK_DIR}/${name}" "${differ}" 0)
    endforeach()
    set(entry ${root}/usr/share/applications/${APP_ID}.desktop)
    file(STRINGS ${entry} path REGEX "^Path=")
    check("${entry} starts the program in" "${path}" "Path=${folder}")
    run(desktop-file-validate ${entry})
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/stage/usr)
file(GLOB_RECURSE staged LIST_DIRECTORIES FALSE RELATIVE ${WORK_DIR}/stage ${WORK_DIR}/stage/*)
list(SORT staged)
check("cmake --install put" "${staged}" "${expected}")
check_paks_and_entry(${WORK_DIR}/stage ${WORK_DIR}/stage/${paks})
# The metadata finds its desktop entry in the tree, as the desktop's tools look for it.
run(appstreamcli validate-tree --no-net ${WORK_DIR}/stage)
# Each icon as large as its folder says: a PNG's width and height follow its 16-byte signature and
# chunk header.
foreach(file IN LISTS staged)
    if(file MATCHES "/([0-9]+x[0-9]+)/apps/")
        set(size ${CMAKE_MATCH_1})
        file(READ ${WORK_DIR}/stage/${file} header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING "${header}" 0 8 width)
        string(SUBSTRING "${header}" 8 8 height)
        math(EXPR width "0x${width}")
        math(EXPR height "0x${height}")
        check("${file} is" "${width}x${height}" "${size}")
    endif()
endforeach()

run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/package)
file(GLOB packages ${WORK_DIR}/package/*.deb)
run(dpkg --print-architecture)
string(STRIP "${out}" architecture)
check(".deb files made" "${packages}" "${WORK_DIR}/package/qevx_${VERSION}_${architecture}.deb")
if(NOT packages)
    return()
endif()
# Debian's own checker finds neither an error nor a warning: the copyright, the changelog, the
# manual page, the section and the paths as Debian wants them.
run(lintian --fail-on error,warning ${packages})

# Lines such as "-rwxr-xr-x root/root 123 2024-01-01 00:00 ./usr/bin/QEVX"; folders left out.
run(dpkg-deb -c ${packages})
string(REPLACE "\n" ";" lines "${out}")
set(contents)
set(modes)
foreach(line IN LISTS lines)
    if(line MATCHES "^-([rwx-]+) ([^ ]+) .* \\./(.+)$")
        list(APPEND contents ${CMAKE_MATCH_3})
        list(APPEND modes "${CMAKE_MATCH_3} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    elseif(NOT line MATCHES "^d" AND NOT line STREQUAL "")
        list(APPEND contents "${line}")
    endif()
endforeach()
list(SORT contents)
list(SORT modes)
check("the package holds" "${contents}" "${expected}")
set(wanted_modes)
foreach(file IN LISTS expected)
    if(file STREQUAL "usr/bin/QEVX")
        list(APPEND wanted_modes "${file} rwxr-xr-x root/root")
    else()
        list(APPEND wanted_modes "${file} rw-r--r-- root/root")
    endif()
endforeach()
list(SORT wanted_modes)
check("its modes and owners" "${modes}" "${wanted_modes}")
run(dpkg-deb -x ${packages} ${WORK_DIR}/unpacked)
check_paks_and_entry(${WORK_DIR}/unpacked /${paks})
if(HARDENED)
    include(${CMAKE_CURRENT_LIST_DIR}/hardening_check.cmake)
    check_hardened(${WORK_DIR}/unpacked/usr/bin/QEVX)
endif()

foreach(field Package Section Version)
    run(dpkg-deb -f ${packages} ${field})
    string(STRIP "${out}" value_${field})
endforeach()
check("Package, Section, Version" "${value_Package};${value_Section};${value_Version}" "qevx;utils;${VERSION}")
run(dpkg-deb -f ${packages} Description)
if(out MATCHES "stand-ins")
    set(says_stand_ins TRUE)
else()
    set(says_stand_ins FALSE)
endif()
check("The description says the paks are stand-ins" "${says_stand_ins}" "${STAND_INS}")

# The Qt libraries the program links, read by dpkg-shlibdeps, and what it loads at run time. Each
# wanted "a|b" is met by a dependency that offers either: Debian 13 renamed libqt6core6, and a
# package built there names the new one; Liberation 2 is fonts-liberation2 on Debian 12 and
# fonts-liberation on 13.
run(dpkg-deb -f ${packages} Depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" depends "${out}")
string(REGEX REPLACE "[ \n]" "" depends "${depends}")
string(REPLACE "," ";" depends "${depends}")
set(missing)
foreach(wanted libc6 libstdc++6 libqt6core6|libqt6core6t64 libqt6gui6 libqt6widgets6 qt6-qpa-plugins
        fonts-liberation|fonts-liberation2)
    string(REPLACE "|" ";" wanted_names "${wanted}")
    set(met FALSE)
    foreach(dependency IN LISTS depends)
        string(REPLACE "|" ";" offered "${dependency}")
        foreach(name IN LISTS offered)
            if(name IN_LIST wanted_names)
                set(met TRUE)
            endif()
        endforeach()
    endforeach()
    if(NOT met)
        list(APPEND missing ${wanted})
    endif()
endforeach()
check("Depends lacks" "${missing}" "")
# What a Wayland desktop needs: XWayland for the X server the program prefers, Qt's Wayland
# platform where there is none.
run(dpkg-deb -f ${packages} Recommends)
string(REGEX REPLACE "[ \n]" "" recommends "${out}")
check("Recommends" "${recommends}" "xwayland,qt6-wayland")
