# Makes the Debian package into a scratch folder and checks its dependencies and contents.
# cmake -DBUILD_DIR=... -DSCRATCH=... -P CheckPackage.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${SCRATCH}/*.deb)
if(NOT result EQUAL 0 OR NOT packages)
    file(REMOVE_RECURSE ${SCRATCH})
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
execute_process(COMMAND dpkg-deb --field ${packages} Depends OUTPUT_VARIABLE depends)
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
file(REMOVE_RECURSE ${SCRATCH})

set(problems)
# Libraries the programs link (found by dpkg-shlibdeps) and what they load at run time.
foreach(package libqt6widgets6 libqt6multimedia6 libqt6network6 libsqlite3-0 libespeak-ng1 libzip4 libsoxr0
        espeak-ng-data qt6-translations-l10n fonts-wqy-microhei fonts-liberation fonts-dejavu-core)
    if(NOT depends MATCHES "(^|, )${package}( |,|$)")
        list(APPEND problems "no dependency on ${package}")
    endif()
endforeach()
foreach(entry "./usr/lib/phonexa/phonexa" "./usr/lib/phonexa/sayloom" "./usr/lib/phonexa/data.dat"
        "./usr/lib/phonexa/dictionary.txt" "./usr/libexec/phonexa/sayloom-speech"
        "./usr/bin/phonexa -> ../lib/phonexa/phonexa" "./usr/bin/sayloom -> ../lib/phonexa/sayloom"
        "./usr/share/applications/phonexa.desktop" "./usr/share/applications/sayloom.desktop"
        "./usr/share/icons/hicolor/48x48/apps/phonexa.png" "./usr/share/doc/phonexa/COPYING")
    string(FIND "${contents}" " ${entry}\n" at)
    if(at EQUAL -1)
        list(APPEND problems "no ${entry}")
    endif()
endforeach()
if(problems)
    list(JOIN problems "\n" problems)
    message(FATAL_ERROR "${problems}\nDepends: ${depends}\n${contents}")
endif()
