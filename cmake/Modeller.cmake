# Shared build settings: warnings, sanitizers, OpenGL, GoogleTest, and the test helper.

# modeller_warnings(target): -Wall -Wextra, kept at zero.
function(modeller_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(MODELLER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A libFuzzer target: built and linked with the fuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (which stops at its first finding), with the project's warnings.
function(modeller_fuzzer target)
    target_compile_options(${target} PRIVATE -g -O1 -fsanitize=fuzzer,address,undefined
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    modeller_warnings(${target})
endfunction()

if(WIN32)
    # A self-contained program: no mingw DLLs next to modeller.exe.
    add_link_options(-static -static-libgcc -static-libstdc++)
    add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

if(MODELLER_SANITIZE AND NOT WIN32)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# modeller_gl: OpenGL 1.1 and GLU. Natively this is Mesa's offscreen library, which is all
# the native code needs (it renders into memory); on Windows, opengl32 and glu32.
add_library(modeller_gl INTERFACE)
if(WIN32)
    target_link_libraries(modeller_gl INTERFACE opengl32 glu32 gdi32)
else()
    find_library(OSMESA_LIBRARY OSMesa REQUIRED)
    find_library(GLU_LIBRARY GLU REQUIRED)
    # OSMesa first, so that GLU's own GL calls resolve to the offscreen implementation too.
    target_link_libraries(modeller_gl INTERFACE ${OSMESA_LIBRARY} ${GLU_LIBRARY})
endif()

# GoogleTest: Debian's packaged build natively, built from Debian's source package for Windows.
if(WIN32)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# modeller_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One test executable. Natively each GoogleTest case becomes a ctest test; under Wine the
# executable is one ctest test, run through the cross-compiling emulator.
function(modeller_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    modeller_warnings(${T_NAME})
    if(WIN32)
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gmock gtest_main)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES LABELS "wine;${T_LABELS}" TIMEOUT 600)
    else()
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
        # NO_PRETTY_VALUES: test names without the printed parameter, which CMake would
        # otherwise keep in the names of named parameterised cases.
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                             PROPERTIES LABELS "native;${T_LABELS}" TIMEOUT 300)
    endif()
endfunction()

# nlohmann-json, header-only, from Debian's package: both builds use the one header. The
# Windows build must not see the host's /usr/include, so the package's folder is reached
# through a folder of its own in the build tree.
find_path(NLOHMANN_JSON_HEADER_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(MODELLER_JSON_INCLUDE_DIR ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${MODELLER_JSON_INCLUDE_DIR})
file(CREATE_LINK ${NLOHMANN_JSON_HEADER_DIR}/nlohmann ${MODELLER_JSON_INCLUDE_DIR}/nlohmann
     SYMBOLIC)
add_library(modeller_json INTERFACE)
target_include_directories(modeller_json SYSTEM INTERFACE ${MODELLER_JSON_INCLUDE_DIR})
