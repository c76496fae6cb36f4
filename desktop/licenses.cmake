# The licence texts the packages carry, in one folder of the build, QEVX_LICENSE_DIR: the
# program's own, and Qt's LGPL-3.0 with the GPL-3.0 it builds on, in Debian's copies. Where Qt's
# DLLs ship beside the program (the MinGW build), also the notice of where they come from and how
# to put other builds in their place, the notices of the third-party code built into them, and
# the licences of the MinGW runtime; where Debian's Qt libraries ship in the portable Linux
# folder, the notice of where those come from.
set(QEVX_LICENSE_DIR ${PROJECT_BINARY_DIR}/licenses)
file(REMOVE_RECURSE ${QEVX_LICENSE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${QEVX_LICENSE_DIR}/QEVX.txt COPYONLY)
foreach(text LGPL-3 GPL-3)
    if(EXISTS /usr/share/common-licenses/${text})
        configure_file(/usr/share/common-licenses/${text} ${QEVX_LICENSE_DIR}/${text}.0.txt COPYONLY)
    elseif(MINGW)
        message(FATAL_ERROR "/usr/share/common-licenses/${text} is missing: the Windows folder carries Qt's licences")
    endif()
endforeach()

if(MINGW)
    # tools/windows-build.sh keeps these beside the Qt it builds: the source's qt_attribution.json
    # files with the licence files they name, and the Debian version of that source.
    get_filename_component(qt_prefix ${Qt6_DIR}/../../.. ABSOLUTE)
    # Found from the Qt in use each time, so that a folder configured before keeps no other Qt's.
    set(QEVX_QT_NOTICES ${qt_prefix}/notices)
    if(NOT EXISTS ${QEVX_QT_NOTICES}/source-version)
        message(FATAL_ERROR "${QEVX_QT_NOTICES} holds no notices of Qt; tools/windows-build.sh keeps them beside the Qt it builds")
    endif()
    file(STRINGS ${QEVX_QT_NOTICES}/source-version QEVX_QT_SOURCE_VERSION)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/licenses/Qt.txt.in ${QEVX_LICENSE_DIR}/Qt.txt @ONLY)

    # The third-party code in Qt6Core.dll, Qt6Gui.dll and Qt6Widgets.dll as this build configures
    # Qt (tools/windows-build.sh): each entry the folder of its qt_attribution.json and its Id.
    # Left out: what only other platforms or modules build (forkfd, xcb, pixman, libjpeg, OpenGL,
    # Vulkan, D-Bus, network, testlib).
    set(qt_third_party
        src/3rdparty/blake2 blake2
        src/3rdparty/double-conversion doubleconversion
        src/3rdparty/easing easing
        src/3rdparty/md4 md4
        src/3rdparty/md5 md5
        src/3rdparty/pcre2 pcre2
        src/3rdparty/pcre2 pcre2-sljit
        src/3rdparty/rfc6234 rfc6234
        src/3rdparty/sha1 sha1
        src/3rdparty/sha3 sha3_endian
        src/3rdparty/sha3 sha3_keccak
        src/3rdparty/tinycbor tinycbor
        src/3rdparty/zlib zlib
        src/3rdparty/siphash siphash
        src/corelib/mimetypes/3rdparty tika-mimetypes
        src/corelib/text unicode-character-database
        src/corelib/text unicode-cldr
        src/3rdparty/freetype freetype
        src/3rdparty/freetype freetype-zlib
        src/3rdparty/freetype freetype-bdf
        src/3rdparty/freetype freetype-pcf
        src/3rdparty/harfbuzz-ng harfbuzz-ng
        src/3rdparty/libpng libpng
        src/3rdparty/md4c md4c
        src/3rdparty/icc icc-srgb-color-profile
        src/3rdparty/D3D12MemoryAllocator d3d12memoryallocator
        src/gui/rhi rhi-miniengine-d3d12-mipmap
        src/gui/painting grayraster
        src/gui/painting smooth-scaling-algorithm
        src/gui/painting xserverhelper
        src/gui/text aglfn
        util/gradientgen webgradients)
    set(notices "Third-party code in Qt ${Qt6_VERSION}'s DLLs\n\nQt's DLLs beside QEVX.exe hold, besides Qt's own code, the code below, each under its own\nlicence. Taken from the qt_attribution.json files of Debian's qt6-base ${QEVX_QT_SOURCE_VERSION} source.\n")
    while(qt_third_party)
        list(POP_FRONT qt_third_party folder id)
        file(READ ${QEVX_QT_NOTICES}/${folder}/qt_attribution.json attribution)
        string(JSON kind TYPE "${attribution}")
        if(NOT kind STREQUAL "ARRAY")
            set(attribution "[${attribution}]")
        endif()
        string(JSON count LENGTH "${attribution}")
        math(EXPR last "${count} - 1")
        set(entry)
        foreach(index RANGE ${last})
            string(JSON candidate GET "${attribution}" ${index})
            string(JSON candidate_id GET "${candidate}" Id)
            if(candidate_id STREQUAL id)
                set(entry "${candidate}")
            endif()
        endforeach()
        if(NOT entry)
            message(FATAL_ERROR "${folder}/qt_attribution.json has no entry ${id}")
        endif()
        string(APPEND notices "\n\n==============================================================================\n")
        foreach(field Name Version QtUsage License Copyright)
            string(JSON value ERROR_VARIABLE absent GET "${entry}" ${field})
            if(NOT absent)
                string(APPEND notices "${field}: ${value}\n")
            endif()
        endforeach()
        string(JSON license_file ERROR_VARIABLE absent GET "${entry}" LicenseFile)
        if(NOT absent)
            file(READ ${QEVX_QT_NOTICES}/${folder}/${license_file} license_text)
            string(APPEND notices "\n${license_text}")
        endif()
    endwhile()
    file(WRITE ${QEVX_LICENSE_DIR}/Qt-third-party.txt "${notices}")

    # The MinGW runtime beside the program (app/CMakeLists.txt): each package's Debian copyright,
    # GCC's with its runtime library exception, mingw-w64's with winpthreads'.
    set(runtimes libstdc++-6.dll libwinpthread-1.dll)
    set(runtime_names GCC winpthreads)
    foreach(runtime name IN ZIP_LISTS runtimes runtime_names)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
            OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        file(REAL_PATH ${runtime_path} runtime_path)
        execute_process(COMMAND dpkg-query -S ${runtime_path}
            OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE ":.*" "" owner "${owner}")
        configure_file(/usr/share/doc/${owner}/copyright ${QEVX_LICENSE_DIR}/MinGW-${name}.txt COPYONLY)
    endforeach()
endif()

if(QEVX_LINUX_PORTABLE)
    # The portable Linux folder carries Debian's own Qt libraries.
    execute_process(COMMAND dpkg-query -W [=[-f=${source:Version}]=] libqt6core6
        OUTPUT_VARIABLE QEVX_QT_SOURCE_VERSION COMMAND_ERROR_IS_FATAL ANY)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/licenses/Qt-linux.txt.in ${QEVX_LICENSE_DIR}/Qt.txt @ONLY)
endif()

if(WIN32)
    install(DIRECTORY ${QEVX_LICENSE_DIR}/ DESTINATION licenses)
endif()
