# Run by CPack once the setup's files are staged: each file takes the last commit's time
# (SOURCE_DATE_EPOCH), which the setup stores with it, so that the same files make the same setup.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE staged LIST_DIRECTORIES FALSE ${CPACK_TEMPORARY_DIRECTORY}/*)
    execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
