# The Windows setup, made by CPack's NSIS generator with the script NSIS.template.in beside this
# file: cpack --config build/windows/CPackConfig.cmake -B build/windows/setup
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${QEVX_AUTHOR})
set(CPACK_PACKAGE_HOMEPAGE_URL ${QEVX_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION ${QEVX_PACKAGE_DESCRIPTION})
# CPack's module leaves its own source-package name in CPACK_PACKAGE_FILE_NAME, so the names file
# takes this one.
set(QEVX_SETUP_NAME qevx-${PROJECT_VERSION}-setup)
set(CPACK_PACKAGE_FILE_NAME ${QEVX_SETUP_NAME})
# Program Files\QEVX, the name of the uninstall key too.
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
# The Start menu's entry, which the troubleshooting text tells the user to look for by this name.
set(CPACK_PACKAGE_EXECUTABLE_NAME ${PROJECT_NAME})
# The name Add/Remove Programs lists.
set(CPACK_NSIS_DISPLAY_NAME ${QEVX_DISPLAY_NAME})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/program.ico)
# Shown above the folder choice and in Add/Remove Programs' comments.
set(CPACK_NSIS_QEVX_NOTE "QEV/X v${QEVX_RELEASE} for Quake: the installer of a better crosshair and its eighteen paks.")
if(QEVX_PAKS_ARE_STAND_INS)
    string(APPEND CPACK_NSIS_QEVX_NOTE " The paks in this setup are stand-ins made by the build, not the add-on's.")
endif()
# The mutex that QEVX.exe holds while it runs, which the setup and the uninstaller wait on. Its
# backslash reaches CPack's configuration only escaped.
set(CPACK_NSIS_QEVX_RUNNING_MUTEX ${QEVX_RUNNING_MUTEX})
set(CPACK_VERBATIM_VARIABLES ON)
# The licence page: the program's own licence; the others are in the folder's licenses.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_QEVX_LICENSE_TOP "QEV/X is free software under the MIT licence below.")
set(CPACK_NSIS_QEVX_LICENSE_BOTTOM "Qt and the MinGW runtime that come with QEV/X have licences of their own: the setup installs them beside it, in the folder licenses.")
# Once the files are gathered: their times, which the setup stores, set to the last commit's, and
# the uninstaller's list of them.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/setup_file_times.cmake
    ${CMAKE_CURRENT_LIST_DIR}/windows_setup_files.cmake)
# One setup of the whole folder, not a choice of parts.
set(CPACK_MONOLITHIC_INSTALL ON)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
include(CPack)
