# What every target of the suite shares: its warnings, and the system libraries by name.

option(KELVORA_WERROR "Treat warnings as errors" OFF)

# Every target that compiles code calls kelvora_warnings(TARGET) once it is made. The
# warnings belong to the target, not to the folder, so a project that adds the suite (the
# fuzz build) keeps its own flags; configuring fails on a target that does not call it.
function(kelvora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KELVORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  set_property(TARGET ${target} PROPERTY kelvora_warnings ON)
endfunction()

function(kelvora_check_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(called ${target} kelvora_warnings)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" AND NOT called)
      message(FATAL_ERROR "target ${target} (${dir}): call kelvora_warnings(${target})")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    kelvora_check_warnings(${subdir})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kelvora_check_warnings ${CMAKE_SOURCE_DIR})

# std::thread and pthread_sigmask.
find_package(Threads REQUIRED)

# openpty and forkpty, for the tests and tools that run a program on a pseudo-terminal:
# in the C library since glibc 2.34, in libutil before.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(openpty pty.h KELVORA_OPENPTY_IN_LIBC)
add_library(Pty::Pty INTERFACE IMPORTED GLOBAL)
if(NOT KELVORA_OPENPTY_IN_LIBC)
  find_library(KELVORA_UTIL_LIBRARY util REQUIRED)
  target_link_libraries(Pty::Pty INTERFACE ${KELVORA_UTIL_LIBRARY})
endif()
