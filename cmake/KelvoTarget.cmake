# Shared compile settings for every target of the project.
# No -ffast-math anywhere: NaN and denormal checks must keep working.

function(kelvo_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(KELVO_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(KELVO_FUZZ)
    # Coverage for libFuzzer in every library; only harnesses link its main.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# kelvo_library(NAME folder DEPS ...): one static library from every .cpp below the folder.
# Sources are globbed so that a new file in a family folder needs no CMake edit.
function(kelvo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    # A layer with no sources yet still forms a target, so links above it hold.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty layer\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  kelvo_settings(${name})
endfunction()

# kelvo_test(NAME folder LIBS ...): one gtest executable from every .cpp below the folder.
function(kelvo_test name)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Sources in a gl/ folder below this one form their own window-test binary (label gl).
  set(kept)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    if(NOT rel MATCHES "(^|/)gl/")
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(srcs ${kept})
  if(NOT srcs)
    return()
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kelvo_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  kelvo_settings(${name})
  if(ARG_LABEL STREQUAL "gl")
    # Window tests share one display: a window opening over another takes its
    # focus, and a focus loss releases every held key, scripted ones too.
    # Their sound goes to the sound library's silent device, never a sound card.
    gtest_discover_tests(${name} PROPERTIES LABELS gl RESOURCE_LOCK kelvo_display ENVIRONMENT ALSOFT_DRIVERS=null
                         DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
