# Run by CPack after it has made the package (CPACK_POST_BUILD_SCRIPTS). CPack's archive carries
# the build's time stamps, and its Installed-Size counts the folders by their blocks and the
# program twice (through its link). The package is made again by dpkg-deb from the same files,
# every time stamp that of the last commit, so that the same commit always gives the same bytes,
# with the size dpkg-gencontrol would write.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/repack)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    # dpkg-gencontrol's count: each file and link in whole KiB, 1 for each folder.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
    set(kib 1)
    foreach(entry IN LISTS entries)
        string(FIND "${entry}" "${tree}/DEBIAN" control_part)
        if(control_part EQUAL 0)
            continue()
        endif()
        if(IS_SYMLINK ${entry} OR IS_DIRECTORY ${entry})
            math(EXPR kib "${kib} + 1")
        else()
            file(SIZE ${entry} size)
            math(EXPR kib "${kib} + (${size} + 1023) / 1024")
        endif()
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control
           "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")

    execute_process(COMMAND find ${tree} -exec touch --no-dereference
                            --date=@${CPACK_QMAKER_SOURCE_DATE_EPOCH} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env
                            SOURCE_DATE_EPOCH=${CPACK_QMAKER_SOURCE_DATE_EPOCH}
                            dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
