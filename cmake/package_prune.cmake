# Run by CPack on the files about to be packed, before it splits off the
# debug symbols: removes the compilers' version notes from the programs.
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}/usr/games/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND objcopy --remove-section=.comment ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
