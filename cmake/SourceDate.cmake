# The date the package's texts carry (the changelog, the manual pages, the AppStream release) and
# the time stamp of every file in the package: that of the last commit, so that building the same
# commit twice gives the same package. SOURCE_DATE_EPOCH from the environment wins (./package sets
# it); without git (a source archive) the top CMakeLists.txt's modification time stands in.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(QMAKER_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    set(QMAKER_SOURCE_DATE_EPOCH "")
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE QMAKER_SOURCE_DATE_EPOCH
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT QMAKER_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt QMAKER_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
    # string(TIMESTAMP) reads the date from here.
    set(ENV{SOURCE_DATE_EPOCH} ${QMAKER_SOURCE_DATE_EPOCH})
endif()
# Locale-independent: CMake formats %a and %b in English.
string(TIMESTAMP QMAKER_SOURCE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP QMAKER_SOURCE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP QMAKER_SOURCE_MONTH_EN "%B %Y" UTC)
string(TIMESTAMP year "%Y" UTC)
string(TIMESTAMP month "%m" UTC)
string(REGEX REPLACE "^0" "" month ${month})
set(QMAKER_SOURCE_MONTH_JA "${year}年${month}月")
