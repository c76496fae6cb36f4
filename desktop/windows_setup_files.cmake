# Run by CPack once the setup's files are in place: the uninstaller's list of them, one macro
# call a file, so that it can check each file and name the one that stays. Sorted, as the same
# files give the same setup.
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT shipped)
set(CPACK_NSIS_QEVX_SHIPPED_FILES "")
foreach(file IN LISTS shipped)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND CPACK_NSIS_QEVX_SHIPPED_FILES "    !insertmacro \${FOR_EACH} \"${file}\"\n")
endforeach()
