# check_hardened(PROGRAM): the Linux program as hardened as Debian's own: position-independent, the
# whole relocation table read-only after an immediate binding, a stack protector and checked
# string and memory calls (__stack_chk_fail and a __*_chk function imported), and no compiler
# notes in a .comment section. Run alone: cmake -DPROGRAM=... -P hardening_check.cmake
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
            "a stack protector:UND __stack_chk_fail"
            "checked calls:UND __[a-z0-9_]+_chk(@|\n)")
        string(REGEX MATCH "^[^:]+" what "${property}")
        string(REGEX REPLACE "^[^:]+:" "" pattern "${property}")
        if(NOT elf MATCHES "${pattern}")
            list(APPEND lacks "${what}")
        endif()
    endforeach()
    if(elf MATCHES "] \\.comment ")
        list(APPEND lacks "no .comment section")
    endif()
    if(lacks)
        string(REPLACE ";" ", " lacks "${lacks}")
        message(SEND_ERROR "${program} lacks: ${lacks}")
    endif()
endfunction()

if(DEFINED PROGRAM)
    check_hardened(${PROGRAM})
endif()
