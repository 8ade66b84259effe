# Precompiled headers, applied to every target once all folders are added (hv_apply_precompiled_headers
# at the end of the top-level CMakeLists), so that new folders get them without asking.
#
# Four sets (cmake/precompiled/*.h), each compiled once by a small host target and reused by the others:
#   base         standard library and Qt                   libraries not built on the views
#   views        base + the public view-layer headers      libraries built on ui_views (screens)
#   tests        base + GoogleTest                         test programs not built on the views
#   view_tests   views + GoogleTest + the view tester      test programs built on ui_views
# A precompiled header is only valid for code compiled with the same flags; libraries are position
# independent (-fPIC) and programs position independent executables (-fPIE), hence hosts of both kinds.
# The libFuzzer programs (compiled with flags of their own) keep parsing their headers.
#
# HV_PCH=OFF turns them off (to check that every file includes what it uses).

option(HV_PCH "Use precompiled headers" ON)

# ccache caches compiles that use a precompiled header only with these relaxations (the header's own
# time stamps and __DATE__ macros are not part of what it hashes).
if(CCACHE_PROGRAM AND HV_PCH)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
endif()

set(HV_PCH_DIR "${PROJECT_SOURCE_DIR}/cmake/precompiled")

function(hv_pch_host name kind header)
  set(dir "${PROJECT_BINARY_DIR}/precompiled")
  if(NOT EXISTS "${dir}/${name}.cpp")
    file(WRITE "${dir}/${name}.cpp" "int hvPrecompiledHost_${name}() { return 0; }\n")
  endif()
  if(kind STREQUAL "exe")
    if(NOT EXISTS "${dir}/main.cpp")
      file(WRITE "${dir}/main.cpp" "int main() { return 0; }\n")
    endif()
    add_executable(${name} EXCLUDE_FROM_ALL "${dir}/${name}.cpp" "${dir}/main.cpp")
  else()
    add_library(${name} OBJECT EXCLUDE_FROM_ALL "${dir}/${name}.cpp")
  endif()
  # Only imported targets and include paths here: linking a project library would order the host after
  # it, and that library itself uses a host. Qt Gui contributes its headers but not its QT_GUI_LIB
  # definition: a header precompiled with a macro defined is refused where it is not, and not every
  # target links Qt Gui (every one links Qt Core through ui_core).
  get_target_property(gui_includes Qt6::Gui INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${HV_PCH_DIR}")
  target_include_directories(${name} SYSTEM PRIVATE ${gui_includes})
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARGN})
  target_precompile_headers(${name} PRIVATE "${HV_PCH_DIR}/${header}")
endfunction()

# Whether `target` links `wanted`, directly or through other project libraries.
function(hv_pch_links target wanted out)
  set(seen "")
  set(queue ${target})
  set(result FALSE)
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL wanted)
      set(result TRUE)
      break()
    endif()
    if(TARGET ${current})
      get_target_property(imported ${current} IMPORTED)
      if(NOT imported)
        get_target_property(libs ${current} LINK_LIBRARIES)
        if(libs)
          foreach(lib IN LISTS libs)
            if(TARGET ${lib})
              list(APPEND queue ${lib})
            endif()
          endforeach()
        endif()
      endif()
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(hv_pch_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    hv_pch_collect_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(hv_apply_precompiled_headers)
  if(NOT HV_PCH)
    return()
  endif()
  hv_pch_collect_targets("${PROJECT_SOURCE_DIR}" targets)

  find_package(GTest QUIET)
  hv_pch_host(hv_pch_base lib base.h)
  hv_pch_host(hv_pch_views lib views.h)
  set(have_tests FALSE)
  if(TARGET GTest::gtest)
    set(have_tests TRUE)
    hv_pch_host(hv_pch_tests exe tests.h GTest::gtest GTest::gmock)
    hv_pch_host(hv_pch_view_tests exe view_tests.h GTest::gtest GTest::gmock)
  endif()

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR "${options}" MATCHES "fuzzer")
      continue()
    endif()
    # Every set is compiled with Qt Core's definitions; a target without Qt could not use one.
    hv_pch_links(${target} Qt6::Core qt)
    if(NOT qt)
      continue()
    endif()
    hv_pch_links(${target} ui_views views)
    if(type STREQUAL "EXECUTABLE")
      # Programs without GoogleTest (benchmarks, corpus replays) lack its definitions; they are few.
      get_target_property(libs ${target} LINK_LIBRARIES)
      if(NOT have_tests OR NOT "GTest::gtest" IN_LIST libs)
        continue()
      endif()
      set(host hv_pch_tests)
      if(views)
        set(host hv_pch_view_tests)
      endif()
    else()
      set(host hv_pch_base)
      if(views)
        set(host hv_pch_views)
      endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
