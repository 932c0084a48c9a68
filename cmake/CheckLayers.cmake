# The layers depend downwards only: app -> content -> game -> engine, and only engine/platform
# talks to SDL. Every #include under src/ is read and one that points the wrong way stops the
# build, whatever include path would have let it compile.
#
#   cmake -DWB_SRC_DIR=src -DWB_STAMP=file -P cmake/CheckLayers.cmake   (the build's step)
#   include(cmake/CheckLayers.cmake) then wb_check_layers(src_dir out_var)   (the tests)

cmake_minimum_required(VERSION 3.25)

# What each layer may not include; "platform" is engine/platform, "sdl" any SDL header.
set(WB_LAYER_FORBIDS_engine "game;content;app;platform;sdl")
set(WB_LAYER_FORBIDS_platform "game;content;app")
set(WB_LAYER_FORBIDS_game "content;app;platform;sdl")
set(WB_LAYER_FORBIDS_content "app;sdl")
set(WB_LAYER_FORBIDS_app "sdl")

# The layer of a path below src/ ("engine/core/x.h" -> engine), or "" if it is none of them.
function(_wb_layer_of relative out_var)
  set(layer "")
  if(relative MATCHES "^engine/platform/")
    set(layer platform)
  elseif(relative MATCHES "^(engine|game|content|app)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${layer}" PARENT_SCOPE)
endfunction()

# What an include line names: "sdl", a layer, or "" for anything else (the standard library,
# other libraries). A quoted name is looked up beside the including file first, as the compiler
# does, so "../../game/x.h" counts as game.
function(_wb_target_of src_dir file_dir line out_var)
  set(target "")
  if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^(SDL2/)?SDL[A-Za-z0-9_]*\\.h$")
      set(target sdl)
    else()
      set(relative "${name}")
      if(line MATCHES "\"" AND NOT name MATCHES "^(engine|game|content|app)/")
        cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${file_dir}" NORMALIZE OUTPUT_VARIABLE absolute)
        cmake_path(IS_PREFIX src_dir "${absolute}" NORMALIZE inside)
        if(inside)
          cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${src_dir}" OUTPUT_VARIABLE relative)
        endif()
      endif()
      _wb_layer_of("${relative}" target)
    endif()
  endif()
  set(${out_var} "${target}" PARENT_SCOPE)
endfunction()

# Sets `out_var` to one line per breach under `src_dir` ("src/file: game code may not include content: #include ..."),
# empty when the layers hold.
function(wb_check_layers src_dir out_var)
  cmake_path(SET src_dir NORMALIZE "${src_dir}")
  file(GLOB_RECURSE files "${src_dir}/*.h" "${src_dir}/*.hpp" "${src_dir}/*.cpp" "${src_dir}/*.inc")
  set(breaches "")
  foreach(file IN LISTS files)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${src_dir}" OUTPUT_VARIABLE relative)
    _wb_layer_of("${relative}" layer)
    if(layer STREQUAL "")
      continue()
    endif()
    cmake_path(GET file PARENT_PATH file_dir)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      _wb_target_of("${src_dir}" "${file_dir}" "${line}" target)
      if(target AND target IN_LIST WB_LAYER_FORBIDS_${layer})
        string(STRIP "${line}" shown)
        list(APPEND breaches "src/${relative}: ${layer} code may not include ${target}: ${shown}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${breaches}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED WB_SRC_DIR)
  wb_check_layers("${WB_SRC_DIR}" breaches)
  if(breaches)
    list(JOIN breaches "\n  " shown)
    message(FATAL_ERROR "layering: an include points the wrong way (app -> content -> game -> engine; "
                        "SDL only in engine/platform):\n  ${shown}")
  endif()
  file(TOUCH "${WB_STAMP}")
endif()
