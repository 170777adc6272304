# What `cmake --install` puts below the prefix: the library, its public headers, the CMake
# package (find_package(Tavrel) gives Tavrel::Tavrel), a pkg-config file and the programs. The
# component Runtime holds what a user of an application needs, Development the rest.
include(CMakePackageConfigHelpers)

set(TAVREL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tavrel)

install(TARGETS tavrel EXPORT TavrelTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tavrel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT Development)
install(EXPORT TavrelTargets NAMESPACE Tavrel:: DESTINATION ${TAVREL_CMAKE_DIR}
        COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TavrelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/TavrelConfig.cmake INSTALL_DESTINATION ${TAVREL_CMAKE_DIR})
# 0.x: a new minor version may change the interface (and the SONAME with it).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TavrelConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TavrelConfig.cmake ${PROJECT_BINARY_DIR}/TavrelConfigVersion.cmake
        DESTINATION ${TAVREL_CMAKE_DIR} COMPONENT Development)

# The pkg-config file finds the prefix from where it lies, so that `--prefix` at install time
# holds for it as it does for the CMake package.
set(TAVREL_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TAVREL_PC_TO_PREFIX /prefix/${TAVREL_PC_DIR} /prefix)
string(REGEX REPLACE "/$" "" TAVREL_PC_TO_PREFIX ${TAVREL_PC_TO_PREFIX})
foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE ${CMAKE_INSTALL_${dir}})
        set(TAVREL_PC_${dir} ${CMAKE_INSTALL_${dir}})
    else()
        set(TAVREL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavrel.pc.in ${PROJECT_BINARY_DIR}/tavrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tavrel.pc DESTINATION ${TAVREL_PC_DIR} COMPONENT Development)

if(TAVREL_BUILD_PROGRAMS)
    # Installed programs find the library below the same prefix, wherever that is.
    set_target_properties(tavrel-view tavrel-designer PROPERTIES
        INSTALL_RPATH $ORIGIN/../${CMAKE_INSTALL_LIBDIR})
    install(TARGETS tavrel-view tavrel-designer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT Runtime)
endif()

# The Qt Designer plugin (src/designer/) installs here, below the prefix's Qt plugin folder.
