# check_hardened(PROGRAM): the Linux program as hardened as Debian's own: position-independent, the
# whole relocation table read-only after an immediate binding, a stack protector
# (__stack_chk_fail imported), calls checked where _FORTIFY_SOURCE can check them, and no
# compiler notes in a .comment section. Run alone: cmake -DPROGRAM=... -P hardening_check.cmake
function(check_hardened program)
    execute_process(COMMAND readelf -W --file-header --program-headers --section-headers --dynamic --dyn-syms ${program}
        RESULT_VARIABLE status OUTPUT_VARIABLE elf ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "readelf failed on ${program}: ${err}")
    endif()
    set(lacks)
    foreach(property
            "position-independent:Type: +DYN .*\\(FLAGS_1\\)[^\n]*PIE"
            "read-only relocations:\n +GNU_RELRO "
            "immediate binding:BIND_NOW|\\(FLAGS_1\\)[^\n]* NOW"
            "a stack protector:UND __stack_chk_fail")
        string(REGEX MATCH "^[^:]+" what "${property}")
        string(REGEX REPLACE "^[^:]+:" "" pattern "${property}")
        if(NOT elf MATCHES "${pattern}")
            list(APPEND lacks "${what}")
        endif()
    endforeach()
    # The printf family is the one that _FORTIFY_SOURCE always replaces by its checked forms (the
    # program prints its command line's answers with one); the memory and string calls only where
    # the compiler knows the size of the destination, which for the program's own calls it never
    # does (Qt's containers and strings make them).
    string(REGEX MATCHALL "UND (v?[dfs]?n?printf|v?asprintf)@" unchecked "${elf}")
    if(unchecked)
        list(APPEND lacks "checked formatted output: ${unchecked}")
    endif()
    if(NOT elf MATCHES "UND __[a-z0-9_]+_chk@")
        list(APPEND lacks "a call checked by _FORTIFY_SOURCE (__*_chk)")
    endif()
    if(elf MATCHES "] \\.comment ")
        list(APPEND lacks "the leaving out of the .comment section")
    endif()
    if(lacks)
        string(REPLACE ";" ", " lacks "${lacks}")
        message(SEND_ERROR "${program} lacks: ${lacks}")
    endif()
endfunction()

if(DEFINED PROGRAM)
    check_hardened(${PROGRAM})
endif()
